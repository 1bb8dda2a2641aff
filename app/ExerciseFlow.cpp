/*
 * Takes an exercise from the countdown to its last character. The countdown ends in StartExercise,
 * which fills Ex with a generated text and sets Motion so that the line slides in from the right
 * edge. After that each key goes through TypingKeyDown, which changes Ex and then marks what has
 * to be redrawn, pairing a flag in Dirty with an invalidated region. A completed word pushes the
 * line and starts tiAnimation; the last word also ends the exercise.
 */
#include <algorithm>
#include <cmath>

#include "app/frmMain.h"
#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "exercise/Finish.h"
#include "exercise/KeyMap.h"
#include "exercise/LineMotion.h"
#include "exercise/Typing.h"

namespace {

constexpr TVirtualKey VkBack = 0x08, VkF2 = 0x71, VkF3 = 0x72;
// X at which the arriving line should come to rest.
constexpr double TypingPoint = 300;

}  // namespace

void TfrmMain::StartCountdown() {
  SetViewState(vsCountdown);
  Ex.CountdownLeft = 3;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  StartTimer(tiCountdown, 1000);
  Dirty.FullRedraw = true;
  Invalidate(Layout.ClientRegion);
}

void TfrmMain::tmrCountdownTimer() {
  if (ViewState != vsCountdown) {
    StopTimer(tiCountdown);
    return;
  }
  --Ex.CountdownLeft;
  Ex.CountdownLine = CountdownLine(Ex.CountdownLeft);
  if (Ex.CountdownLeft <= 0) {
    // The state changes first because StartExercise may fail and go back to vsReady, which a later
    // change would overwrite.
    SetViewState(vsTextArriving);
    StartExercise();
    StopTimer(tiCountdown);
    Motion.FadeLevel = 5;
    Invalidate(Layout.ClientRegion);
  }
  Invalidate(Layout.CountdownRegion);
}

void TfrmMain::StartExercise() {
  std::optional<std::string> text = GenerateExerciseText(Mode, Corpora, [this](int n) { return Random(n); });
  if (!text) {
    // Back to the ready screen before the message, so that no timer of the exercise runs
    // while it is open.
    StopTimer(tiCountdown);
    StopTimer(tiTick);
    SetViewState(vsReady);
    EnterFrame = 1;
    EnterStep = 1;
    Dirty.FullRedraw = true;
    Invalidate(Layout.ClientRegion);
    static const char* const corpusFiles[] = {"data/txt/syllables.txt", "data/txt/words.txt",
                                              "data/txt/texts.txt"};
    ErrorMessage(std::string("Не удалось составить текст упражнения: в файле ") + corpusFiles[std::min<int>(Mode, emSentences)] +
                 " нет строк, из которых можно составить текст.");
    return;
  }
  StartExerciseState(Ex, std::move(*text));
  Motion.LineDeceleration = 1.0;
  // The speed that a constant braking a brings to zero over a distance s is sqrt(2 * a * s). At a
  // client width of 1024, s is 724 and the start speed sqrt(1448), about 38. A client narrower
  // than TypingPoint gives 0 rather than the root of a negative number.
  Motion.LineVelocity = std::sqrt(std::max(0.0, (ClientWidth() - TypingPoint) * 2 * Motion.LineDeceleration));
  Motion.LineX = ClientWidth();
}

void TfrmMain::tmrTickTimer() {
  TickSecond(Ex);
  Dirty.SpeedDirty = true;
  Invalidate(Layout.SpeedLineRegion);
}

void TfrmMain::TypingKeyDown(TVirtualKey key, const TShiftState& shift) {
  if (ViewState == vsTyping && key == VkF2) {
    Options.Lighting = !Options.Lighting;
    Dirty.TextLineDirty = true;
    Invalidate(Layout.TextLineRegion);
    return;
  }
  if (ViewState == vsTyping && key == VkF3) {
    Options.ShowKeyboard = !Options.ShowKeyboard;
    // Typing does not update Keys while the keyboard is hidden, so the next key is lit afresh:
    // with Position 5 and CorrectInWord 2 it is character 7.
    if (Options.ShowKeyboard) LightNextKey(Ex.Position + Ex.CorrectInWord);
    Dirty.KeyboardDirty = true;
    Invalidate(Layout.KeyboardRegion);
    return;
  }

  TKeyLighting* keys = Options.ShowKeyboard ? &Keys : nullptr;
  char c = TranslateKey(key, shift);
  bool accepted = c != 0 && InGlyphAlphabet(c);
  TKeyOutcome out;
  if (accepted)
    out = TypeCharacter(Ex, c, keys);
  else if (key == VkBack)
    out = TypeBackspace(Ex, keys);
  if (!out.Changed) return;

  Dirty.TypedLineDirty = true;
  Invalidate(Layout.TypedLineRegion);
  if (Options.Lighting && !Dirty.TextLineDirty) {
    Dirty.TextLineDirty = true;
    Invalidate(Layout.TextLineRegion);
  }
  if (accepted && ViewState == vsTextArriving) {
    Dirty.SpeedDirty = true;
    Invalidate(Layout.SpeedLineRegion);
  }
  if (out.Lighting.Dirty) Dirty.KeyLightDirty = true;
  for (int k : out.Lighting.Keys) InvalidateKey(k);
  // The seconds start with the first accepted character, even while the line is still arriving.
  // This has to come before the finish below: FinishExercise stops tiTick, and a start after it
  // would leave the timer running.
  if (accepted && !TimerRunning(tiTick)) StartTimer(tiTick, 1000);

  if (out.WordCompleted) {
    // The braking distance grows by the word's width, so the line stops one word further on.
    PushLine(Motion, GlyphTextWidth(gsBlue, out.CompletedWord));
    if (out.Finished) {
      SetViewState(vsTextLeaving);
      FinishExercise();
      Dirty.KeyboardDirty = true;
      Invalidate(Layout.KeyboardRegion);
    }
    StartTimer(tiAnimation, 12);
  }
  if (out.ErrorCounted) {
    Dirty.ErrorsDirty = true;
    Invalidate(Layout.ErrorsLineRegion);
  }
}

void TfrmMain::FinishExercise() {
  StopTimer(tiTick);
  FinishExerciseStats(Ex, Stats);
  EnterFrame = 1;
  EnterStep = 1;
}

void TfrmMain::LightNextKey(int index) {
  TLightingChange change;
  ::LightNextKey(Keys, Ex.ExerciseText, index, change);
  Dirty.KeyLightDirty = true;
  for (int k : change.Keys) InvalidateKey(k);
}

void TfrmMain::InvalidateKey(int position) {
  int key = BaseKey(position);
  // Positions that map outside 1..60 are skipped, which also keeps the index into KeyRects in
  // range.
  if (key < 1 || key > 60) return;
  const TKeyRect& r = Skin.KeyRects[key];
  int left = Layout.KeyboardRegion.Left + r.X;
  int top = Layout.KeyboardRegion.Top + r.Y;
  Invalidate({left, top, left + r.Width, top + r.Height});
}
