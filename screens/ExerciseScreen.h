#pragma once
// An exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result with its fireworks on a new record
// (vsResult, vsRecordResult).
#include "exercise/KeyLighting.h"
#include "exercise/LineMotion.h"
#include "render/DirtyFlags.h"
#include "render/Fireworks.h"
#include "screens/EnterAnimation.h"
#include "screens/Screen.h"

class TExerciseScreen : public IScreen {
 public:
  explicit TExerciseScreen(const TScreenContext& context) : C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  // The animation timer moves the line and the result; the exercise's own timers count the
  // countdown and the seconds.
  void TimerStep(TTimerId id) override;
  void Leave() override;

  // ---- the exercise ----
  void StartCountdown();
  void tmrCountdownTimer();
  void StartExercise();
  void tmrTickTimer();
  void TypingKeyDown(TVirtualKey key, const TShiftState& shift);
  void FinishExercise();
  void LightNextKey(int index);
  void InvalidateKey(int position);

  // ---- the line's motion ----
  void MotionTick();
  void EnterResultScreen();

  // ---- painting ----
  void PaintCountdown();
  void PaintTypingScreens(const TRect& clip);
  void PaintFadeOut();
  void PaintResult(const TRect& clip);
  void PaintRecordResult();

  uint8_t State() const { return C.Host.CurrentState(); }

  TKeyLighting Keys;
  TLineMotion Motion;
  TDirtyFlags Dirty;
  TFireworks Fireworks;
  TEnterAnimation EnterAnim;
  // The shared records; the paint helpers of this screen's files reach them too.
  TScreenContext C;
};
