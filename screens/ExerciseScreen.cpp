#include "screens/ExerciseScreen.h"

#include <algorithm>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/Lessons.h"
#include "content/GlyphAlphabet.h"
#include "exercise/Finish.h"
#include "exercise/KeyMap.h"
#include "exercise/LineMotion.h"
#include "exercise/Typing.h"
#include "screens/KeyTexts.h"

namespace {

constexpr TVirtualKey VkBack = 0x08, VkF2 = 0x71, VkF3 = 0x72;

}  // namespace

void TExerciseScreen::Paint(const TRect& clip) {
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
}

void TExerciseScreen::Enter(uint8_t /*previous*/) {
  if (State() == vsCountdown) StartCountdown();
}

void TExerciseScreen::Leave() {
  // The next screen draws itself whole; what was pending here is dropped.
  Dirty.FullRedraw = false;
  Dirty.EnterDirty = false;
}

void TExerciseScreen::KeyDown(TVirtualKey key, const TShiftState& shift) {
  if (State() == vsTextArriving || State() == vsTyping) TypingKeyDown(key, shift);
}

void TExerciseScreen::KeyPress(char& key) {
  const uint8_t state = State();
  if (key == 27) {
    switch (state) {
      case vsCountdown:
      case vsTextArriving:
      case vsTyping:
        C.Host.SetViewState(vsReady);
        key = 0;
        C.Host.StopTimer(tiTick);
        C.Host.StopTimer(tiCountdown);
        C.Host.Invalidate(C.Layout.ClientRegion);
        return;
      case vsFadeOut:
      case vsResult:
      case vsRecordResult:
        key = 13;  // handled as Enter below
        break;
      default:  // vsTextLeaving
        return;
    }
  }
  if (key != 13) return;
  if (state == vsResult || state == vsRecordResult) {
    C.Host.SetViewState(vsReady);
    key = 0;
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  if (state == vsFadeOut) {
    key = 0;
    Motion.FadeLevel = 0;
  }
}

void TExerciseScreen::TimerStep(TTimerId id) {
  switch (id) {
    case tiTick: tmrTickTimer(); return;
    case tiCountdown: tmrCountdownTimer(); return;
    default: break;
  }
  switch (State()) {
    case vsResult:
      Dirty.EnterDirty = true;
      C.Host.Invalidate(C.Layout.EnterRegion);
      EnterAnim.Advance();
      break;
    case vsRecordResult:
      EnterAnim.Advance();
      StepFireworks(
          Fireworks, C.Painter.ClientWidth(), [this](int n) { return C.Host.Random(n); },
          C.Skin.PictureScale);
      C.Host.Invalidate(C.Layout.ClientRegion);
      break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving:
    case vsFadeOut: MotionTick(); break;
    default: break;
  }
}

void TExerciseScreen::StartCountdown() {
  C.Ex.CountdownLeft = 3;
  C.Ex.CountdownLine = CountdownLine(C.Ex.CountdownLeft);
  C.Host.StartTimer(tiCountdown, 1000);
  Dirty.FullRedraw = true;
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TExerciseScreen::tmrCountdownTimer() {
  if (State() != vsCountdown) {
    C.Host.StopTimer(tiCountdown);
    return;
  }
  --C.Ex.CountdownLeft;
  C.Ex.CountdownLine = CountdownLine(C.Ex.CountdownLeft);
  if (C.Ex.CountdownLeft <= 0) {
    C.Host.SetViewState(vsTextArriving);
    StartExercise();
    C.Host.StopTimer(tiCountdown);
    Motion.FadeLevel = 5;
    C.Host.Invalidate(C.Layout.ClientRegion);
  }
  C.Host.Invalidate(C.Layout.CountdownRegion);
}

void TExerciseScreen::StartExercise() {
  const auto random = [this](int n) { return C.Host.Random(n); };
  std::optional<std::string> text =
      C.Mode == emLessons
          ? GenerateLessonText(C.Corpora.Syllables, C.KeyRecord, C.KeyRecord.LessonLevel, random)
          : GenerateExerciseText(C.Mode, C.Corpora, random);
  if (!text) {
    // Back to the ready screen before the message, so that no timer of the exercise runs
    // while it is open.
    C.Host.StopTimer(tiCountdown);
    C.Host.StopTimer(tiTick);
    C.Host.SetViewState(vsReady);
    C.Host.Invalidate(C.Layout.ClientRegion);
    static const char* const corpusFiles[] = {"data/txt/syllables.txt", "data/txt/words.txt",
                                              "data/txt/texts.txt"};
    C.Host.ErrorMessage(std::string("Не удалось составить текст упражнения: в файле ") +
                        corpusFiles[C.Mode == emLessons ? emSyllables : std::min<int>(C.Mode, emSentences)] +
                        " нет строк, из которых можно составить текст.");
    return;
  }
  StartExerciseState(C.Ex, std::move(*text));
  StartExerciseKeys(ExerciseKeys, C.Ex);
  BackspaceLit = CapsLockLit = false;
  Motion.TypingPoint = TypingPointX * C.Skin.PictureScale;
  StartLineMotion(Motion, C.Painter.ClientWidth());
}

void TExerciseScreen::tmrTickTimer() {
  TickSecond(C.Ex);
  Dirty.SpeedDirty = true;
  C.Host.Invalidate(C.Layout.SpeedLineRegion);
}

void TExerciseScreen::TypingKeyDown(TVirtualKey key, const TShiftState& shift) {
  if (State() == vsTyping && key == VkF2) {
    C.Options.Lighting = !C.Options.Lighting;
    Dirty.TextLineDirty = true;
    C.Host.Invalidate(C.Layout.TextLineRegion);
    return;
  }
  if (State() == vsTyping && key == VkF3) {
    C.Options.ShowKeyboard = !C.Options.ShowKeyboard;
    if (C.Options.ShowKeyboard) LightNextKey(C.Ex.Position + C.Ex.CorrectInWord);
    Dirty.KeyboardDirty = true;
    C.Host.Invalidate(C.Layout.KeyboardRegion);
    return;
  }

  RefreshCapsLock();
  TKeyLighting* keys = C.Options.ShowKeyboard ? &Keys : nullptr;
  char c = TranslateKey(key, shift);
  bool accepted = c != 0 && InGlyphAlphabet(c);
  TKeyOutcome out;
  if (accepted)
    out = TypeCharacter(C.Ex, c, keys);
  else if (key == VkBack)
    out = TypeBackspace(C.Ex, keys);
  if (!out.Changed) return;
  TrackKeystroke(ExerciseKeys, C.Ex, out.ErrorCounted, C.Host.ExerciseClockMs());

  Dirty.TypedLineDirty = true;
  C.Host.Invalidate(C.Layout.TypedLineRegion);
  if (C.Options.Lighting && !Dirty.TextLineDirty) {
    Dirty.TextLineDirty = true;
    C.Host.Invalidate(C.Layout.TextLineRegion);
  }
  if (accepted && State() == vsTextArriving) {
    Dirty.SpeedDirty = true;
    C.Host.Invalidate(C.Layout.SpeedLineRegion);
  }
  if (out.Lighting.Dirty) Dirty.KeyLightDirty = true;
  for (int k : out.Lighting.Keys) InvalidateKey(k);
  if (accepted && !C.Host.TimerRunning(tiTick)) C.Host.StartTimer(tiTick, 1000);

  if (out.WordCompleted) {
    // The braking distance grows by the word's width, so the line stops one word further on.
    PushLine(Motion, C.Painter.GlyphTextWidth(gsBlue, out.CompletedWord));
    if (out.Finished) {
      C.Host.SetViewState(vsTextLeaving);
      FinishExercise();
      Dirty.KeyboardDirty = true;
      C.Host.Invalidate(C.Layout.KeyboardRegion);
    }
    C.Host.StartTimer(tiAnimation, 12);
  }
  if (out.ErrorCounted) {
    Dirty.ErrorsDirty = true;
    C.Host.Invalidate(C.Layout.ErrorsLineRegion);
  }
  RefreshBackspace();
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
  InvalidateKey(KeyTablePosition('\x14'));
}

void TExerciseScreen::RefreshBackspace() {
  if (State() != vsTyping || !C.Options.ShowKeyboard || C.Ex.ErrorPending == BackspaceLit) return;
  Dirty.KeyLightDirty = true;
  InvalidateKey(KeyTablePosition('\b'));
}

void TExerciseScreen::FinishExercise() {
  C.Host.StopTimer(tiTick);
  FinishExerciseStats(C.Ex, C.Stats);
  AddToRecord(C.KeyRecord, ExerciseKeys);
  C.KeyRecord.LessonLevel = LessonLevelAfter(C.KeyRecord, C.KeyRecord.LessonLevel);
  FailedKeysText = FailedKeysLine(MostFailed(ExerciseKeys, 5));
  EnterAnim.Restart();
}

void TExerciseScreen::LightNextKey(int index) {
  TLightingChange change;
  ::LightNextKey(Keys, C.Ex.ExerciseText, index, change);
  Dirty.KeyLightDirty = true;
  for (int k : change.Keys) InvalidateKey(k);
}

void TExerciseScreen::InvalidateKey(int position) {
  int key = BaseKey(position);
  if (key < 1 || key > 60) return;
  const TKeyRect& r = C.Skin.KeyRects[key];
  int left = C.Layout.KeyboardRegion.Left + r.X;
  int top = C.Layout.KeyboardRegion.Top + r.Y;
  C.Host.Invalidate({left, top, left + r.Width, top + r.Height});
}
