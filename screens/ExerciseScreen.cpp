#include "screens/ExerciseScreen.h"

#include <algorithm>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "content/Lessons.h"
#include "exercise/Finish.h"
#include "exercise/KeyMap.h"
#include "exercise/LineMotion.h"
#include "exercise/Typing.h"
#include "platform/KeyCodes.h"
#include "screens/KeyTexts.h"

void TExerciseScreen::Paint(const TRect& clip) {
  // The grey of the pause lies over a whole screen drawn anew, so that no part is greyed twice.
  if (PausedByKey) Dirty.FullRedraw = true;
  switch (State()) {
    case vsCountdown: PaintCountdown(); break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving: PaintTypingScreens(clip); break;
    case vsFadeOut: PaintFadeOut(); break;
    case vsResult: PaintResult(clip); break;
    case vsRecordResult: PaintRecordResult(); break;
    default: break;
  }
  if (PausedByKey) PaintPause();
}

void TExerciseScreen::Enter(uint8_t /*previous*/) {
  if (State() == vsCountdown) StartCountdown();
}

void TExerciseScreen::Leave() {
  if (PausedByKey) {
    PausedByKey = false;
    C.Host.HoldExercise(false);
  }
  // The seconds and the countdown stop with the exercise.
  C.Host.StopTimer(tiTick);
  C.Host.StopTimer(tiCountdown);
  ReleaseTypingPictures();
  // The next screen draws itself whole; what was pending here is dropped.
  Dirty.FullRedraw = false;
  Dirty.EnterDirty = false;
}

void TExerciseScreen::Resizing() { RestBeforeResize = LineRest(); }

// The exercise goes on as it stood; only its pictures and the places measured in them change.
void TExerciseScreen::Resized() {
  const uint8_t state = State();
  const int scale = C.Skin.PictureScale;
  if (state >= vsCountdown && state <= vsTextLeaving) {
    // The new skin's bands, keyboards and finger's words, composed now rather than by the paint.
    Pictures.Prepare(C.Options.FingerZones);
    if (state == vsTyping && C.Options.FingerZones) Pictures.ComposeFingerHint(HintChar());
  }
  // The arriving line's screen fades the countdown's line out in the countdown's place.
  if (state == vsTextArriving) C.Host.ComputeLayout(vsCountdown);
  if (state >= vsTextArriving && state <= vsTextLeaving) {
    Motion.TypingPoint = TypingPointX * scale;
    CarryLineMotion(Motion, RestBeforeResize, LineRest(), scale, C.Painter.ClientWidth(),
                    state != vsTextLeaving);
  }
  if (state == vsRecordResult) {
    // The sparks fly again from places in the new width.
    auto random = [this](int n) { return C.Host.Random(n); };
    for (TFirework& fw : Fireworks) LaunchFirework(fw, C.Painter.ClientWidth(), random, scale);
  }
  Dirty.FullRedraw = true;
}

bool TExerciseScreen::MeasuresTime() const {
  const uint8_t state = State();
  return state == vsCountdown || state == vsTextArriving || state == vsTyping ||
         state == vsTextLeaving;
}

void TExerciseScreen::KeyDown(TVirtualKey key, const TShiftState& shift) {
  const uint8_t state = State();
  const bool running = state == vsCountdown || state == vsTextArriving || state == vsTyping;
  if (running && (key == vk::Pause || key == vk::F6)) {
    SetPaused(!PausedByKey);
    return;
  }
  if (PausedByKey) return;
  if (state == vsTextArriving || state == vsTyping) TypingKeyDown(key, shift);
}

void TExerciseScreen::SetPaused(bool paused) {
  if (paused == PausedByKey) return;
  PausedByKey = paused;
  C.Host.HoldExercise(paused);
  Dirty.FullRedraw = true;
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TExerciseScreen::KeyPress(char& key) {
  const uint8_t state = State();
  if (key == ch::Escape) {
    switch (state) {
      case vsCountdown:
      case vsTextArriving:
      case vsTyping:
        key = 0;
        C.BackToReady();
        return;
      case vsFadeOut:
      case vsResult:
      case vsRecordResult:
        key = ch::Return;  // handled as Enter below
        break;
      default:  // vsTextLeaving
        return;
    }
  }
  if (key != ch::Return) return;
  if (state == vsResult || state == vsRecordResult) {
    key = 0;
    C.BackToReady();
    return;
  }
  if (state == vsFadeOut) {
    key = 0;
    Motion.FadeLevel = 0;
  }
}

void TExerciseScreen::TimerStep(TTimerId id) {
  switch (id) {
    case tiTick: CountSecond(); return;
    case tiCountdown: CountDown(); return;
    default: break;
  }
  switch (State()) {
    case vsResult:
      Dirty.EnterDirty = true;
      C.Host.Invalidate(C.Layout.EnterRegion);
      EnterAnim.Advance();
      break;
    case vsRecordResult:
      // Only the sparks move: the places they leave and the places they reach are drawn
      // anew, with the Enter picture, over the background; the rest of the frame stays.
      InvalidateSparks();
      InvalidateEnterFrame();
      EnterAnim.Advance();
      InvalidateEnterFrame();
      StepFireworks(
          Fireworks, C.Painter.ClientWidth(), [this](int n) { return C.Host.Random(n); },
          C.Skin.PictureScale);
      InvalidateSparks();
      break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving:
    case vsFadeOut: MotionTick(); break;
    default: break;
  }
}

void TExerciseScreen::ReleaseTypingPictures() {
  if (!Pictures.Held()) return;
  Pictures.Release();
  // The heap would otherwise keep their pages until the next exercise takes them again.
  C.Platform.ReturnFreedMemory();
}

void TExerciseScreen::StartCountdown() {
  // The bands and the keyboards are composed, the keyboards from the skin's files, while the
  // countdown stands still, not in the middle of the line's motion.
  Pictures.Prepare(C.Options.FingerZones);
  Ex.CountdownLeft = 3;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  C.Host.StartTimer(tiCountdown, SecondMs);
  Dirty.FullRedraw = true;
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TExerciseScreen::CountDown() {
  if (State() != vsCountdown) {
    C.Host.StopTimer(tiCountdown);
    return;
  }
  --Ex.CountdownLeft;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  if (Ex.CountdownLeft <= 0) {
    SetState(vsTextArriving);
    StartExercise();
    C.Host.StopTimer(tiCountdown);
    Motion.FadeLevel = 5;
    C.Host.Invalidate(C.Layout.ClientRegion);
  }
  C.Host.Invalidate(C.Layout.CountdownRegion);
}

void TExerciseScreen::StartExercise() {
  const auto random = [this](int n) { return C.Host.Random(n); };
  std::optional<std::string> text;
  if (C.Mode == emLessons) {
    text = GenerateLessonText(C.Corpora.Syllables, C.KeyRecord, C.KeyRecord.LessonLevel, random);
  } else if (C.Mode == emOwnText && !C.OwnText.Text.empty()) {
    TOwnTextPart part = OwnTextPartAt(C.OwnText.Text, C.Options.OwnTextPosition);
    OwnTextNext = part.Next;
    text = std::move(part.Text);
  } else {
    text = GenerateExerciseText(C.Mode == emOwnText ? emSentences : C.Mode, C.Corpora, random);
  }
  if (!text) {
    // Back to the ready screen before the message, so that no timer of the exercise runs
    // while it is open.
    C.BackToReady();
    C.Host.ErrorMessage(std::string("Не удалось составить текст упражнения: в файле ") +
                        CorpusFileOf(C.Mode) + " нет строк, из которых можно составить текст.");
    return;
  }
  StartExerciseState(Ex, std::move(*text));
  NewKeys.clear();
  if (C.Mode == emLessons)
    for (char c : LessonNewChars(C.KeyRecord, C.KeyRecord.LessonLevel))
      NewKeys.push_back(BaseKey(KeyTablePosition(c)));
  StartExerciseKeys(ExerciseKeys, Ex);
  BackspaceLit = CapsLockLit = false;
  Motion.TypingPoint = TypingPointX * C.Skin.PictureScale;
  Motion.Scale = C.Skin.PictureScale;
  StartLineMotion(Motion, C.Painter.ClientWidth());
}

void TExerciseScreen::CountSecond() {
  TickSecond(Ex);
  Dirty.SpeedDirty = true;
  C.Host.Invalidate(C.Layout.SpeedLineRegion);
}

void TExerciseScreen::TypingKeyDown(TVirtualKey key, const TShiftState& shift) {
  if (State() == vsTyping && key == vk::F2) {
    C.Options.Lighting = !C.Options.Lighting;
    Dirty.TextLineDirty = true;
    C.Host.Invalidate(C.Layout.TextLineRegion);
    return;
  }
  if (State() == vsTyping && key == vk::F4) {
    C.Options.FingerZones = !C.Options.FingerZones;
    // Composed here, before the paint.
    Pictures.ComposeResting(C.Options.FingerZones);
    if (C.Options.FingerZones) Pictures.ComposeFingerHint(HintChar());
    if (C.Options.ShowKeyboard) LightNextKey(Ex.Position + Ex.CorrectInWord);
    Dirty.KeyboardDirty = Dirty.FingerHintDirty = true;
    C.Host.Invalidate(C.Layout.KeyboardRegion);
    C.Host.Invalidate(FingerHintRect());
    return;
  }
  if (key == vk::F5) {
    C.Options.Sound = static_cast<TSoundLevel>((C.Options.Sound + 1) % (slKeys + 1));
    Dirty.HelpLineDirty = true;
    C.Host.Invalidate(C.Layout.HelpLineRegion);
    return;
  }
  if (State() == vsTyping && key == vk::F3) {
    C.Options.ShowKeyboard = !C.Options.ShowKeyboard;
    if (C.Options.ShowKeyboard) LightNextKey(Ex.Position + Ex.CorrectInWord);
    Dirty.KeyboardDirty = true;
    C.Host.Invalidate(C.Layout.KeyboardRegion);
    return;
  }

  RefreshCapsLock();
  const std::string typedBefore = Ex.TypedText;
  const bool errorBefore = Ex.ErrorPending;
  TKeyLighting* keys = C.Options.ShowKeyboard ? &Keys : nullptr;
  char c = TranslateKey(key, shift);
  bool accepted = c != 0 && InGlyphAlphabet(c);
  TKeyOutcome out;
  if (accepted)
    out = C.Mode == emLessons ? TypeCharacterOrRefuse(Ex, c, keys) : TypeCharacter(Ex, c, keys);
  else if (key == vk::Back)
    out = TypeBackspace(Ex, keys);
  if (out.Refused) {
    RefusedKey(out);
    return;
  }
  if (!out.Changed) return;
  RefreshFingerHint();
  TrackKeystroke(ExerciseKeys, Ex, out.ErrorCounted, C.Host.ExerciseClockMs());

  InvalidateTypedLine(typedBefore, errorBefore);
  if (C.Options.Lighting && !Dirty.TextLineDirty) {
    Dirty.TextLineDirty = true;
    C.Host.Invalidate(GlyphRows(C.Layout.TextLineRegion));
  }
  if (accepted && State() == vsTextArriving) {
    Dirty.SpeedDirty = true;
    C.Host.Invalidate(C.Layout.SpeedLineRegion);
  }
  if (out.Lighting.Dirty) Dirty.KeyLightDirty = true;
  for (int k : out.Lighting.Keys) InvalidateKey(k);
  if (accepted && !C.Host.TimerRunning(tiTick)) C.Host.StartTimer(tiTick, SecondMs);

  if (out.WordCompleted) {
    // The braking distance grows by the word's width, so the line stops one word further on.
    PushLine(Motion, C.Painter.GlyphTextWidth(gsBlue, out.CompletedWord));
    if (out.Finished) {
      SetState(vsTextLeaving);
      FinishExercise();
      Dirty.KeyboardDirty = true;
      C.Host.Invalidate(C.Layout.KeyboardRegion);
      if (C.Options.FingerZones) {
        Dirty.FingerHintDirty = true;
        C.Host.Invalidate(FingerHintRect());
      }
    }
    C.Host.StartTimer(tiAnimation, LineAnimationMs);
  }
  if (out.ErrorCounted)
    Sound(TSoundEvent::Divergence);
  else if (accepted && !Ex.ErrorPending && !out.Finished)
    Sound(TSoundEvent::Key);
  if (out.ErrorCounted) {
    Dirty.ErrorsDirty = true;
    C.Host.Invalidate(C.Layout.ErrorsLineRegion);
  }
  RefreshBackspace();
}

void TExerciseScreen::RefusedKey(const TKeyOutcome& out) {
  if (!out.ErrorCounted) return;
  TrackKeystroke(ExerciseKeys, Ex, true, C.Host.ExerciseClockMs());
  Dirty.ErrorsDirty = true;
  C.Host.Invalidate(C.Layout.ErrorsLineRegion);
  if (out.Lighting.Dirty) Dirty.KeyLightDirty = true;
  for (int k : out.Lighting.Keys) InvalidateKey(k);
  // The clock starts with the first keystroke, taken or not.
  if (!C.Host.TimerRunning(tiTick)) C.Host.StartTimer(tiTick, SecondMs);
}

void TExerciseScreen::RefreshFingerHint() {
  if (State() != vsTyping || !C.Options.FingerZones) return;
  Pictures.ComposeFingerHint(HintChar());  // before the paint that shows it
  Dirty.FingerHintDirty = true;
  C.Host.Invalidate(FingerHintRect());
}

char TExerciseScreen::HintChar() const {
  if (Ex.ErrorPending) return '\b';
  const int next = Ex.Position + Ex.CorrectInWord;
  const std::string& text = Ex.ExerciseText;
  return next >= 1 && static_cast<size_t>(next) <= text.size() ? text[next - 1] : '\0';
}

TRect TExerciseScreen::FingerHintRect() const { return C.Skin.FingerHintPlace; }

void TExerciseScreen::Sound(TSoundEvent event) {
  const TSoundLevel level = C.Options.Sound;
  if (level == slOff || (event == TSoundEvent::Key && level != slKeys)) return;
  C.Platform.PlaySound(event);
}

void TExerciseScreen::LockKeysChanged() { RefreshCapsLock(); }

void TExerciseScreen::RefreshCapsLock() {
  const bool on = C.Platform.CapsLockOn();
  if (on == CapsLock) return;
  CapsLock = on;
  if (State() != vsTyping) return;
  Dirty.HelpLineDirty = true;
  C.Host.Invalidate(C.Layout.HelpLineRegion);
  if (!C.Options.ShowKeyboard) return;
  Dirty.KeyLightDirty = true;
  InvalidateKey(KeyTablePosition(CapsLockChar));
}

void TExerciseScreen::RefreshBackspace() {
  if (State() != vsTyping || !C.Options.ShowKeyboard || Ex.ErrorPending == BackspaceLit) return;
  Dirty.KeyLightDirty = true;
  InvalidateKey(KeyTablePosition('\b'));
}

void TExerciseScreen::FinishExercise() {
  C.Host.StopTimer(tiTick);
  const TFinishOutcome outcome = FinishExerciseStats(Ex, C.Stats);
  Sound(outcome.NewRecord ? TSoundEvent::Record : TSoundEvent::Finished);
  // The day is the one on which the exercise ends, however long before midnight it began.
  AddExerciseToDay(C.Days, C.Platform.LocalDate(), Ex.ElapsedSeconds,
                   static_cast<int64_t>(Ex.ExerciseText.size()), Ex.ErrorCount, outcome.Speed);
  AddToRecord(C.KeyRecord, ExerciseKeys);
  const int levelBefore = C.KeyRecord.LessonLevel;
  C.KeyRecord.LessonLevel = LessonLevelAfter(C.KeyRecord, C.KeyRecord.LessonLevel);
  NewKeysText = NewKeysLine(levelBefore, C.KeyRecord.LessonLevel);
  if (C.Mode == emOwnText && !C.OwnText.Text.empty()) C.Options.OwnTextPosition = OwnTextNext;
  FailedKeysText = FailedKeysLine(MostFailed(ExerciseKeys, 5));
  EnterAnim.Restart();
}

void TExerciseScreen::LightNextKey(int index) {
  TLightingChange change;
  ::LightNextKey(Keys, Ex.ExerciseText, index, change);
  Dirty.KeyLightDirty = true;
  for (int k : change.Keys) InvalidateKey(k);
}

void TExerciseScreen::InvalidateSparks() {
  const int side = 50 * C.Skin.PictureScale;
  for (const TFirework& fw : Fireworks) {
    if (fw.Age < 0) continue;
    for (const TParticle& p : fw.Particles) C.Host.Invalidate({p.X, p.Y, p.X + side, p.Y + side});
  }
}

// The glyphs of a line are drawn at the top of its band; the rows below the tallest of them
// show the band alone, which changes only with the band's colour.
TRect TExerciseScreen::GlyphRows(const TRect& band) const {
  int height = 0;
  for (const TImageEntry& g : C.Skin.Glyphs) height = std::max(height, g.Height);
  return {band.Left, band.Top, band.Right, std::min(band.Bottom, band.Top + height)};
}

// Beside the glyphs the band shows itself and the stop line, which no step changes. The text is
// drawn in up to three colours, each set with its own widths: its reach is the widest of them
// and a glyph more.
void TExerciseScreen::InvalidateMovedText(int64_t fromX, int64_t toX) {
  const std::string& text = Ex.ExerciseText;
  int64_t reach = 0;
  for (TGlyphSet set : {gsBlue, gsRed, gsGreen})
    reach = std::max<int64_t>(reach, C.Painter.GlyphTextWidth(set, text));
  int widest = 0;
  for (const TImageEntry& g : C.Skin.Glyphs) widest = std::max(widest, g.Width);
  const TRect rows = GlyphRows(C.Layout.TextLineRegion);
  const auto clamped = [&rows](int64_t x) {
    return static_cast<int>(std::clamp<int64_t>(x, rows.Left, rows.Right));
  };
  C.Host.Invalidate({clamped(std::min(fromX, toX)), rows.Top,
                     clamped(std::max(fromX, toX) + reach + widest), rows.Bottom});
}

// A character added to the typed line, or taken back, changes the pixels of its own glyph
// and nothing else, as long as the band keeps its colour; any other change redraws the line.
void TExerciseScreen::InvalidateTypedLine(const std::string& before, bool errorBefore) {
  Dirty.TypedLineDirty = true;
  const TRect& band = C.Layout.TypedLineRegion;
  if (Ex.ErrorPending != errorBefore) {
    C.Host.Invalidate(band);
    return;
  }
  const std::string& after = Ex.TypedText;
  const std::string* shorter = nullptr;
  char changed = 0;
  if (after.size() == before.size() + 1 && after.compare(0, before.size(), before) == 0) {
    shorter = &before;
    changed = after.back();
  } else if (before.size() == after.size() + 1 && before.compare(0, after.size(), after) == 0) {
    shorter = &after;
    changed = before.back();
  }
  const TRect rows = GlyphRows(band);
  const int p = GlyphIndex(changed);
  if (!shorter || p == 0) {
    C.Host.Invalidate(rows);
    return;
  }
  const TGlyphSet set = Ex.ErrorPending ? gsRed : gsGreen;
  // The typing point is a whole pixel at every picture scale.
  const int pen = static_cast<int>(TypingPointX) * C.Skin.PictureScale +
                  C.Painter.GlyphTextWidth(set, *shorter);
  const TImageEntry& g = C.Skin.Glyphs[set + p];
  C.Host.Invalidate({pen, rows.Top, pen + g.Width, rows.Bottom});
}

// A skin's Enter picture may reach beyond its place.
void TExerciseScreen::InvalidateEnterFrame() {
  const TRect& e = C.Layout.EnterRegion;
  const TImageEntry& f = C.Skin.EnterFrame(EnterAnim.Frame);
  C.Host.Invalidate(UnionRect(e, {e.Left, e.Top, e.Left + f.Width, e.Top + f.Height}));
}

void TExerciseScreen::InvalidateKey(int position) {
  int key = BaseKey(position);
  if (key < 1 || key > KeyboardKeyCount) return;
  const TKeyRect& r = C.Skin.KeyRects[key];
  int left = C.Layout.KeyboardRegion.Left + r.X;
  int top = C.Layout.KeyboardRegion.Top + r.Y;
  C.Host.Invalidate({left, top, left + r.Width, top + r.Height});
}
