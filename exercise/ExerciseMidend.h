#pragma once
// One exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result (vsResult, vsRecordResult). Keys, ticks, the
// Caps Lock state and the pause come in; each answer says which parts of the screen changed
// and what the screen must do. The midend owns the exercise, the key lighting, the line's
// motion and this exercise's record per key; a finished exercise joins the statistics, the
// record per key and the record by day it is given.
#include <cstdint>
#include <optional>
#include <string>

#include "base/Text.h"

#include "base/Types.h"
#include "exercise/DayRecord.h"
#include "exercise/Exercise.h"
#include "exercise/ExerciseParts.h"
#include "exercise/KeyLighting.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"
#include "exercise/Typing.h"

enum class TExerciseTimer : uint8_t { Seconds, Countdown, Animation };

// The window's measures that the line's motion depends on.
struct TExerciseView {
  int ClientWidth = 0;
  int Scale = 1;                   // the skin's picture scale
  bool BackgroundPicture = false;  // a picture fades nothing: the line leaves over it
};

// What the midend asks of the screen that shows it, in the order the exercise needs it.
class IExerciseFrontEnd {
 public:
  virtual ~IExerciseFrontEnd() = default;
  // Moves the screen to a state of the exercise: its layout, then its animation interval.
  virtual void SetState(uint8_t state) = 0;
  virtual void StartTimer(TExerciseTimer timer, int intervalMs) = 0;
  virtual void StopTimer(TExerciseTimer timer) = 0;
  virtual bool TimerRunning(TExerciseTimer timer) const = 0;
  // The text of a new exercise, asked when the countdown ends; nothing when none can be made.
  virtual std::optional<T1251String> NewExerciseText() = 0;
  virtual TExerciseView View() const = 0;
  // The width in pixels of text in the text line's glyphs.
  virtual int TextWidth(const T1251String& text) const = 0;
  // Whether the skin draws c: only such characters are typed.
  virtual bool Typeable(char c) const = 0;
  virtual bool CapsLockOn() const = 0;
  virtual TDate LocalDate() const = 0;
};

// The keys that are not typed: the switches of the typing screen and the pause.
enum TExerciseCommand : uint8_t {
  ecLighting,  // F2
  ecKeyboard,  // F3
  ecZones,     // F4
  ecSound,     // F5
  ecPause,     // Pause, F6
};

// The intervals of the exercise's timers.
constexpr int ExerciseSecondMs = 1000;
constexpr int ExerciseAnimationMs = 12;

struct TExerciseRecords {
  TOptions& Options;  // F2..F5 switch the lighting, the keyboard, the zones and the sound
  const TExerciseMode& Mode;
  TUserStats& Stats;
  TKeyRecord& KeyRecord;  // with the lesson level, which the screen moves on
  TDayRecord& Days;
  TPairRecord& Pairs;
};

class TExerciseMidend {
 public:
  TExerciseMidend(IExerciseFrontEnd& front, const TExerciseRecords& records)
      : F(front), R(records) {}

  TExerciseChange StartCountdown();
  TExerciseChange CountdownTick();
  TExerciseChange SecondTick();
  TExerciseChange AnimationTick();
  // A key down while the exercise runs; nowMs is the exercise clock (time on screen only).
  TExerciseChange Key(TVirtualKey key, const TShiftState& shift, int64_t nowMs);
  TExerciseChange Command(TExerciseCommand command);
  // A character key press: Esc and Enter.
  TExerciseChange Press(char key);
  TExerciseChange CapsLockChanged();
  // Notes where the line rests in the old skin, before the window's size changes.
  void Resizing();
  // Carries the line over to the new size; the whole window is redrawn.
  TExerciseChange Resized();
  // The exercise is no longer shown: the pause ends.
  void Leave() { Paused_ = false; }

  uint8_t State() const { return State_; }
  bool MeasuresTime() const;
  const TExercise& Exercise() const { return Ex; }
  const TKeyLighting& Lighting() const { return Keys; }
  const TLineMotion& Motion() const { return Line; }
  const TExerciseKeys& ExerciseKeys() const { return ExKeys; }
  bool Paused() const { return Paused_; }
  bool CapsLock() const { return CapsLock_; }
  // The character whose finger is named: the next one, or Backspace while an error waits.
  char HintChar() const;
  // The keys shown otherwise than at rest, as the keyboard shows them now.
  std::vector<TLitKey> LitKeys() const { return ::LitKeys(Keys, Ex.ErrorPending, CapsLock_); }

 private:
  void SetState(uint8_t state);
  void StartExercise(TExerciseChange& change);
  void TypeKey(TVirtualKey key, const TShiftState& shift, int64_t nowMs, TExerciseChange& change);
  void RefusedKey(const TKeyOutcome& out, int64_t nowMs, TExerciseChange& change);
  void FinishExercise(TExerciseChange& change);
  void LightNextKey(int index, TExerciseChange& change);
  void AddKeys(const TLightingChange& lighting, TExerciseChange& change);
  void AddKey(int position, TExerciseChange& change);
  void RefreshCapsLock(TExerciseChange& change);
  void RefreshFingerHint(TExerciseChange& change);
  // What a keystroke changed on the typed line, from the text and error state before it.
  void TypedLineChange(const T1251String& before, bool errorBefore, TExerciseChange& change);
  void Moved(int64_t from, TExerciseChange& change);
  void EnterResult(TExerciseChange& change);
  // A sound of an event, or with keys on a key's click, as the learner has chosen.
  void Sound(TExerciseSound sound, TExerciseChange& change) const;
  // The width of the words completed so far, and where the line comes to rest: the typing
  // point less that width.
  double CompletedWidth() const;
  double LineRest() const { return Line.TypingPoint - CompletedWidth(); }
  // Starts the exercise's clock unless it runs already.
  void StartSeconds();

  IExerciseFrontEnd& F;
  TExerciseRecords R;
  uint8_t State_ = vsCountdown;
  TExercise Ex;
  TKeyLighting Keys;
  TLineMotion Line;
  TExerciseKeys ExKeys;
  bool CapsLock_ = false;  // the state last seen
  bool Paused_ = false;
  double RestBeforeResize = 0;
};
