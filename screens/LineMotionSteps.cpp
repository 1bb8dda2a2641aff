/*
 * Moves the exercise line one step per animation tick and goes from each phase to the next:
 * arriving, typing, leaving, a fade when the skin has no background picture, then the result.
 * MotionTick picks the step by the screen's state, lets the motion functions work on Motion, then
 * marks dirty parts and invalidates the regions they cover. The text and typing position come from
 * Ex, so widths are measured anew at each tick.
 */
#include <algorithm>

#include "base/Text.h"
#include "exercise/LineMotion.h"
#include "screens/ExerciseScreen.h"

namespace {

// Clamps n to the text's length, so a count below 0 gives an empty string. The callers pass
// Position - 1, the characters before the current one: Position 1 gives none.
std::string FirstChars(const std::string& text, int n) {
  return text.substr(0, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(text.size()))));
}

}  // namespace

void TExerciseScreen::EnterResultScreen() {
  if (Ex.NewRecord) {
    SetState(vsRecordResult);
    auto random = [this](int n) { return C.Host.Random(n); };
    for (TFirework& fw : Fireworks)
      LaunchFirework(fw, C.Painter.ClientWidth(), random, C.Skin.PictureScale);
  } else {
    SetState(vsResult);
  }
  Dirty.FullRedraw = true;
}

// The line's left edge when the current character stands at the typing point: a point at 400 with
// 120 pixels before that character gives 280.
double TExerciseScreen::LineRest() const {
  return Motion.TypingPoint -
         C.Painter.GlyphTextWidth(gsBlue, FirstChars(Ex.ExerciseText, Ex.Position - 1));
}

void TExerciseScreen::MotionTick() {
  switch (State()) {
    case vsTextArriving: {
      const double w =
          C.Painter.GlyphTextWidth(gsBlue, FirstChars(Ex.ExerciseText, Ex.Position - 1));
      // Taken before the step moves LineX, because the invalidation below needs both the old and
      // the new place.
      const int64_t drawnAt = RoundHalfEven(Motion.LineX);
      MoveTowardTypingPoint(Motion, w);
      if (C.Skin.BackgroundImage.Empty()) {
        ArrivalFade(Motion);
        Dirty.CountdownDirty = true;
        C.Host.Invalidate(C.Layout.CountdownRegion);
      }
      if (ArrivalBrake(Motion)) {
        SetState(vsTyping);
        RefreshFingerHint();
        C.Host.StopTimer(tiAnimation);
        // A second timer that already runs is left alone, so its current second is not restarted.
        if (!C.Host.TimerRunning(tiTick)) C.Host.StartTimer(tiTick, SecondMs);
        Dirty.HelpLineDirty = true;
        C.Host.Invalidate(C.Layout.HelpLineRegion);
        Dirty.SpeedDirty = true;
        C.Host.Invalidate(C.Layout.SpeedLineRegion);
        if (C.Options.ShowKeyboard) {
          Dirty.KeyboardDirty = true;
          if (Ex.CorrectInWord == 0) LightNextKey(Ex.Position);
          C.Host.Invalidate(C.Layout.KeyboardRegion);
        }
        // The keyboard has just been drawn whole, with no key lit.
        CapsLock = C.Platform.CapsLockOn();
        if (C.Options.ShowKeyboard && (CapsLock || Ex.ErrorPending)) Dirty.KeyLightDirty = true;
      }
      Dirty.TextLineDirty = true;
      InvalidateMovedText(drawnAt, RoundHalfEven(Motion.LineX));
      break;
    }
    case vsTyping: {
      const double w =
          C.Painter.GlyphTextWidth(gsBlue, FirstChars(Ex.ExerciseText, Ex.Position - 1));
      // The line is drawn at a whole pixel: a step that ends on the same pixel changes nothing.
      const int64_t drawnAt = RoundHalfEven(Motion.LineX);
      // The timer is stopped before the same-pixel check, so a last step too small to show still
      // ends the animation.
      if (TypingStep(Motion, w)) C.Host.StopTimer(tiAnimation);
      if (RoundHalfEven(Motion.LineX) == drawnAt) break;
      Dirty.TextLineDirty = true;
      InvalidateMovedText(drawnAt, RoundHalfEven(Motion.LineX));
      break;
    }
    case vsTextLeaving: {
      const bool picture = !C.Skin.BackgroundImage.Empty();
      const int64_t drawnAt = RoundHalfEven(Motion.LineX);
      if (LeavingStep(Motion, picture, C.Painter.GlyphTextWidth(gsBlue, Ex.ExerciseText))) {
        ReleaseTypingPictures();
        if (picture) {
          EnterResultScreen();
        } else {
          SetState(vsFadeOut);
          // The fade starts from full level, set before the first vsFadeOut tick reads it.
          Motion.FadeLevel = 255;
        }
        C.Host.Invalidate(C.Layout.ClientRegion);
      }
      Dirty.TextLineDirty = true;
      InvalidateMovedText(drawnAt, RoundHalfEven(Motion.LineX));
      break;
    }
    case vsFadeOut:
      if (FadeStep(Motion)) EnterResultScreen();
      C.Host.Invalidate(C.Layout.ClientRegion);
      C.Host.Invalidate(C.Layout.ErrorsLineRegion);
      C.Host.Invalidate(C.Layout.SpeedLineRegion);
      break;
    default: break;
  }
}
