#pragma once
// An exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result with its fireworks on a new record
// (vsResult, vsRecordResult). The screen moves through these states itself and owns the
// exercise, its timers and what its paints redraw.
#include <string>
#include <vector>

#include "content/Corpora.h"
#include "content/OwnText.h"
#include "exercise/DayRecord.h"
#include "exercise/Exercise.h"
#include "exercise/KeyLighting.h"
#include "exercise/KeyRecord.h"
#include "exercise/LineMotion.h"
#include "exercise/Typing.h"
#include "render/Fireworks.h"
#include "screens/DirtyFlags.h"
#include "screens/EnterAnimation.h"
#include "screens/Screen.h"
#include "skin/TypingPictures.h"

struct TExerciseContext : TScreenTools {
  IPlatform& Platform;  // the Caps Lock state, the date and the sounds
  const TCorpora& Corpora;
  const TExerciseMode& Mode;
  // F2, F3, F4 and F5 switch the lighting, the keyboard, the zones and the sound.
  TOptions& Options;
  TUserStats& Stats;             // a finished exercise joins them
  TKeyRecord& KeyRecord;         // and its keys join the record per key, with the lesson level
  TDayRecord& Days;              // and its day, by the platform's date
  const TOwnTextCache& OwnText;  // one's own text, read by the ready screen; its place is
                                 // in the options
};

class TExerciseScreen : public TScreen {
 public:
  explicit TExerciseScreen(const TExerciseContext& context)
      : TScreen(context.Host, vsCountdown), C(context), Pictures(context.Skin) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  // The animation timer moves the line and the result; the exercise's own timers count the
  // countdown and the seconds.
  void TimerStep(TTimerId id) override;
  void LockKeysChanged() override;
  void Resizing() override;
  void Resized() override;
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
  const std::string& NewKeysLineText() const { return NewKeysText; }
  const std::vector<int>& NewKeyPlaces() const { return NewKeys; }
  bool Paused() const { return PausedByKey; }
  const TTypingPictures& TypingPictures() const { return Pictures; }

 protected:
  int AnimationInterval(uint8_t state) const override {
    return state == vsCountdown ? 0 : LineAnimationMs;
  }

 private:
  struct TTypingPaint;  // the pieces of one paint of the typing screens

  // ---- the exercise ----
  void StartCountdown();
  // The bands and the lit keys are the typing's alone: no other screen holds them.
  void ReleaseTypingPictures();
  void CountDown();
  void StartExercise();
  void CountSecond();
  void TypingKeyDown(TVirtualKey key, const TShiftState& shift);
  void FinishExercise();
  // A key the lessons refused: its error, the errors line and the marked keys.
  void RefusedKey(const TKeyOutcome& out);
  void LightNextKey(int index);
  void InvalidateKey(int position);
  // The rows of a line's band that its glyphs reach.
  TRect GlyphRows(const TRect& band) const;
  // The stretch of the text line's glyph rows that a step from one whole pixel to another
  // changes: from where its glyphs were to where they are.
  void InvalidateMovedText(int64_t fromX, int64_t toX);
  // What a keystroke changed on the typed line, from the text and error state before it.
  void InvalidateTypedLine(const std::string& before, bool errorBefore);
  // Follows the Caps Lock state onto the help line and the keyboard.
  void RefreshCapsLock();
  // Lights Backspace while an error waits for it.
  void RefreshBackspace();
  // The finger's name changes with the next key.
  void RefreshFingerHint();
  // The character whose finger is named: the next one, or Backspace while an error waits.
  char HintChar() const;
  // Pause and F6 hold the countdown and the exercise, and let them go on.
  void SetPaused(bool paused);
  // A sound of an event, or with keys on a key's click, as the learner has chosen.
  void Sound(TSoundEvent event);

  // ---- the line's motion ----
  void MotionTick();
  // Where the line comes to rest: the typing point less the words completed so far.
  double LineRest() const;
  void EnterResultScreen();
  // The places of the sparks that are drawn: where they are before a step and after it.
  void InvalidateSparks();
  void InvalidateEnterFrame();

  // ---- painting ----
  void PaintCountdown();
  void PaintTypingScreens(const TRect& clip);
  void PaintFadeOut();
  void PaintResult(const TRect& clip);
  void PaintRecordResult();
  void PaintPause();
  // Part k of a keyboard picture over the place of key t.
  void DrawKeyPart(TCanvas& window, const TBitmap& picture, int k, int t) const;
  // A veil and a frame (width 0: two pixels at the normal size) over the place of key t.
  void MarkKey(TCanvas& window, int t, TColor fill, TColor frame, int width = 0) const;
  // The mark of a key this lesson brings in, drawn over the key's picture.
  void MarkNewKey(TCanvas& window, int t) const;
  // The keyboard the keys go back to when unlit: tinted by finger while the zones are on.
  const TBitmap& NormalKeyboard() const;
  // Where the finger's name is drawn: the place its pictures were composed for.
  TRect FingerHintRect() const;

  TExerciseContext C;
  TTypingPictures Pictures;  // composed at the countdown, freed once the typing is over
  TExercise Ex;
  TKeyLighting Keys;
  TLineMotion Motion;
  TDirtyFlags Dirty;
  TFireworks Fireworks;
  TEnterAnimation EnterAnim;
  TExerciseKeys ExerciseKeys;  // what this exercise says about each key
  std::string FailedKeysText;  // the result's line of the keys that failed most
  std::string NewKeysText;     // the result's line of the keys the exercise opened
  std::vector<int> NewKeys;    // keyboard places of the letters this lesson drills
  bool CapsLock = false;       // the state last seen
  bool BackspaceLit = false;   // as the keyboard shows it
  bool CapsLockLit = false;    // as the keyboard shows it
  int64_t OwnTextNext = 0;     // where one's own text goes on once this exercise is finished
  bool PausedByKey = false;    // the learner's pause: the screen greyed, the timers held
  // Where the line rested in the skin of the window's old size (LineRest), while the size
  // changes.
  double RestBeforeResize = 0;
};
