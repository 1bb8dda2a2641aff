/*
 * Runs one exercise as a state machine, from countdown through typing to the leaving line. Keys,
 * commands and timer ticks change the shared exercise, key lighting and line motion, and are
 * answered with a TExerciseChange that names what to redraw, which sound to play and where to go
 * next. StartCountdown comes first; the last countdown tick fetches the text and sets the line
 * moving; the keystroke that completes the text adds the exercise to the records. Timers, text and
 * measures come from the front end F.
 */
#include "exercise/ExerciseMidend.h"

#include <algorithm>

#include "exercise/Finish.h"
#include "exercise/KeyMap.h"
#include "exercise/LineMotion.h"
#include "exercise/Typing.h"

namespace {

// A count below 0 or past the end is cut to what the text has.
T1251String FirstChars(const T1251String& text, int n) {
  return text.substr(0, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(text.size()))));
}

}  // namespace

bool TExerciseMidend::MeasuresTime() const {
  return State_ == vsCountdown || State_ == vsTextArriving || State_ == vsTyping ||
         State_ == vsTextLeaving;
}

void TExerciseMidend::SetState(uint8_t state) {
  // Set before the call, so a front end that asks State() meanwhile gets the new state.
  State_ = state;
  F.SetState(state);
}

TExerciseChange TExerciseMidend::StartCountdown() {
  // Assigned directly: the front end gets no SetState call for the countdown and learns of it from
  // the returned change.
  State_ = vsCountdown;
  Paused_ = false;
  Ex.CountdownLeft = 3;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  F.StartTimer(TExerciseTimer::Countdown, ExerciseSecondMs);
  TExerciseChange change;
  change.Parts.Add(epWhole);
  return change;
}

TExerciseChange TExerciseMidend::CountdownTick() {
  TExerciseChange change;
  // A tick that comes after the countdown has ended only stops the timer.
  if (State_ != vsCountdown) {
    F.StopTimer(TExerciseTimer::Countdown);
    return change;
  }
  --Ex.CountdownLeft;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  if (Ex.CountdownLeft <= 0) {
    // The state goes first, so that the screen has its new layout before StartExercise asks for
    // the view's measures.
    SetState(vsTextArriving);
    StartExercise(change);
    // The countdown timer is still running here; a further tick would find the state changed and
    // stop it.
    if (change.NoText) return change;
    F.StopTimer(TExerciseTimer::Countdown);
    Line.FadeLevel = 5;
    change.Parts.Add(epWhole);
  }
  change.Parts.Add(epCountdown);
  return change;
}

void TExerciseMidend::StartExercise(TExerciseChange& change) {
  std::optional<T1251String> text = F.NewExerciseText();
  if (!text) {
    change.NoText = change.BackToReady = true;
    return;
  }
  StartExerciseState(Ex, std::move(*text));
  StartExerciseKeys(ExKeys, Ex);
  const TExerciseView view = F.View();
  // TypingPoint and Scale must be set before StartLineMotion, which works on the same Line. At
  // scale 2 the typing point is 600.
  Line.TypingPoint = TypingPointX * view.Scale;
  Line.Scale = view.Scale;
  StartLineMotion(Line, view.ClientWidth);
}

TExerciseChange TExerciseMidend::SecondTick() {
  TickSecond(Ex);
  TExerciseChange change;
  change.Parts.Add(epSpeed);
  return change;
}

TExerciseChange TExerciseMidend::Command(TExerciseCommand command) {
  TExerciseChange change;
  // The pause works from the countdown on, the sound switch once the line arrives, and the other
  // switches only in vsTyping.
  const bool running = State_ == vsCountdown || State_ == vsTextArriving || State_ == vsTyping;
  if (command == ecPause) {
    if (!running) return change;
    Paused_ = !Paused_;
    change.PauseChanged = true;
    change.Parts.Add(epWhole);
    return change;
  }
  if (Paused_ || (State_ != vsTextArriving && State_ != vsTyping)) return change;
  TOptions& o = R.Options;
  if (command == ecSound) {
    // Goes up one level at a time and from slKeys back to the first.
    o.Sound = static_cast<TSoundLevel>((o.Sound + 1) % (slKeys + 1));
    change.Parts.Add(epHelpLine);
    return change;
  }
  if (State_ != vsTyping) return change;
  switch (command) {
    case ecLighting:
      o.Lighting = !o.Lighting;
      change.Parts.Add(epTextLine);
      change.TextLine = tlRegion;
      break;
    case ecZones:
      o.FingerZones = !o.FingerZones;
      change.ZonesChanged = true;
      // Position is 1-based: with the word starting at 11 and 3 characters right, the next key is
      // for character 14.
      if (o.ShowKeyboard) LightNextKey(Ex.Position + Ex.CorrectInWord, change);
      change.Parts.Add(epKeyboard);
      change.Parts.Add(epFingerHint);
      break;
    case ecKeyboard:
      o.ShowKeyboard = !o.ShowKeyboard;
      // Keystrokes typed while the keyboard was hidden did not update Keys, so the next key is
      // worked out afresh.
      if (o.ShowKeyboard) LightNextKey(Ex.Position + Ex.CorrectInWord, change);
      change.Parts.Add(epKeyboard);
      break;
    default: break;
  }
  return change;
}

TExerciseChange TExerciseMidend::Key(TVirtualKey key, const TShiftState& shift, int64_t nowMs) {
  TExerciseChange change;
  if (!Paused_ && (State_ == vsTextArriving || State_ == vsTyping))
    TypeKey(key, shift, nowMs, change);
  return change;
}

void TExerciseMidend::TypeKey(TVirtualKey key, const TShiftState& shift, int64_t nowMs,
                              TExerciseChange& change) {
  // Done before the key is judged, so even a keystroke that types nothing reports a Caps Lock
  // change.
  RefreshCapsLock(change);
  // The text and error state are kept from before the keystroke, for TypedLineChange to compare
  // with.
  const T1251String typedBefore = Ex.TypedText;
  const bool errorBefore = Ex.ErrorPending;
  TKeyLighting* keys = R.Options.ShowKeyboard ? &Keys : nullptr;
  // The keys an earlier keystroke unlit have been named in its change; this one names its own.
  Keys.PrevShiftKeyIndex = Keys.PrevWrongKeyIndex = 0;
  const char c = TranslateKey(key, shift);
  // A character the skin cannot draw is ignored and counts as no error.
  const bool accepted = c != 0 && F.Typeable(c);
  TKeyOutcome out;
  // Only the lessons can refuse a wrong character; in the other modes it goes through
  // TypeCharacter.
  if (accepted)
    out = R.Mode == emLessons ? TypeCharacterOrRefuse(Ex, c, keys) : TypeCharacter(Ex, c, keys);
  else if (key == VkBackspace)
    out = TypeBackspace(Ex, keys);
  if (out.Refused) {
    RefusedKey(out, nowMs, change);
    return;
  }
  if (!out.Changed) return;
  RefreshFingerHint(change);
  TrackKeystroke(ExKeys, Ex, out.ErrorCounted, nowMs);

  TypedLineChange(typedBefore, errorBefore, change);
  if (R.Options.Lighting) {
    change.Parts.Add(epTextLine);
    change.TextLine = tlGlyphRows;
  }
  if (accepted && State_ == vsTextArriving) change.Parts.Add(epSpeed);
  AddKeys(out.Lighting, change);
  // Must come before FinishExercise, which stops this timer; started afterwards, it would run on
  // past the end of the exercise.
  if (accepted) StartSeconds();

  if (out.WordCompleted) {
    // The braking distance grows by the word's width, so the line stops one word further on.
    PushLine(Line, F.TextWidth(out.CompletedWord));
    if (out.Finished) {
      // With State_ no longer vsTyping, the Backspace relighting at the end is skipped.
      SetState(vsTextLeaving);
      FinishExercise(change);
      change.Parts.Add(epKeyboard);
      if (R.Options.FingerZones) change.Parts.Add(epFingerHint);
    }
    F.StartTimer(TExerciseTimer::Animation, ExerciseAnimationMs);
  }
  // A change carries one sound, so the finishing keystroke gives no click, which would replace the
  // sound FinishExercise chose. A character typed while an error waits is silent too, unless it
  // counts as an error itself.
  if (out.ErrorCounted)
    Sound(TExerciseSound::Divergence, change);
  else if (accepted && !Ex.ErrorPending && !out.Finished)
    Sound(TExerciseSound::Key, change);
  if (out.ErrorCounted) change.Parts.Add(epErrors);
  // Backspace is lit while an error waits for it.
  if (State_ == vsTyping && R.Options.ShowKeyboard && Ex.ErrorPending != errorBefore)
    AddKey(KeyTablePosition('\b'), change);
}

void TExerciseMidend::RefusedKey(const TKeyOutcome& out, int64_t nowMs, TExerciseChange& change) {
  // A refusal that counts no error leaves the record, the clock and the screen's parts alone.
  if (!out.ErrorCounted) return;
  TrackKeystroke(ExKeys, Ex, true, nowMs);
  change.Parts.Add(epErrors);
  AddKeys(out.Lighting, change);
  // The clock starts with the first keystroke, taken or not.
  StartSeconds();
}

void TExerciseMidend::FinishExercise(TExerciseChange& change) {
  F.StopTimer(TExerciseTimer::Seconds);
  // Runs before the day's entry, which takes its speed from the outcome.
  const TFinishOutcome outcome = FinishExerciseStats(Ex, R.Stats);
  Sound(outcome.NewRecord ? TExerciseSound::Record : TExerciseSound::Finished, change);
  // The day is the one on which the exercise ends, however long before midnight it began.
  AddExerciseToDay(R.Days, F.LocalDate(), Ex.ElapsedSeconds,
                   static_cast<int64_t>(Ex.ExerciseText.size()), Ex.ErrorCount, outcome.Speed);
  AddToRecord(R.KeyRecord, ExKeys);
  AddToPairRecord(R.Pairs, ExKeys, F.LocalDate());
  change.Finished = true;
}

void TExerciseMidend::Sound(TExerciseSound sound, TExerciseChange& change) const {
  const TSoundLevel level = R.Options.Sound;
  // Key clicks need the level slKeys; the other sounds play at any level but slOff.
  if (level == slOff || (sound == TExerciseSound::Key && level != slKeys)) return;
  change.Sound = sound;
}

TExerciseChange TExerciseMidend::Press(char key) {
  TExerciseChange change;
  constexpr char escape = 27, enter = 13;
  if (key == escape) {
    switch (State_) {
      case vsCountdown:
      case vsTextArriving:
      case vsTyping: change.Handled = change.BackToReady = true; return change;
      case vsFadeOut:
      case vsResult:
      // Esc on the fade or the result does what Enter does there; while the line leaves, it is not
      // handled.
      case vsRecordResult: key = enter; break;
      default: return change;  // vsTextLeaving
    }
  }
  if (key != enter) return change;
  if (State_ == vsResult || State_ == vsRecordResult) change.Handled = change.BackToReady = true;
  if (State_ == vsFadeOut) {
    change.Handled = true;
    // Only the level drops to 0 here; the state stays vsFadeOut.
    Line.FadeLevel = 0;
  }
  return change;
}

TExerciseChange TExerciseMidend::CapsLockChanged() {
  TExerciseChange change;
  RefreshCapsLock(change);
  return change;
}

void TExerciseMidend::RefreshCapsLock(TExerciseChange& change) {
  const bool on = F.CapsLockOn();
  if (on == CapsLock_) return;
  // Remembered in every state, but only vsTyping redraws for it, so a change seen earlier is not
  // reported again once typing starts.
  CapsLock_ = on;
  if (State_ != vsTyping) return;
  change.Parts.Add(epHelpLine);
  if (R.Options.ShowKeyboard) AddKey(KeyTablePosition(CapsLockChar), change);
}

void TExerciseMidend::RefreshFingerHint(TExerciseChange& change) {
  if (State_ == vsTyping && R.Options.FingerZones) change.Parts.Add(epFingerHint);
}

char TExerciseMidend::HintChar() const {
  if (Ex.ErrorPending) return '\b';
  const int next = Ex.Position + Ex.CorrectInWord;
  const T1251String& text = Ex.ExerciseText;
  // next counts from 1, hence the - 1; past the end of the text there is no hint and '\0' is
  // returned.
  return next >= 1 && static_cast<size_t>(next) <= text.size() ? text[next - 1] : '\0';
}

void TExerciseMidend::LightNextKey(int index, TExerciseChange& change) {
  TLightingChange lighting;
  ::LightNextKey(Keys, Ex.ExerciseText, index, lighting);
  AddKeys(lighting, change);
}

void TExerciseMidend::AddKeys(const TLightingChange& lighting, TExerciseChange& change) {
  if (lighting.Dirty) change.Parts.Add(epKeys);
  for (int k : lighting.Keys) AddKey(k, change);
}

void TExerciseMidend::AddKey(int position, TExerciseChange& change) {
  const int key = BaseKey(position);
  // A position with no key on the keyboard is dropped. The same key may be listed twice in one
  // change.
  if (key < 1 || key > KeyboardKeyCount) return;
  change.Parts.Add(epKeys);
  change.Keys.push_back(key);
}

// A character added to the typed line, or taken back, changes the pixels of its own glyph
// and nothing else, as long as the band keeps its colour; any other change redraws the line.
void TExerciseMidend::TypedLineChange(const T1251String& before, bool errorBefore,
                                      TExerciseChange& change) {
  change.Parts.Add(epTypedLine);
  // A band that changes colour affects the whole line, so no single glyph is named.
  if (Ex.ErrorPending != errorBefore) {
    change.TypedLine = tyBand;
    return;
  }
  const T1251String& after = Ex.TypedText;
  change.TypedLine = tyGlyphRows;
  // From до to дом, the shorter text is до and the glyph м; taking м back gives the same two
  // values. Any other difference keeps tyGlyphRows.
  if (after.size() == before.size() + 1 && after.compare(0, before.size(), before) == 0) {
    change.TypedLine = tyGlyph;
    change.TypedShorter = before;
    change.TypedGlyph = after.back();
  } else if (before.size() == after.size() + 1 && before.compare(0, after.size(), after) == 0) {
    change.TypedLine = tyGlyph;
    change.TypedShorter = after;
    change.TypedGlyph = before.back();
  }
  change.TypedRed = Ex.ErrorPending;
}

double TExerciseMidend::CompletedWidth() const {
  // Position is the 1-based start of the current word, so at 11 the first 10 characters are
  // completed.
  return F.TextWidth(FirstChars(Ex.ExerciseText, Ex.Position - 1));
}

void TExerciseMidend::StartSeconds() {
  // A running timer is left alone, so that further keystrokes do not restart its second.
  if (!F.TimerRunning(TExerciseTimer::Seconds))
    F.StartTimer(TExerciseTimer::Seconds, ExerciseSecondMs);
}

// Must be called before the size changes: the resting place depends on the old typing point and
// glyph widths, which Resized can no longer ask for.
void TExerciseMidend::Resizing() { RestBeforeResize = LineRest(); }

TExerciseChange TExerciseMidend::Resized() {
  const TExerciseView view = F.View();
  // Relies on the numeric order of the states, with vsTyping between these two.
  if (State_ >= vsTextArriving && State_ <= vsTextLeaving) {
    // Set before LineRest is called below, which reads it to find the new resting place.
    Line.TypingPoint = TypingPointX * view.Scale;
    CarryLineMotion(Line, RestBeforeResize, LineRest(), view.Scale, view.ClientWidth,
                    State_ != vsTextLeaving);
  }
  TExerciseChange change;
  change.Parts.Add(epWhole);
  return change;
}
