// One exercise through the main window: countdown, typing keys, finish, and bad corpora.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "exercise/Typing.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkF2 = 0x71, VkF3 = 0x72;

void WriteOneUser(TFixtureTree& tree) {
  std::string config;
  for (const char* l : {"1", "1", "стандартная", "Анна"}) config += RuBytes(l) + "\r\n";
  tree.WriteBytes("data/config.dat", config);
}

// Started for the one user, on the ready screen, sentences chosen.
struct TReadyProgram {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  explicit TReadyProgram(const std::vector<std::string>& textsUtf8 = {"Мама мыла раму.", "Никогда"},
                         const TFixtureSkinLook& look = {}) {
    WriteDefaultTree(Tree, look);
    Tree.WriteCorpus("texts.txt", textsUtf8);
    WriteOneUser(Tree);
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
    P->Form->UserRecordsForTest().Mode = emSentences;
  }
  void CountDown() {
    P->Key(VkEnter);
    for (int i = 0; i < 3; ++i) P->Platform.Tick(tiCountdown);
  }
};

}  // namespace

TEST(ExerciseFlow, CountdownStartsTheExercise) {
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  ASSERT_EQ(f.ViewState(), vsReady);
  r.P->Key(VkEnter);
  EXPECT_EQ(f.ViewState(), vsCountdown);
  EXPECT_EQ(f.Exercise().CountdownLine, Ru("До начала: 3 сек."));
  r.P->Platform.Tick(tiCountdown);
  r.P->Platform.Tick(tiCountdown);
  EXPECT_EQ(f.Exercise().CountdownLine, Ru("До начала: 1 сек."));
  r.P->Platform.Tick(tiCountdown);
  EXPECT_EQ(f.ViewState(), vsTextArriving);
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiCountdown));
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiTick));
  EXPECT_EQ(f.Exercise().ExerciseText, Ru("Мама мыла раму."));
  EXPECT_EQ(f.Exercise().CurrentWord, Ru("Мама "));
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, 1280);
  EXPECT_DOUBLE_EQ(f.ExerciseScreen().LineMotion().LineVelocity, std::sqrt(980.0 * 2));
}

TEST(ExerciseFlow, KeysWithoutACharacterChangeNothing) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  for (TVirtualKey key :
       {TVirtualKey{0x0D}, TVirtualKey{0x09}, TVirtualKey{0x25}, TVirtualKey{0x60},
        TVirtualKey{0xC0}, TVirtualKey{0xDC}, TVirtualKey{0x08}, VkF2, VkF3}) {
    r.P->Key(key);
    EXPECT_EQ(f.Exercise().TypedText, "") << key;
  }
  EXPECT_EQ(f.Exercise().ErrorCount, 0);
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiTick));
  // F2 and F3 wait until the line has arrived.
  EXPECT_TRUE(f.Options().Lighting);
  EXPECT_TRUE(f.Options().ShowKeyboard);
}

TEST(ExerciseFlow, FirstCharacterStartsTheSecondsAndWrongOnesCountOnce) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  r.P->Type("Мж");
  EXPECT_TRUE(r.P->Platform.TimerRunning(tiTick));
  EXPECT_EQ(f.Exercise().ErrorCount, 1);
  r.P->Type("ж");
  EXPECT_EQ(f.Exercise().ErrorCount, 1);
  EXPECT_EQ(f.Exercise().TypedText, Ru("Мжж"));
}

TEST(ExerciseFlow, TypingTheWholeTextFinishesWithinTheFirstSecond) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  r.P->Type("Мама мыла раму.");
  EXPECT_EQ(f.ViewState(), vsTextLeaving);
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiTick));
  EXPECT_EQ(f.Stats().ExerciseCount, 1);
  EXPECT_EQ(f.Stats().TotalSeconds, 1);
  EXPECT_EQ(f.Stats().RecordSpeed, 900);  // 15 characters in one second
  EXPECT_TRUE(f.Exercise().NewRecord);
  EXPECT_EQ(f.Exercise().SpeedLine, Ru("НОВЫЙ РЕКОРД: 900 зн/мин"));
  EXPECT_EQ(f.Stats().History[0].Seconds, 1);
  EXPECT_EQ(f.ExerciseScreen().EnterAnimation().Frame, 1);
}

TEST(ExerciseFlow, FunctionKeysToggleOnlyOnceTheLineHasArrived) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  r.P->Platform.Advance(2000);
  ASSERT_EQ(f.ViewState(), vsTyping);
  r.P->Key(VkF2);
  EXPECT_FALSE(f.Options().Lighting);
  r.P->Key(VkF3);
  EXPECT_FALSE(f.Options().ShowKeyboard);
  r.P->Key(VkF3);
  EXPECT_TRUE(f.Options().ShowKeyboard);
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().NextKeyIndex,
            46);  // М: the key of м with the right shift
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().ShiftKeyIndex, 53);
  EXPECT_EQ(f.Exercise().TypedText, "");
}

TEST(ExerciseFlow, TextWithNothingTypeableGoesBackToReadyWithAMessage) {
  TReadyProgram r({"hello", "«»", "never"});
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  EXPECT_EQ(f.ViewState(), vsReady);
  ASSERT_EQ(r.P->Platform.Messages.size(), 1u);
  EXPECT_NE(r.P->Platform.Messages[0].Text.find("texts.txt"), std::string::npos);
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiCountdown));
  EXPECT_FALSE(r.P->Platform.TimerRunning(tiTick));
  EXPECT_FALSE(r.P->Platform.Terminated);
}

TEST(ExerciseFlow, BadCorpusStopsTheStartWithFileAndLine) {
  struct Case {
    const char* Name;
    const char* File;
    std::vector<std::string> Lines;  // empty: file missing
    const char* Expected;            // UTF-8, part of the message
  } cases[] = {
      {"empty syllable", "syllables.txt", {"ма", "ро", "", "ту"}, "строка 3"},
      {"syllable ending in a sign", "syllables.txt", {"ма", "ро!", "ту"}, "строка 2"},
      {"empty words", "words.txt", {}, "words.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixtureTree tree;
    WriteDefaultTree(tree);
    if (c.Lines.empty())
      tree.WriteBytes(std::string("data/txt/") + c.File, "");
    else
      tree.WriteCorpus(c.File, c.Lines);
    TProgram p(tree);
    p.Start();
    EXPECT_TRUE(p.Platform.Terminated);
    ASSERT_EQ(p.Platform.Messages.size(), 1u);
    const std::string& text = p.Platform.Messages[0].Text;
    EXPECT_NE(text.find(c.File), std::string::npos) << text;
    EXPECT_NE(text.find(c.Expected), std::string::npos) << text;
  }
}

TEST(ExerciseFlow, MissingCorpusIsReported) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  std::filesystem::remove(tree.Root() / "data" / "txt" / "texts.txt");
  TProgram p(tree);
  p.Start();
  EXPECT_TRUE(p.Platform.Terminated);
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  EXPECT_NE(p.Platform.Messages[0].Text.find("texts.txt"), std::string::npos);
}

// A skin's packing may be any 32-bit number: glyphs packed tighter than their own width, or
// spread far apart, still give a line that arrives, follows the typing, leaves, and a result
// screen that Enter leaves.
TEST(ExerciseFlow, AnyTextPackingFinishesTheExercise) {
  for (const char* packing :
       {"0", "8", "9", "40", "2147483647", "-2147483648", "$80000000", "-1000", "-5000"}) {
    SCOPED_TRACE(packing);
    TFixtureSkinLook look;  // glyphs 8 pixels wide
    look.OptionsIni = std::string("[MAIN_OPTIONS]\nTextPacking=") + packing + "\n";
    TReadyProgram r({"Мама мыла раму.", "Никогда"}, look);
    r.CountDown();
    TfrmMain& f = *r.P->Form;
    r.P->Platform.Advance(1000);
    r.P->Type("Мама мыла раму.");
    ASSERT_EQ(f.ViewState(), vsTextLeaving);
    EXPECT_TRUE(std::isfinite(f.ExerciseScreen().LineMotion().LineVelocity));
    for (int t = 0; t < 60000 && f.ViewState() == vsTextLeaving; t += 12) r.P->Platform.Advance(12);
    EXPECT_NE(f.ViewState(), vsTextLeaving);
    r.P->Key(VkEnter);
    r.P->Platform.Advance(12);
    r.P->Key(VkEnter);
    EXPECT_EQ(f.ViewState(), vsReady);
    EXPECT_EQ(f.Stats().ExerciseCount, 1);
  }
}

// The motion timer keeps its count when a word is finished between two of its ticks; a
// restart there would hold the line back by a tick for every word typed.
TEST(ExerciseFlow, AWordBetweenTwoMotionTicksDoesNotPutTheNextOneOff) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  r.P->Platform.Advance(2000);
  ASSERT_EQ(f.ViewState(), vsTyping);
  r.P->Type("Мама ");
  ASSERT_TRUE(r.P->Platform.TimerRunning(tiAnimation));
  r.P->Platform.Advance(6);
  const double x = f.ExerciseScreen().LineMotion().LineX;
  r.P->Type("мыла ");
  r.P->Platform.Advance(6);
  EXPECT_LT(f.ExerciseScreen().LineMotion().LineX, x);
}

// Another window in front stops the exercise where it is: neither its seconds nor its line
// move until the window is back, and the stored time is the time on screen.
TEST(ExerciseFlow, TimeAwayFromTheWindowDoesNotCount) {
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  p.Advance(100);
  r.P->Type("М");
  p.Advance(100);
  ASSERT_EQ(f.ViewState(), vsTextArriving);
  const double x = f.ExerciseScreen().LineMotion().LineX;
  p.Deactivate();
  EXPECT_TRUE(p.Minimized);
  p.Advance(10000);
  EXPECT_EQ(f.ViewState(), vsTextArriving);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, x);
  EXPECT_EQ(f.Exercise().ElapsedSeconds, 0);
  p.Activate();
  p.Advance(899);
  EXPECT_EQ(f.Exercise().ElapsedSeconds, 0);
  EXPECT_LT(f.ExerciseScreen().LineMotion().LineX, x);
  p.Advance(1);
  EXPECT_EQ(f.Exercise().ElapsedSeconds, 1);

  // Away again while the line brakes after a word, then back: it ends where it would have.
  p.Advance(2000);
  ASSERT_EQ(f.ViewState(), vsTyping);
  r.P->Type("ама ");
  p.Advance(36);
  p.Deactivate();
  const double braking = f.ExerciseScreen().LineMotion().LineX;
  p.Advance(60000);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, braking);
  p.Activate();
  p.Advance(3000);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX,
            300 - f.Painter().GlyphTextWidth(gsBlue, Ru("Мама ")));

  r.P->Type("мыла раму.");
  EXPECT_EQ(f.Stats().TotalSeconds, 6);
  EXPECT_EQ(f.Stats().History[0].Seconds, 6);
}

TEST(ExerciseFlow, TheCountdownWaitsForTheWindow) {
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  r.P->Key(VkEnter);
  p.Advance(1500);
  p.Deactivate();
  p.Advance(10000);
  EXPECT_EQ(f.ViewState(), vsCountdown);
  EXPECT_EQ(f.Exercise().CountdownLine, Ru("До начала: 2 сек."));
  p.Activate();
  p.Advance(1499);
  EXPECT_EQ(f.ViewState(), vsCountdown);
  p.Advance(1);
  EXPECT_EQ(f.ViewState(), vsTextArriving);
}

// Screens without a clock are left as they were: the ready screen animates on its return.
TEST(ExerciseFlow, AwayFromTheReadyScreenChangesNothingButTheWindow) {
  TReadyProgram r;
  THeadlessPlatform& p = r.P->Platform;
  p.Deactivate();
  EXPECT_TRUE(p.Minimized);
  EXPECT_TRUE(p.TimerRunning(tiAnimation));
  p.Activate();
  EXPECT_TRUE(p.TimerRunning(tiAnimation));
  EXPECT_EQ(p.TimerInterval(tiAnimation), 16);
}

// In lessons a key that is not the one wanted is refused: one error each time, the typed line
// stays where it was, the keyboard marks the pressed key beside the wanted one, and the
// statistics and the record per key count the errors at the wanted character.
TEST(ExerciseFlow, LessonsRefuseAWrongKey) {
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  f.UserRecordsForTest().Mode = emLessons;
  f.UserRecordsForTest().Options.HandsShown = true;  // the lesson starts on Enter
  r.CountDown();
  r.P->Platform.Advance(2000);
  ASSERT_EQ(f.ViewState(), vsTyping);
  const T1251String text = f.Exercise().ExerciseText;
  ASSERT_FALSE(text.empty());
  const char wanted = text[0];
  const char wrong = wanted == Ru("ж")[0] ? Ru("э")[0] : Ru("ж")[0];
  const std::string wrongUtf8 = Cp1251ToUtf8(T1251String(1, wrong));
  const int wantedKey = f.ExerciseScreen().KeyLighting().NextKeyIndex;

  r.P->Type(wrongUtf8);
  EXPECT_EQ(f.Exercise().TypedText, "");
  EXPECT_FALSE(f.Exercise().ErrorPending);
  EXPECT_EQ(f.Exercise().ErrorCount, 1);
  EXPECT_EQ(f.Exercise().ErrorsLine, ErrorsLine(1, static_cast<int>(text.size())));
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().WrongKeyIndex, KeyTablePosition(wrong));
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().NextKeyIndex, wantedKey);
  EXPECT_TRUE(r.P->Platform.TimerRunning(tiTick));
  r.P->Type(wrongUtf8);
  EXPECT_EQ(f.Exercise().ErrorCount, 2);
  EXPECT_EQ(f.Exercise().TypedText, "");

  r.P->Type(Cp1251ToUtf8(text));
  ASSERT_EQ(f.ViewState(), vsTextLeaving);
  EXPECT_EQ(f.ExerciseScreen().KeyLighting().WrongKeyIndex, 0);
  EXPECT_EQ(f.Exercise().ErrorCount, 2);
  EXPECT_EQ(f.Stats().History[0].Errors,
            RoundHalfEven(2 * 100.0 / static_cast<double>(text.size()) * 100));
  EXPECT_EQ(f.KeyRecord()[wanted].Errors, 2);
  EXPECT_EQ(f.KeyRecord()[wrong].Errors, 0);
}

// A user created now begins in lessons; one whose statistics hold another mode keeps it.
TEST(ExerciseFlow, NewUsersBeginInLessonsAndOthersKeepTheirMode) {
  {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    WriteOneUser(tree);
    TProgram p(tree, {"1"});
    p.Start();
    EXPECT_EQ(p.Form->Mode(), emLessons);
  }
  TFixtureTree tree;
  WriteDefaultTree(tree);
  WriteOneUser(tree);
  {
    TProgram p(tree, {"1"});
    p.Start();
    p.Form->UserRecordsForTest().Mode = emWords;
    p.Form->FormClose();
  }
  TProgram p(tree, {"1"});
  p.Start();
  EXPECT_EQ(p.Form->Mode(), emWords);
}

// The learner's pause (Pause or F6) holds everything the exercise measures: the seconds, the
// line and the time between keys, and no key but its own lets it go on.
TEST(ExerciseFlow, ThePauseKeyHoldsTheExerciseAndItsTimeCountsNowhere) {
  constexpr TVirtualKey VkPause = 0x13, VkF6 = 0x75, VkSpace = 0x20;
  TReadyProgram r;
  r.CountDown();
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  p.Advance(100);
  r.P->Type("М");
  p.Advance(400);
  const double x = f.ExerciseScreen().LineMotion().LineX;
  const int cx = f.ClientWidth() / 2, cy = f.Layout().TextLineRegion.Top + 2;
  p.PaintPending();
  const uint32_t before = p.Pixel(cx, cy);

  for (TVirtualKey pauseKey : {VkPause, VkF6}) {
    r.P->Key(pauseKey);
    EXPECT_TRUE(f.ExerciseScreen().Paused());
    p.PaintPending();
    EXPECT_NE(p.Pixel(cx, cy), before) << "the screen is greyed";
    p.Advance(20000);
    // Neither a character, another key nor the window going away and back lets it go on.
    r.P->Type("а");
    r.P->Key(VkSpace);
    p.Deactivate();
    p.Activate();
    p.Advance(20000);
    EXPECT_TRUE(f.ExerciseScreen().Paused());
    EXPECT_EQ(f.Exercise().TypedText, Ru("М"));
    EXPECT_EQ(f.Exercise().ElapsedSeconds, 0);
    EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, x);
    r.P->Key(pauseKey);
    EXPECT_FALSE(f.ExerciseScreen().Paused());
    p.PaintPending();
    EXPECT_EQ(p.Pixel(cx, cy), before);
  }
  // The second had 600 ms left when the first pause began.
  p.Advance(599);
  EXPECT_EQ(f.Exercise().ElapsedSeconds, 0);
  p.Advance(1);
  EXPECT_EQ(f.Exercise().ElapsedSeconds, 1);
  p.Advance(1500);
  r.P->Type("ама мыла раму.");
  ASSERT_EQ(f.Stats().History.size(), 1u);
  EXPECT_EQ(f.Stats().History[0].Seconds, 2);
  EXPECT_EQ(f.Stats().TotalSeconds, 2);
  EXPECT_EQ(f.Days().Days.at(p.Date).Seconds, 2);
  // The first "а" came 2500 ms of exercise after "М", not 80 seconds later.
  const TKeyStats& a = f.KeyRecord()[Ru("а")[0]];
  ASSERT_FALSE(a.Recent.empty());
  EXPECT_EQ(a.Recent.front().Ms, 2500);
}

TEST(ExerciseFlow, ThePauseKeyHoldsTheCountdownAndEscStillLeaves) {
  constexpr TVirtualKey VkF6 = 0x75;
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  r.P->Key(VkEnter);
  p.Advance(1500);
  r.P->Key(VkF6);
  p.Advance(30000);
  EXPECT_EQ(f.Exercise().CountdownLine, Ru("До начала: 2 сек."));
  r.P->Key(VkF6);
  p.Advance(1499);
  EXPECT_EQ(f.ViewState(), vsCountdown);
  p.Advance(1);
  EXPECT_EQ(f.ViewState(), vsTextArriving);

  // Esc during a pause goes back to the ready screen; the next exercise runs as ever.
  r.P->Key(VkF6);
  r.P->Key(0x1B);
  EXPECT_EQ(f.ViewState(), vsReady);
  EXPECT_FALSE(f.ExerciseScreen().Paused());
  r.P->Key(VkEnter);
  p.Advance(3000);
  EXPECT_EQ(f.ViewState(), vsTextArriving);
  EXPECT_EQ(f.Stats().ExerciseCount, 0);
}

// The day is the date on which an exercise ends; a clock set back a day writes that earlier
// day into its place, and the file read at the next start holds both.
TEST(ExerciseFlow, AnExerciseCountsOnTheDayItEndsAndTheDaysAreSavedWithTheUser) {
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  p.Date = 20261231;
  r.CountDown();
  p.Advance(100);
  r.P->Type("Мама ");
  p.Date = 20270101;
  p.Advance(2000);
  r.P->Type("мыла раму.");
  ASSERT_EQ(f.Days().Days.size(), 1u);
  const TDayStats& newYear = f.Days().Days.at(20270101);
  EXPECT_EQ(newYear.Exercises, 1);
  EXPECT_EQ(newYear.Seconds, f.Stats().TotalSeconds);
  EXPECT_EQ(newYear.Chars, 15);

  p.Date = 20261230;
  p.Advance(10000);
  r.P->Key(VkEnter);  // from the result to the ready screen
  ASSERT_EQ(f.ViewState(), vsReady);
  r.CountDown();
  r.P->Type("Мама мыла раму.");
  ASSERT_EQ(f.Days().Days.size(), 2u);
  EXPECT_EQ(f.Days().Days.begin()->first, 20261230);

  p.Advance(10000);
  r.P->Key(VkEnter);
  r.P->Key(0x1B);  // closes the run started for this user, writing its files
  EXPECT_EQ(r.Tree.ReadBytes("data/days1.dat").substr(0, 23), "vesko-days 1\r\n20261230 ");
  TProgram again(r.Tree, {"1"});
  again.Start();
  EXPECT_EQ(again.Form->Days(), f.Days());
  EXPECT_TRUE(again.Platform.Messages.empty());
}

// Sounds go through the platform: events by default, every correct key too at the second
// level, nothing when off. F5 steps through the levels on the typing screen.
TEST(ExerciseFlow, SoundsFollowTheLevelThatF5Chooses) {
  constexpr TVirtualKey VkF5 = 0x74;
  using E = TSoundEvent;
  TReadyProgram r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  EXPECT_EQ(f.Options().Sound, slEvents);  // a user without the key in the options
  r.CountDown();
  r.P->Type("Мп");  // a divergence at the second letter
  r.P->Key(0x08);
  r.P->Type("ам");
  EXPECT_EQ(p.Sounds, (std::vector<E>{E::Divergence}));

  r.P->Key(VkF5);
  EXPECT_EQ(f.Options().Sound, slKeys);
  r.P->Type("а ");
  EXPECT_EQ(p.Sounds, (std::vector<E>{E::Divergence, E::Key, E::Key}));
  r.P->Key(VkF5);
  EXPECT_EQ(f.Options().Sound, slOff);
  r.P->Type("мыла рамт");
  EXPECT_EQ(p.Sounds.size(), 3u);
  r.P->Key(VkF5);
  EXPECT_EQ(f.Options().Sound, slEvents);
  r.P->Key(0x08);
  r.P->Type("у.");
  ASSERT_EQ(p.Sounds.size(), 4u);
  EXPECT_EQ(p.Sounds.back(), E::Record);  // the first exercise is a record

  // The level is the user's: written with the options and read back.
  p.Advance(10000);
  r.P->Key(VkEnter);
  r.P->Key(VkF5);  // not on the ready screen
  r.P->Key(0x1B);
  EXPECT_NE(r.Tree.ReadBytes("data/opt1.ini").find("Sound=1"), std::string::npos);
}
