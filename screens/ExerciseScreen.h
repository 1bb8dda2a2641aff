#pragma once
// An exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result with its fireworks on a new record
// (vsResult, vsRecordResult).
#include "exercise/KeyLighting.h"
#include "exercise/KeyRecord.h"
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
  void LockKeysChanged() override;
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
  // Follows the Caps Lock state onto the help line and the keyboard.
  void RefreshCapsLock();
  // Lights Backspace while an error waits for it.
  void RefreshBackspace();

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
  TExerciseKeys ExerciseKeys;  // what this exercise says about each key
  std::string FailedKeysText;  // the result's line of the keys that failed most
  bool CapsLock = false;       // the state last seen
  bool BackspaceLit = false;   // as the keyboard shows it
  bool CapsLockLit = false;    // as the keyboard shows it
  // The shared records; the paint helpers of this screen's files reach them too.
  TScreenContext C;
};
