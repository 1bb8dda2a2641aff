// One exercise on the headless window, from the ready screen to the result and back, checked
// by the pixels that the learner sees.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "tests/support/FixtureTree.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkBack = 0x08, VkThree = 0x33;

struct TExerciseRun {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TfrmMain* F = nullptr;

  explicit TExerciseRun(const TFixtureSkinLook& look) {
    WriteDefaultTree(Tree, look);
    const std::string sentence = "Мама, мыла раму.";
    Tree.WriteCorpus("texts.txt", {sentence, sentence});
    Tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nстандартная\r\nТест\r\n"));
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
    F = P->Form.get();
    // A learner who has seen where the hands go: Enter in lessons starts the countdown.
    F->UserRecordsForTest().Options.HandsShown = true;
  }

  uint32_t Pixel(int x, int y) const { return P->Platform.Pixel(x, y); }

  // The colour shown inside key t (a place on the keyboard, 1..60).
  uint32_t KeyPixel(int t) const {
    const TKeyRect& r = F->Skin().KeyRects[t];
    return Pixel(F->Layout().KeyboardRegion.Left + r.X + r.Width / 2,
                 F->Layout().KeyboardRegion.Top + r.Y + r.Height / 2);
  }

  // Sentences chosen, the countdown over and the line arrived.
  void StartTyping() {
    P->Key(VkThree);
    P->Key(VkEnter);
    P->Platform.Advance(3000);
    RunUntil(vsTyping);
  }

  void RunUntil(uint8_t state, int limitMs = 10000) {
    for (int t = 0; t < limitMs && F->ViewState() != state; t += 12) P->Platform.Advance(12);
  }

  // The screen a full repaint draws, pixel for pixel, against what the partial paints left.
  int DiffersFromFullRepaint() { return ::DiffersFromFullRepaint(*P); }
};

TEST(TypingScreen, WholeExerciseFromReadyToResult) {
  TFixtureSkinLook look;
  look.GlyphWidth = 30;
  TExerciseRun run(look);
  TfrmMain& f = *run.F;
  f.UserRecordsForTest().Options.FingerZones = false;  // the keys in the skin's own colours
  ASSERT_EQ(f.ViewState(), vsReady);
  run.P->Key(VkThree);
  run.P->Key(VkEnter);
  ASSERT_EQ(f.ViewState(), vsCountdown);
  run.P->Platform.Advance(3000);
  ASSERT_EQ(f.ViewState(), vsTextArriving);
  ASSERT_EQ(f.Exercise().ExerciseText, Ru("Мама, мыла раму."));

  run.RunUntil(vsTyping);
  ASSERT_EQ(f.ViewState(), vsTyping);
  const int textTop = f.Layout().TextLineRegion.Top;
  const int typedTop = f.Layout().TypedLineRegion.Top;
  EXPECT_NEAR(f.ExerciseScreen().LineMotion().LineX, 300, 1);
  EXPECT_EQ(run.Pixel(f.ExerciseScreen().LineMotion().LineX + 5, textTop + 2), kFixtureBlue);
  // "М": its key and the right-hand shift are lit, the rest of the keyboard is not.
  const int m = KeyTablePosition(Ru("м")[0]);
  EXPECT_EQ(run.KeyPixel(m), kFixtureKeyLit);
  EXPECT_EQ(run.KeyPixel(RightShiftKey), kFixtureKeyLit);
  EXPECT_EQ(run.KeyPixel(LeftShiftKey), kFixtureKeyNormal);
  EXPECT_EQ(run.KeyPixel(1), kFixtureKeyNormal);

  // "," is a shifted symbol: its picture stands on the key of "." with a shift lit.
  run.P->Type("Мама");
  EXPECT_EQ(run.KeyPixel(m), kFixtureKeyNormal);
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().NextKeyIndex, 74);
  EXPECT_EQ(run.KeyPixel(52), kFixtureKeyLit);
  EXPECT_TRUE(f.ExerciseScreen().KeyLighting().ShiftNeeded);
  EXPECT_EQ(run.KeyPixel(f.ExerciseScreen().KeyLighting().ShiftKeyIndex), kFixtureKeyLit);
  EXPECT_EQ(run.Pixel(305, typedTop + 2), kFixtureGreen);

  // After the first word the line rests with the next character at the typing point.
  run.P->Type(", ");
  run.P->Platform.Advance(3000);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, 300 - 6 * 30);
  EXPECT_EQ(run.Pixel(305, textTop + 2), kFixtureBlue);  // "м", still to type
  EXPECT_NE(run.Pixel(290, textTop + 2), kFixtureBlue);  // done, and fading under the mask

  // A mistake: the typed line turns red, and so does the text under the wrong input.
  run.P->Type("мыла ");
  run.P->Platform.Advance(3000);
  ASSERT_EQ(f.ExerciseScreen().LineMotion().LineX, 300 - 11 * 30);
  run.P->Type("п");
  EXPECT_TRUE(f.Exercise().ErrorPending);
  EXPECT_EQ(f.Exercise().ErrorCount, 1);
  EXPECT_EQ(run.Pixel(305, typedTop + 2), kFixtureRed);
  EXPECT_EQ(run.Pixel(305, textTop + 2), kFixtureRed);
  EXPECT_EQ(run.Pixel(340, textTop + 2), kFixtureBlue);
  // The done words reach the window's left edge, but the mask covers them there.
  EXPECT_NE(run.Pixel(75, textTop + 2), kFixtureGreen);
  // The partial paints left exactly what a full repaint shows.
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);

  run.P->Key(VkBack);
  EXPECT_FALSE(f.Exercise().ErrorPending);
  EXPECT_NE(run.Pixel(305, typedTop + 2), kFixtureRed);
  run.P->Type("раму.");
  EXPECT_EQ(f.ViewState(), vsTextLeaving);
  run.P->Platform.Advance(12);
  // Leaving with the typed part highlighted: the whole line is green.
  const int charX =
      static_cast<int>(RoundHalfEven(f.ExerciseScreen().LineMotion().LineX)) + 13 * 30 + 5;
  ASSERT_GT(charX, 300);
  EXPECT_EQ(run.Pixel(charX, textTop + 2), kFixtureGreen);

  run.RunUntil(vsFadeOut);
  ASSERT_EQ(f.ViewState(), vsFadeOut);  // no background picture: the result fades in
  const uint8_t result = f.Exercise().NewRecord ? vsRecordResult : vsResult;
  run.RunUntil(result);
  ASSERT_EQ(f.ViewState(), result);
  run.P->Platform.Advance(12);
  const int cw = f.ClientWidth();
  const int speedX = (cw - f.Painter().GlyphTextWidth(gsGreen, f.Exercise().SpeedLine)) / 2;
  const int errorsX = (cw - f.Painter().GlyphTextWidth(gsRed, f.Exercise().ErrorsLine)) / 2;
  EXPECT_EQ(run.Pixel(speedX + 2, f.Layout().SpeedLineRegion.Top + 2), kFixtureGreen);
  EXPECT_EQ(run.Pixel(errorsX + 2, f.Layout().ErrorsLineRegion.Top + 2), kFixtureRed);
  EXPECT_NE(run.Pixel(speedX - 3, f.Layout().SpeedLineRegion.Top + 2), kFixtureGreen);

  run.P->Key(VkEnter);
  EXPECT_EQ(f.ViewState(), vsReady);
  EXPECT_EQ(f.Stats().ExerciseCount, 1);
}

// The help line reads "F2 - Вкл/Выкл Подсветку", "F3 - Вкл/Выкл Клавиатуру" centred, "F4 - Вкл/Выкл
// Зоны пальцев": the first ends 20 pixels left of the centred second, so where its ink begins
// tells which words were drawn.
TEST(TypingScreen, HelpLineNamesTheHighlighting) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  run.P->Key(VkEnter);
  run.P->Platform.Advance(3000);
  run.RunUntil(vsTyping);
  ASSERT_EQ(f.ViewState(), vsTyping);
  const TRect help = f.Layout().HelpLineRegion;
  const TSkinOptions& o = f.Skin().SkinOptions;
  const TFontFace font{o.HelpFontName, o.HelpFontSize};
  const T1251String f2 = Ru("F2 - Вкл/Выкл Подсветку"), f3 = Ru("F3 - Вкл/Выкл Клавиатуру");
  const double x =
      (f.ClientWidth() - MeasureText(font, f3).Width) / 2.0 - MeasureText(font, f2).Width - 20;
  const double y = help.Bottom - MeasureText(font, Ru("FН")).Height - 5;
  TBitmap expected = TBitmap::Create(f.ClientWidth(), f.ClientHeight(), true);
  {
    TCanvas c(expected);
    c.DrawText(font, 0xFFFFFFFFu, x, y, f2);
  }
  auto firstInk = [&](auto inked) {
    // From a quarter of the width on: the sound's state stands at the left edge.
    for (int cx = f.ClientWidth() / 4; cx < f.ClientWidth() / 2; ++cx)
      for (int cy = help.Top; cy < help.Bottom; ++cy)
        if (inked(cx, cy)) return cx;
    return -1;
  };
  const int want =
      firstInk([&](int cx, int cy) { return (expected.GetPixel(cx, cy) >> 24) > 0x40; });
  const int shown = firstInk([&](int cx, int cy) { return run.Pixel(cx, cy) != run.Pixel(0, cy); });
  ASSERT_GT(want, 0);
  EXPECT_NEAR(shown, want, 2);
}

}  // namespace

// Help while typing: Backspace lights while an error waits for it, Caps Lock while it is on,
// and both go back to normal, with the screen as a whole repaint would draw it.
TEST(TypingScreen, BackspaceAndCapsLockLightWhenTheyMatter) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  f.UserRecordsForTest().Options.FingerZones = false;  // the keys in the skin's own colours
  run.StartTyping();
  ASSERT_EQ(f.ViewState(), vsTyping);
  const int back = KeyTablePosition('\b'), caps = KeyTablePosition('\x14');
  EXPECT_EQ(run.KeyPixel(back), kFixtureKeyNormal);

  run.P->Type("Мж");  // "ж" in place of "а"
  ASSERT_TRUE(f.Exercise().ErrorPending);
  EXPECT_EQ(run.KeyPixel(back), kFixtureKeyLit);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
  run.P->Key(VkBack);
  EXPECT_EQ(run.KeyPixel(back), kFixtureKeyNormal);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);

  const TRect help = f.Layout().HelpLineRegion;
  auto helpRight = [&] {  // whether anything is drawn on the right eighth of the help line
    for (int y = help.Top; y < help.Bottom; ++y)
      for (int x = help.Right - help.Width() / 8; x < help.Right; ++x)
        if (run.Pixel(x, y) != run.Pixel(help.Right - 1, help.Top)) return true;
    return false;
  };
  EXPECT_FALSE(helpRight());
  run.P->Platform.CapsLock = true;
  f.LockKeysChanged();
  run.P->Platform.PaintPending();
  EXPECT_EQ(run.KeyPixel(caps), kFixtureKeyLit);
  EXPECT_TRUE(helpRight());  // "Caps Lock включён"
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
  run.P->Platform.CapsLock = false;
  f.LockKeysChanged();
  run.P->Platform.PaintPending();
  EXPECT_EQ(run.KeyPixel(caps), kFixtureKeyNormal);
  EXPECT_FALSE(helpRight());
}

// The moving line, a keystroke and a fireworks step each repaint a small part of the window,
// and what they leave is still what a full repaint shows.
TEST(TypingScreen, StepsRedrawOnlyWhatMoves) {
  TFixtureSkinLook look;
  look.WithBackground = true;
  TExerciseRun run(look);
  TfrmMain& f = *run.F;
  THeadlessPlatform& window = run.P->Platform;
  const int64_t whole = int64_t{f.ClientWidth()} * f.ClientHeight();
  auto painted = [&] {
    int64_t area = 0;
    for (const TRect& r : window.LastPaintPieces()) area += int64_t{r.Width()} * r.Height();
    return area;
  };
  run.StartTyping();
  ASSERT_EQ(f.ViewState(), vsTyping);
  // The errors line first shows with the first error; a full repaint shows it at once.
  run.DiffersFromFullRepaint();
  run.P->Type("Мам");
  EXPECT_LT(painted(), whole / 10);
  run.P->Type("а, ");
  for (int tick = 0; tick < 5; ++tick) {
    window.Advance(12);
    EXPECT_LT(painted(), whole / 10) << tick;
  }
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);  // with the line still on its way
  run.P->Type("мыла ");
  window.Advance(3000);
  run.P->Type("раму.");
  run.RunUntil(vsRecordResult);
  ASSERT_EQ(f.ViewState(), vsRecordResult);  // a new user's first exercise is a record
  int sparkSteps = 0;
  for (int tick = 0; tick < 80; ++tick) {
    window.Advance(12);
    bool shown = false;
    for (const TFirework& fw : f.ExerciseScreen().FireworksShown()) shown = shown || fw.Age >= 0;
    if (!shown) continue;
    ++sparkSteps;
    EXPECT_LT(painted(), whole / 2) << tick;
  }
  EXPECT_GT(sparkSteps, 20);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
}

// The result names the keys that failed most; a clean exercise names none.
TEST(TypingScreen, ResultNamesTheKeysThatFailedMost) {
  for (bool withErrors : {false, true}) {
    TExerciseRun run(TFixtureSkinLook{});
    TfrmMain& f = *run.F;
    run.StartTyping();
    if (withErrors) {
      run.P->Type("ж");
      run.P->Key(VkBack);
      run.P->Type("Мама, мыла ");
      run.P->Type("ж");
      run.P->Key(VkBack);
      run.P->Type("ж");
      run.P->Key(VkBack);
      run.P->Type("раму.");
    } else {
      run.P->Type("Мама, мыла раму.");
    }
    run.RunUntil(vsRecordResult);
    ASSERT_EQ(f.ViewState(), vsRecordResult);
    EXPECT_EQ(f.ExerciseScreen().FailedKeys(),
              withErrors ? Ru("Чаще всего ошибки: р (2), М (1)") : T1251String());
    const TRect line = f.Layout().FailedKeysRegion;
    EXPECT_GE(line.Top, f.Layout().EnterRegion.Bottom);  // below what the result showed before
    bool drawn = false;
    const int x = f.ClientWidth() / 2;
    for (int y = line.Top; y < line.Bottom && !drawn; ++y)
      drawn = run.Pixel(x - 40, y) == kFixtureBlue;
    EXPECT_EQ(drawn, withErrors);
  }
}

// The zones tint every key but the lit one, name the finger for the next key between the
// lines, and F4 takes both away; each partial paint leaves what a whole repaint draws.
TEST(TypingScreen, FingerZonesTintTheKeysAndNameTheFinger) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  ASSERT_TRUE(f.Options().FingerZones);  // a new user has them
  run.StartTyping();
  ASSERT_EQ(f.ViewState(), vsTyping);
  const int m = KeyTablePosition(Ru("м")[0]), a = KeyTablePosition(Ru("а")[0]);
  const int rightShift = RightShiftKey;
  EXPECT_EQ(run.KeyPixel(m), kFixtureKeyLit);  // "М" comes first: its key and the right Shift
  EXPECT_EQ(run.KeyPixel(rightShift), kFixtureKeyLit);
  EXPECT_NE(run.KeyPixel(a), kFixtureKeyNormal);
  EXPECT_NE(run.KeyPixel(a), kFixtureKeyLit);
  // Keys of different fingers differ, keys of one finger agree.
  EXPECT_NE(run.KeyPixel(a), run.KeyPixel(KeyTablePosition(Ru("о")[0])));
  EXPECT_EQ(run.KeyPixel(a), run.KeyPixel(KeyTablePosition(Ru("п")[0])));

  const TRect hint = {0, f.Layout().TextLineRegion.Bottom, f.ClientWidth(),
                      f.Layout().TypedLineRegion.Top};
  auto inkInHint = [&] {
    int ink = 0;
    const uint32_t background = run.Pixel(0, hint.Top);
    for (int y = hint.Top; y < hint.Bottom; ++y)
      for (int x = 0; x < hint.Right; ++x) ink += run.Pixel(x, y) != background;
    return ink;
  };
  const int firstHint = inkInHint();
  EXPECT_GT(firstHint, 0);
  run.P->Type("Ма");
  EXPECT_EQ(run.KeyPixel(a), run.KeyPixel(KeyTablePosition(Ru("п")[0])));  // unlit, tinted again
  EXPECT_GT(inkInHint(), 0);
  // The errors line is first drawn with an error, so the whole repaint is compared after one.
  run.P->Type("ж");  // an error: the hint names Backspace's finger
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
  run.P->Key(VkBack);

  run.P->Key(vk::F4);
  EXPECT_FALSE(f.Options().FingerZones);
  run.P->Platform.PaintPending();
  EXPECT_EQ(run.KeyPixel(a), kFixtureKeyNormal);
  EXPECT_EQ(inkInHint(), 0);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
  run.P->Key(vk::F4);
  run.P->Platform.PaintPending();
  EXPECT_TRUE(f.Options().FingerZones);
  EXPECT_GT(inkInHint(), 0);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
}

// The bands and the lit keys are held while an exercise is typed, and only then; of the two
// keyboards at rest only the one shown is held, and F4 swaps them without reading the keys.
TEST(TypingScreen, TheTypingsPicturesAreHeldOnlyWhileItLasts) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  const TTypingPictures& pictures = f.ExerciseScreen().TypingPictures();
  const TKeyboardPictures& keyboards = pictures.Keyboards();
  const auto bandsHeld = [&] {
    return !pictures.BlueBand().Empty() || !pictures.RedBand().Empty() ||
           !pictures.GreenBand().Empty() || !pictures.StopLine().Empty();
  };
  ASSERT_EQ(f.ViewState(), vsReady);
  EXPECT_FALSE(bandsHeld());
  EXPECT_FALSE(keyboards.LitHeld());
  EXPECT_FALSE(keyboards.RestingHeld(true) || keyboards.RestingHeld(false));

  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "left with Esc" : "typed to the end");
    run.StartTyping();
    ASSERT_EQ(f.ViewState(), vsTyping);
    EXPECT_TRUE(!pictures.BlueBand().Empty() && !pictures.GreenBand().Empty());
    EXPECT_TRUE(keyboards.LitHeld());
    EXPECT_TRUE(keyboards.RestingHeld(true));
    EXPECT_FALSE(keyboards.RestingHeld(false));
    // The plain keys were read when the exercise started: F4 does not read them again.
    const int a = KeyTablePosition(Ru("а")[0]);
    if (!escape)
      std::filesystem::remove(f.HostForTest().SkinFolderPath("стандартная") + "keyboard/normal/" +
                              std::to_string(a) + ".png");
    run.P->Key(vk::F4);
    run.P->Platform.PaintPending();
    if (!escape) {
      EXPECT_EQ(run.KeyPixel(a), kFixtureKeyNormal);
    }
    EXPECT_TRUE(keyboards.RestingHeld(false));
    EXPECT_FALSE(keyboards.RestingHeld(true));
    run.P->Key(vk::F4);
    run.P->Platform.PaintPending();
    EXPECT_TRUE(keyboards.RestingHeld(true));
    if (escape) {
      run.P->Key(0x1B);
    } else {
      run.P->Type("Мама, мыла раму.");
      run.RunUntil(f.Exercise().NewRecord ? vsRecordResult : vsResult);
      ASSERT_TRUE(f.ViewState() == vsResult || f.ViewState() == vsRecordResult);
      run.P->Platform.Advance(12);
      EXPECT_FALSE(bandsHeld());
      EXPECT_FALSE(keyboards.LitHeld());
      run.P->Key(VkEnter);
    }
    ASSERT_EQ(f.ViewState(), vsReady);
    EXPECT_FALSE(bandsHeld());
    EXPECT_FALSE(keyboards.LitHeld());
    EXPECT_TRUE(keyboards.RestingHeld(true));
  }
}

// A new window size during the typing composes the exercise's pictures again before the
// paint: the bands, the lit key, the tinted keys and the finger's words show at once, without
// a keystroke; the finger's words are freed with the rest once the line has gone.
TEST(TypingScreen, ANewSizeComposesTheTypingsPicturesBeforeThePaint) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  ASSERT_TRUE(f.Options().FingerZones);
  run.StartTyping();
  ASSERT_EQ(f.ViewState(), vsTyping);
  const TTypingPictures& pictures = f.ExerciseScreen().TypingPictures();
  ASSERT_FALSE(pictures.FingerHint(Ru("М")[0]).Empty());

  run.P->Platform.SetClientSize(1600, 1000);
  ASSERT_TRUE(run.P->Platform.Tick(tiResize));
  run.P->Platform.PaintPending();
  ASSERT_EQ(f.ClientWidth(), 1600);
  EXPECT_EQ(pictures.BlueBand().Width(), 1600);
  const TRect place = f.Skin().FingerHintPlace;
  ASSERT_GT(place.Width(), 0);
  EXPECT_EQ(pictures.FingerHint(Ru("М")[0]).Width(), place.Width());
  int ink = 0;
  for (int y = place.Top; y < place.Bottom; ++y)
    for (int x = place.Left; x < place.Right; ++x)
      ink += run.Pixel(x, y) != f.Skin().FingerHintBlank.GetPixel(x - place.Left, y - place.Top);
  EXPECT_GT(ink, 0);
  EXPECT_EQ(run.KeyPixel(KeyTablePosition(Ru("м")[0])), kFixtureKeyLit);
  EXPECT_NE(run.KeyPixel(KeyTablePosition(Ru("а")[0])), kFixtureKeyNormal);  // tinted
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);

  run.P->Type("Мама, мыла раму.");
  run.RunUntil(f.Exercise().NewRecord ? vsRecordResult : vsResult);
  EXPECT_FALSE(pictures.Held());
  EXPECT_TRUE(pictures.FingerHint(Ru("М")[0]).Empty());
}

// In lessons the refused key is marked on the keyboard beside the wanted one until the next
// accepted key, and the typed line stays as it was.
TEST(TypingScreen, ARefusedKeyIsMarkedBesideTheWantedOne) {
  TExerciseRun run(TFixtureSkinLook{});
  TfrmMain& f = *run.F;
  f.UserRecordsForTest().Options.FingerZones = false;
  ASSERT_EQ(f.Mode(), emLessons);
  run.P->Key(VkEnter);
  run.P->Platform.Advance(3000);
  run.RunUntil(vsTyping);
  ASSERT_EQ(f.ViewState(), vsTyping);
  const char wanted = f.Exercise().ExerciseText[0];
  const char wrong = wanted == Ru("ж")[0] ? Ru("э")[0] : Ru("ж")[0];
  const int wrongKey = KeyTablePosition(wrong);
  EXPECT_EQ(run.KeyPixel(wrongKey), kFixtureKeyNormal);
  run.P->Type(Cp1251ToUtf8(T1251String(1, wrong)));
  EXPECT_EQ(f.Exercise().TypedText, "");
  const uint32_t marked = run.KeyPixel(wrongKey);
  EXPECT_NE(marked, kFixtureKeyNormal);
  EXPECT_GT((marked >> 16) & 0xFF, (marked >> 8) & 0xFF);  // redder than it was
  EXPECT_EQ(run.KeyPixel(KeyTablePosition(LowerChar1251(wanted))), kFixtureKeyLit);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
  run.P->Type(Cp1251ToUtf8(T1251String(1, wanted)));
  EXPECT_EQ(run.KeyPixel(wrongKey), kFixtureKeyNormal);
  EXPECT_EQ(run.DiffersFromFullRepaint(), 0);
}
