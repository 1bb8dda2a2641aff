#pragma once
// An exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result with its fireworks on a new record
// (vsResult, vsRecordResult). The screen moves through these states itself and owns the
// exercise, its timers and what its paints redraw.
#include "content/Corpora.h"
#include "content/OwnText.h"
#include "exercise/DayRecord.h"
#include "exercise/Exercise.h"
#include "exercise/KeyLighting.h"
#include "exercise/KeyRecord.h"
#include "exercise/LineMotion.h"
#include "render/Fireworks.h"
#include "screens/DirtyFlags.h"
#include "screens/EnterAnimation.h"
#include "screens/Screen.h"

struct TExerciseContext : TScreenTools {
  IPlatform& Platform;  // the Caps Lock state, the date and the sounds
  const TCorpora& Corpora;
  const TExerciseMode& Mode;
  TOptions& Options;      // F2, F3 and F5 switch the lighting, the keyboard and the sound
  TUserStats& Stats;      // a finished exercise joins them
  TKeyRecord& KeyRecord;  // and its keys join the record per key, with the lesson level
  TDayRecord& Days;       // and its day, by the platform's date
  const TOwnTextCache& OwnText;  // one's own text, read by the ready screen; its place is
                                 // in the options
};

class TExerciseScreen : public TScreen {
 public:
  explicit TExerciseScreen(const TExerciseContext& context)
      : TScreen(context.Host, vsCountdown), C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  // The animation timer moves the line and the result; the exercise's own timers count the
  // countdown and the seconds.
  void TimerStep(TTimerId id) override;
  void LockKeysChanged() override;
  void Leave() override;
  bool MeasuresTime() const override;

  const TExercise& Exercise() const { return Ex; }
  const TEnterAnimation& EnterAnimation() const { return EnterAnim; }
  const TDirtyFlags& DirtyParts() const { return Dirty; }
  const TLineMotion& LineMotion() const { return Motion; }
  const TKeyLighting& KeyLighting() const { return Keys; }
  const TFireworks& FireworksShown() const { return Fireworks; }
  const TExerciseKeys& ExerciseKeyRecord() const { return ExerciseKeys; }
  const std::string& FailedKeys() const { return FailedKeysText; }
  bool Paused() const { return PausedByKey; }

 protected:
  int AnimationInterval(uint8_t state) const override {
    return state == vsCountdown ? 0 : LineAnimationMs;
  }

 private:
  struct TTypingPaint;  // the pieces of one paint of the typing screens

  // ---- the exercise ----
  void StartCountdown();
  void CountDown();
  void StartExercise();
  void CountSecond();
  void TypingKeyDown(TVirtualKey key, const TShiftState& shift);
  void FinishExercise();
  void LightNextKey(int index);
  void InvalidateKey(int position);
  // Follows the Caps Lock state onto the help line and the keyboard.
  void RefreshCapsLock();
  // Lights Backspace while an error waits for it.
  void RefreshBackspace();
  // Pause and F6 hold the countdown and the exercise, and let them go on.
  void SetPaused(bool paused);
  // A sound of an event, or with keys on a key's click, as the learner has chosen.
  void Sound(TSoundEvent event);

  // ---- the line's motion ----
  void MotionTick();
  void EnterResultScreen();

  // ---- painting ----
  void PaintCountdown();
  void PaintTypingScreens(const TRect& clip);
  void PaintFadeOut();
  void PaintResult(const TRect& clip);
  void PaintRecordResult();
  void PaintPause();
  // Part k of a keyboard picture over the place of key t.
  void DrawKeyPart(TCanvas& window, const TBitmap& picture, int k, int t) const;

  TExerciseContext C;
  TExercise Ex;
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
  int64_t OwnTextNext = 0;     // where one's own text goes on once this exercise is finished
  bool PausedByKey = false;    // the learner's pause: the screen greyed, the timers held
};
