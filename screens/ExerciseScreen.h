#pragma once
// An exercise from the countdown to its result: the countdown (vsCountdown), the line that
// arrives, is typed and leaves (vsTextArriving, vsTyping, vsTextLeaving), the fade of a
// colour background (vsFadeOut), and the result with its fireworks on a new record
// (vsResult, vsRecordResult). The exercise itself is the midend's (exercise/ExerciseMidend);
// the screen turns the parts it says changed into rectangles, from one table of parts, and
// paints them, with the fireworks and the result's Enter prompt.
#include <string>
#include <vector>

#include "content/Corpora.h"
#include "content/OwnText.h"
#include "exercise/DayRecord.h"
#include "exercise/ExerciseMidend.h"
#include "exercise/KeyRecord.h"
#include "render/Fireworks.h"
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
  TPairRecord& Pairs;            // and its letter pairs
  const TOwnTextCache& OwnText;  // one's own text, read by the ready screen; its place is
                                 // in the options
  bool& PlacementNext;           // the next lesson is the placement exercise; taken by it
};

class TExerciseScreen : public TScreen {
 public:
  explicit TExerciseScreen(const TExerciseContext& context)
      : TScreen(context.Host, vsCountdown),
        C(context),
        Pictures(context.Skin),
        Front{*this},
        Midend(Front, {C.Options, C.Mode, C.Stats, C.KeyRecord, C.Days, C.Pairs}) {}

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
  bool MeasuresTime() const override { return Midend.MeasuresTime(); }

  const TExercise& Exercise() const { return Midend.Exercise(); }
  const TEnterAnimation& EnterAnimation() const { return EnterAnim; }
  // The parts marked changed and not yet painted.
  TExerciseParts PendingParts() const { return Pending; }
  const TLineMotion& LineMotion() const { return Midend.Motion(); }
  const TKeyLighting& KeyLighting() const { return Midend.Lighting(); }
  const TFireworks& FireworksShown() const { return Fireworks; }
  const T1251String& FailedKeys() const { return FailedKeysText; }
  const T1251String& NewKeysLineText() const { return NewKeysText; }
  // The result's line of the exercise's slowest pairs, as wide as the window allows.
  const T1251String& SlowPairsLineText() const;
  const T1251String& EvennessLineText() const { return EvennessText; }
  const std::vector<int>& NewKeyPlaces() const { return NewKeys; }
  bool Paused() const { return Midend.Paused(); }
  const TTypingPictures& TypingPictures() const { return Pictures; }

 protected:
  int AnimationInterval(uint8_t state) const override {
    return state == vsCountdown ? 0 : LineAnimationMs;
  }

 private:
  struct TTypingPaint;  // the pieces of one paint of the typing screens
  struct TTypingPart;   // a row of the table of parts
  static const TTypingPart PartTable[];

  // What the midend asks of the screen and, through it, of the window and the skin.
  struct TFrontEnd : IExerciseFrontEnd {
    TExerciseScreen& S;
    explicit TFrontEnd(TExerciseScreen& screen) : S(screen) {}
    void SetState(uint8_t state) override;
    void StartTimer(TExerciseTimer timer, int intervalMs) override;
    void StopTimer(TExerciseTimer timer) override;
    bool TimerRunning(TExerciseTimer timer) const override;
    std::optional<T1251String> NewExerciseText() override { return S.NewExerciseText(); }
    TExerciseView View() const override;
    int TextWidth(const T1251String& text) const override;
    bool Typeable(char c) const override;
    bool CapsLockOn() const override;
    TDate LocalDate() const override;
  };

  // ---- the exercise ----
  void StartCountdown();
  // The bands and the lit keys are the typing's alone: no other screen holds them.
  void ReleaseTypingPictures();
  std::optional<T1251String> NewExerciseText();
  // Does what a change of the midend asks and marks the parts it changed.
  void Apply(const TExerciseChange& change);
  void Finished();
  // The result's Enter prompt a step further, and the fireworks with it on a record.
  void StepResult(const TExerciseChange& change);

  // ---- the parts and their rectangles ----
  // Invalidates the rectangles of the changed parts and records them for the next paint.
  void MarkChanged(const TExerciseChange& change);
  void MarkChanged(TExerciseParts parts);
  void InvalidateKey(int position);
  // The rows of a line's band that its glyphs reach.
  TRect GlyphRows(const TRect& band) const;
  // The stretch of the text line's glyph rows that a step from one whole pixel to another
  // changes: from where its glyphs were to where they are.
  TRect MovedText(int64_t fromX, int64_t toX) const;
  TRect TypedLineRect(const TExerciseChange& change) const;
  // The places of the sparks that are drawn.
  void InvalidateSparks();
  // The Enter picture's place with the frames drawn last and now: a skin's frames may differ
  // in size and reach beyond the place.
  TRect EnterArea() const;
  // Where the countdown's line is drawn while the text arrives.
  TRect CountdownRect() const;
  // Where the finger's name is drawn: the place its pictures were composed for.
  TRect FingerHintRect() const;

  // ---- painting ----
  void PaintCountdown();
  // The typing screens and the result: the parts the table draws in the state.
  void PaintParts(const TRect& clip);
  // The keys the lighting shows otherwise than at rest, and those whose lighting changed.
  void PaintKeys(bool wholeKeyboard);
  void PaintFadeOut();
  void PaintRecordResult();
  void PaintPause();
  // The result's lines that every paint of the result draws in full.
  void PaintResultLines(TCanvas& frame);
  // Part k of a keyboard picture over the place of key t.
  void DrawKeyPart(TCanvas& window, const TBitmap& picture, int k, int t) const;
  // A veil and a frame (width 0: two pixels at the normal size) over the place of key t.
  void MarkKey(TCanvas& window, int t, TColor fill, TColor frame, int width = 0) const;
  // The mark of a key this lesson brings in, drawn over the key's picture.
  void MarkNewKey(TCanvas& window, int t) const;
  // The keyboard the keys go back to when unlit: tinted by finger while the zones are on.
  const TBitmap& NormalKeyboard() const;

  TExerciseContext C;
  TTypingPictures Pictures;  // composed at the countdown, freed once the typing is over
  TFrontEnd Front;
  TExerciseMidend Midend;
  TExerciseParts Pending;        // marked changed, not yet painted
  std::vector<int> PendingKeys;  // keyboard places whose lighting changed since the last paint
  TFireworks Fireworks;
  TEnterAnimation EnterAnim;
  T1251String FailedKeysText;  // the result's line of the keys that failed most
  T1251String NewKeysText;     // the result's line of the keys the exercise opened
  T1251String SlowPairsText;   // the exercise's slowest pairs with their times
  T1251String SlowPairsShort;  // the same without the times, for a narrow window
  T1251String EvennessText;    // how evenly the exercise was typed
  std::vector<int> NewKeys;    // keyboard places of the letters this lesson drills
  int64_t OwnTextNext = 0;     // where one's own text goes on once this exercise is finished
  bool Placing = false;        // this exercise is the placement exercise
};
