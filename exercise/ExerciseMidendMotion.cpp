// The animation tick of the exercise: the line that arrives, settles, leaves, the fade and
// the result's prompt.
#include <algorithm>

#include "base/Text.h"
#include "exercise/ExerciseMidend.h"
#include "exercise/LineMotion.h"

void TExerciseMidend::Moved(int64_t from, TExerciseChange& change) {
  change.Parts.Add(epTextLine);
  change.TextLine = tlMoved;
  change.MovedFrom = from;
  change.MovedTo = RoundHalfEven(Line.LineX);
}

void TExerciseMidend::EnterResult(TExerciseChange& change) {
  SetState(Ex.NewRecord ? vsRecordResult : vsResult);
  change.Parts.Add(epWhole);
}

TExerciseChange TExerciseMidend::AnimationTick() {
  TExerciseChange change;
  const TExerciseView view = F.View();
  switch (State_) {
    case vsTextArriving: {
      const double w = CompletedWidth();
      const int64_t drawnAt = RoundHalfEven(Line.LineX);
      const bool settled = ArrivalStep(Line, w);
      if (!view.BackgroundPicture) {
        ArrivalFade(Line);
        change.Parts.Add(epCountdown);
      }
      if (settled) {
        SetState(vsTyping);
        RefreshFingerHint(change);
        F.StopTimer(TExerciseTimer::Animation);
        StartSeconds();
        // The errors line shows from the first moment of typing, as a whole repaint draws it.
        change.Parts.Add(epHelpLine);
        change.Parts.Add(epErrors);
        change.Parts.Add(epSpeed);
        // The keyboard is drawn whole, with the keys the lighting says are lit.
        if (R.Options.ShowKeyboard) {
          change.Parts.Add(epKeyboard);
          if (Ex.CorrectInWord == 0) LightNextKey(Ex.Position, change);
        }
        CapsLock_ = F.CapsLockOn();
      }
      Moved(drawnAt, change);
      break;
    }
    case vsTyping: {
      const double w = CompletedWidth();
      // The line is drawn at a whole pixel: a step that ends on the same pixel changes nothing.
      const int64_t drawnAt = RoundHalfEven(Line.LineX);
      if (TypingStep(Line, w)) F.StopTimer(TExerciseTimer::Animation);
      if (RoundHalfEven(Line.LineX) != drawnAt) Moved(drawnAt, change);
      break;
    }
    case vsTextLeaving: {
      const int64_t drawnAt = RoundHalfEven(Line.LineX);
      if (LeavingStep(Line, view.BackgroundPicture, F.TextWidth(Ex.ExerciseText))) {
        if (view.BackgroundPicture) {
          EnterResult(change);
        } else {
          SetState(vsFadeOut);
          Line.FadeLevel = 255;
        }
        change.Parts.Add(epWhole);
      }
      Moved(drawnAt, change);
      break;
    }
    case vsFadeOut:
      if (FadeStep(Line)) EnterResult(change);
      change.Parts.Add(epWhole);
      change.Parts.Add(epErrors);
      change.Parts.Add(epSpeed);
      break;
    case vsResult: change.Parts.Add(epEnter); break;
    case vsRecordResult:
      change.Parts.Add(epEnter);
      change.Parts.Add(epSparks);
      break;
    default: break;
  }
  return change;
}
