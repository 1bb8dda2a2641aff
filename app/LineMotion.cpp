/*
 * Moves the text line one step per MotionTick and changes the view state when a movement ends. The
 * states follow one another: arriving, typing, leaving, then the result, with a fade-out in
 * between when the skin has no background picture. The step functions work on Motion and their
 * result says that the phase is over; this code turns that into timers, states and redraws.
 */
#include "exercise/LineMotion.h"

#include <algorithm>

#include "app/frmMain.h"

namespace {

// Takes any n: Position 1 asks for 0 characters and gives an empty string, and an n past the end
// gives the whole text.
std::string FirstChars(const std::string& text, int n) {
  return text.substr(0, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(text.size()))));
}

}  // namespace

void TfrmMain::EnterResultScreen() {
  if (Ex.NewRecord) {
    SetViewState(vsRecordResult);
    auto random = [this](int n) { return Random(n); };
    for (TFirework& fw : Fireworks) LaunchFirework(fw, ClientWidth(), random);
  } else {
    SetViewState(vsResult);
  }
  Dirty.FullRedraw = true;
}

void TfrmMain::MotionTick() {
  switch (ViewState) {
    case vsTextArriving: {
      const double w = GlyphTextWidth(gsBlue, FirstChars(Ex.ExerciseText, Ex.Position - 1));
      MoveTowardTypingPoint(Motion, w);
      if (Skin.BackgroundImage.Empty()) {
        ArrivalFade(Motion);
        Dirty.CountdownDirty = true;
        Invalidate(Layout.CountdownRegion);
      }
      if (ArrivalBrake(Motion)) {
        SetViewState(vsTyping);
        StopTimer(tiAnimation);
        if (!TimerRunning(tiTick)) StartTimer(tiTick, 1000);
        Dirty.HelpLineDirty = true;
        Invalidate(Layout.HelpLineRegion);
        Dirty.SpeedDirty = true;
        Invalidate(Layout.SpeedLineRegion);
        if (Options.ShowKeyboard) {
          Dirty.KeyboardDirty = true;
          // Characters typed during the arrival have already gone through TypingKeyDown together
          // with Keys, so the key is lit here only when none stands correct in the current word.
          if (Ex.CorrectInWord == 0) LightNextKey(Ex.Position);
          Invalidate(Layout.KeyboardRegion);
        }
      }
      Dirty.TextLineDirty = true;
      Invalidate(Layout.TextLineRegion);
      break;
    }
    case vsTyping: {
      const double w = GlyphTextWidth(gsBlue, FirstChars(Ex.ExerciseText, Ex.Position - 1));
      // Once the line rests the timer is idle; the next completed word starts it again in
      // TypingKeyDown.
      if (TypingStep(Motion, w)) StopTimer(tiAnimation);
      Dirty.TextLineDirty = true;
      Invalidate(Layout.TextLineRegion);
      break;
    }
    case vsTextLeaving: {
      const bool picture = !Skin.BackgroundImage.Empty();
      if (LeavingStep(Motion, picture, GlyphTextWidth(gsBlue, Ex.ExerciseText))) {
        if (picture) {
          EnterResultScreen();
        } else {
          SetViewState(vsFadeOut);
          Motion.FadeLevel = 255;
        }
        Invalidate(Layout.ClientRegion);
      }
      Dirty.TextLineDirty = true;
      Invalidate(Layout.TextLineRegion);
      break;
    }
    case vsFadeOut:
      if (FadeStep(Motion)) EnterResultScreen();
      Invalidate(Layout.ClientRegion);
      Invalidate(Layout.ErrorsLineRegion);
      Invalidate(Layout.SpeedLineRegion);
      break;
    default:
      break;
  }
}
