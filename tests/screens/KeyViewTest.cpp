// The statistics' key view and lessons on the ready screen.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "content/Lessons.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "screens/KeyView.h"
#include "tests/support/FixtureTree.h"
#include "userdata/KeysFile.h"

namespace {

// n recent occurrences of c, the first `errors` of them with an error.
void Occur(TKeyRecord& r, const std::string& utf8, int n, int errors, uint16_t ms = 300) {
  TKeyStats& s = r[Ru(utf8)[0]];
  for (int i = 0; i < n; ++i) {
    s.Recent.push_back({static_cast<uint8_t>(i < errors ? 1 : 0), ms});
    ++s.Count;
    s.Errors += i < errors ? 1 : 0;
    ++s.Timed;
    s.TotalMs += ms;
  }
}

struct TStarted {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TStarted() {
    WriteDefaultTree(Tree);
    Tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  TfrmMain& F() { return *P->Form; }
};

}  // namespace

TEST(KeyView, CharactersGatherOnTheirKeys) {
  TKeyRecord r;
  Occur(r, "ф", 10, 1);
  Occur(r, "Ф", 10, 3);  // a capital is typed on the same key
  Occur(r, "1", 4, 0);
  Occur(r, "!", 4, 4);  // a shifted sign on the key of "1"
  const auto keys = SummariseKeys(r);
  const TKeySummary& f = keys[static_cast<size_t>(KeyTablePosition(Ru("ф")[0]))];
  EXPECT_EQ(f.Count, 20);
  EXPECT_EQ(f.Errors, 4);
  EXPECT_DOUBLE_EQ(f.ErrorRate(), 0.2);
  EXPECT_EQ(f.SpeedCpm(), 200);
  EXPECT_EQ(keys[static_cast<size_t>(KeyTablePosition('1'))].Count, 8);

  // Worst first; a key that came too seldom or never failed is not listed.
  Occur(r, "ы", 10, 6);
  Occur(r, "в", 2, 2);
  Occur(r, "а", 30, 0);
  const std::vector<TKeySummary> worst = WorstKeys(SummariseKeys(r), 5);
  ASSERT_EQ(worst.size(), 3u);
  EXPECT_EQ(KeyPositionName(worst[0].Key), Ru("ы"));
  EXPECT_EQ(KeyPositionName(worst[1].Key), "1");
  EXPECT_EQ(KeyPositionName(worst[2].Key), Ru("ф"));
  EXPECT_EQ(KeyPositionName(KeyTablePosition(' ')), Ru("пробел"));
}

TEST(KeyView, TintRunsFromGreenToRed) {
  const TColor clean = KeyTint(0), bad = KeyTint(0.25), worse = KeyTint(0.9);
  EXPECT_GT((clean >> 8) & 0xFF, (clean >> 16) & 0xFF);  // green over red
  EXPECT_GT((bad >> 16) & 0xFF, (bad >> 8) & 0xFF);
  EXPECT_EQ(bad, worse);
}

TEST(KeyView, TabSwitchesTheStatisticsBetweenGraphAndKeys) {
  TStarted s;
  TfrmMain& f = s.F();
  Occur(f.UserRecordsForTest().KeyRecord, "ф", 10, 5);
  s.P->Key(vk::F1 + 1);
  ASSERT_EQ(f.ViewState(), vsStatistics);
  EXPECT_FALSE(f.StatisticsScreen().ShowsKeys());
  s.P->Key(vk::Tab);
  EXPECT_TRUE(f.StatisticsScreen().ShowsKeys());
  s.P->Platform.PaintPending();
  // The keyboard stands at the top of the graph's place, "ф" tinted, an untyped key plain.
  const int left = (f.ClientWidth() - f.Skin().KeyboardWidth) / 2;
  const int top = f.Layout().StatGraphRegion.Top;
  auto keyPixel = [&](int k) {
    const TKeyRect& r = f.Skin().KeyRects[static_cast<size_t>(k)];
    return s.P->Platform.Pixel(left + r.X + r.Width / 2, top + r.Y + r.Height / 2);
  };
  EXPECT_EQ(keyPixel(KeyTablePosition(Ru("ы")[0])), kFixtureKeyNormal);
  // A key typed too seldom to judge is tinted no more than it is listed: one slip on "а"
  // leaves it plain.
  Occur(f.UserRecordsForTest().KeyRecord, "а", 1, 1);
  s.P->Platform.Invalidate(f.Layout().ClientRegion);
  s.P->Platform.PaintPending();
  EXPECT_EQ(keyPixel(KeyTablePosition(Ru("а")[0])), kFixtureKeyNormal);
  for (const TKeySummary& k : WorstKeys(SummariseKeys(f.KeyRecord()), 5))
    EXPECT_NE(k.Key, KeyTablePosition(Ru("а")[0]));
  const uint32_t tinted = keyPixel(KeyTablePosition(Ru("ф")[0]));
  EXPECT_NE(tinted, kFixtureKeyNormal);
  EXPECT_GT((tinted >> 16) & 0xFF, (tinted >> 8) & 0xFF);  // reddish at half the time wrong
  // Arrows page the graph only; Tab goes back, and the next visit starts on the graph.
  const TGraphView before = f.StatisticsScreen().Graph();
  s.P->Key(vk::Up);
  EXPECT_EQ(f.StatisticsScreen().Graph().GraphCount, before.GraphCount);
  s.P->Key(vk::Tab);
  EXPECT_FALSE(f.StatisticsScreen().ShowsKeys());
  s.P->Key(vk::Tab);
  s.P->Type("\x1b");
  s.P->Key(vk::F1 + 1);
  EXPECT_FALSE(f.StatisticsScreen().ShowsKeys());
}

// The key view's keyboard is the statistics' own: composed before the paint that first shows
// it, composed again for a new size, and freed once the keys or the statistics are left.
TEST(KeyView, TheStatisticsComposeTheirOwnKeyboard) {
  TStarted s;
  TfrmMain& f = s.F();
  Occur(f.UserRecordsForTest().KeyRecord, "ф", 10, 5);
  s.P->Key(vk::F1 + 1);
  ASSERT_EQ(f.ViewState(), vsStatistics);
  const TKeyboardPictures& keyboard = f.StatisticsScreen().Keyboard();
  EXPECT_FALSE(keyboard.RestingHeld(false));
  s.P->Key(vk::Tab);
  EXPECT_TRUE(keyboard.RestingHeld(false));
  EXPECT_FALSE(f.ExerciseScreen().TypingPictures().Keyboards().RestingHeld(false));

  s.P->Platform.SetClientSize(1600, 1000);
  ASSERT_TRUE(s.P->Platform.Tick(tiResize));
  s.P->Platform.PaintPending();
  ASSERT_TRUE(keyboard.RestingHeld(false));
  const int left = (f.ClientWidth() - f.Skin().KeyboardWidth) / 2;
  const TKeyRect& r = f.Skin().KeyRects[static_cast<size_t>(KeyTablePosition(Ru("ы")[0]))];
  EXPECT_EQ(s.P->Platform.Pixel(left + r.X + r.Width / 2,
                                f.Layout().StatGraphRegion.Top + r.Y + r.Height / 2),
            kFixtureKeyNormal);

  s.P->Key(vk::Tab);  // the days
  EXPECT_TRUE(keyboard.RestingHeld(false));
  s.P->Type("\x1b");
  ASSERT_EQ(f.ViewState(), vsReady);
  EXPECT_FALSE(keyboard.RestingHeld(false));
}

TEST(Lessons, KeyFourChoosesLessonsAndTheyGrowWithTheLearner) {
  TStarted s;
  TfrmMain& f = s.F();
  f.UserRecordsForTest().Options.HandsShown = true;  // the lesson starts on Enter
  s.P->Type("4");
  EXPECT_EQ(f.Mode(), emLessons);
  s.P->Key(vk::Return);
  s.P->Platform.Advance(3000);
  ASSERT_EQ(f.ViewState(), vsTextArriving);
  const T1251String open = LessonUnlockedChars(1) + " ";
  for (char c : f.Exercise().ExerciseText)
    EXPECT_NE(open.find(c), std::string::npos) << Cp1251ToUtf8(f.Exercise().ExerciseText);

  // A learner whose open letters have reached the targets gets the next ones at the end of
  // the exercise.
  for (char c : LessonUnlockedChars(1))
    Occur(f.UserRecordsForTest().KeyRecord, Cp1251ToUtf8(T1251String(1, c)),
          static_cast<int>(KeyRecentCount), 0, 100);
  s.P->Type(Cp1251ToUtf8(f.Exercise().ExerciseText));
  for (int t = 0; t < 20000 && f.ViewState() != vsResult && f.ViewState() != vsRecordResult;
       t += 12)
    s.P->Platform.Advance(12);
  EXPECT_GT(f.KeyRecord().LessonLevel, 1);
}

// The record and the lesson level live in keys<N>.dat beside the statistics: written when the
// user leaves, read when the user comes back, kept aside by zeroing.
TEST(Lessons, ProgressAndTheRecordSurviveARestartAndZeroingKeepsThem) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  TKeyRecord saved;
  {
    TProgram p(tree, {"1"});
    p.Start();
    Occur(p.Form->UserRecordsForTest().KeyRecord, "ф", 12, 2);
    p.Form->UserRecordsForTest().KeyRecord.LessonLevel = 3;
    saved = p.Form->KeyRecord();
    p.Form->FormClose();
  }
  ASSERT_TRUE(tree.Exists("data/keys1.dat"));
  TProgram p(tree, {"1"});
  p.Start();
  EXPECT_EQ(p.Form->KeyRecord(), saved);
  EXPECT_TRUE(p.Platform.Messages.empty());

  p.Key(vk::Back, TShiftState{false, true});
  EXPECT_EQ(p.Form->KeyRecord(), TKeyRecord{});
  ASSERT_TRUE(tree.Exists("data/keys1.dat.bak"));
  TKeyRecord backup;
  (void)ParseKeyRecord(tree.ReadBytes("data/keys1.dat.bak"), backup);
  EXPECT_EQ(backup, saved);
}

// A key slow without errors is weak by its time: tinted away from green and listed, ranked
// with the mistaken keys by what each costs.
TEST(KeyView, AKeySlowWithoutErrorsIsTintedAndRankedByCost) {
  TKeyRecord r;
  for (const char* c : {"а", "о", "е", "и", "н", "с"}) Occur(r, c, 20, 0, 200);
  Occur(r, "т", 20, 0, 402);  // slow, never wrong
  Occur(r, "ш", 20, 2, 200);  // a tenth wrong at the usual pace: costs 300 ms
  Occur(r, "р", 20, 0, 240);  // a little slower than the rest: within the allowance
  const TKeySummaries keys = SummariseKeys(r);
  const double slowMs = SlowKeyMs(keys);
  EXPECT_DOUBLE_EQ(slowMs, 200 * SlowKeyFactor);
  auto key = [&](const char* c) { return keys[static_cast<size_t>(KeyTablePosition(Ru(c)[0]))]; };
  EXPECT_DOUBLE_EQ(KeyWeakness(key("а"), slowMs), 0);
  EXPECT_DOUBLE_EQ(KeyWeakness(key("р"), slowMs), 0);
  EXPECT_NEAR(KeyWeakness(key("т"), slowMs), 0.152, 1e-9);
  const TColor slow = KeyTint(KeyWeakness(key("т"), slowMs)), fast = KeyTint(0);
  EXPECT_NE(slow, fast);
  EXPECT_GT((slow >> 16) & 0xFF, (fast >> 16) & 0xFF);  // redder than a good key

  const std::vector<TKeySummary> worst = WorstKeys(keys, 5);
  ASSERT_EQ(worst.size(), 2u);
  EXPECT_EQ(KeyPositionName(worst[0].Key), Ru("т"));  // 402 ms against 300
  EXPECT_EQ(KeyPositionName(worst[1].Key), Ru("ш"));
}

TEST(KeyView, TheStatisticsTintASlowKey) {
  TStarted s;
  TfrmMain& f = s.F();
  for (const char* c : {"а", "о", "е", "и", "н"})
    Occur(f.UserRecordsForTest().KeyRecord, c, 20, 0, 200);
  Occur(f.UserRecordsForTest().KeyRecord, "т", 20, 0, 500);
  s.P->Key(vk::F1 + 1);
  s.P->Key(vk::Tab);
  ASSERT_TRUE(f.StatisticsScreen().ShowsKeys());
  s.P->Platform.PaintPending();
  const int left = (f.ClientWidth() - f.Skin().KeyboardWidth) / 2;
  const int top = f.Layout().StatGraphRegion.Top;
  auto keyPixel = [&](const char* c) {
    const TKeyRect& r = f.Skin().KeyRects[static_cast<size_t>(KeyTablePosition(Ru(c)[0]))];
    return s.P->Platform.Pixel(left + r.X + r.Width / 2, top + r.Y + r.Height / 2);
  };
  const uint32_t slow = keyPixel("т"), good = keyPixel("а");
  EXPECT_NE(slow, good);
  EXPECT_GT((slow >> 16) & 0xFF, (good >> 16) & 0xFF);
}
