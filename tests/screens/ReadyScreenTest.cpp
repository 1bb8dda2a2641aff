// The ready screen: partial repaints, the summary, the mode keys and the function keys.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/FixtureTree.h"
#include "userdata/StatsFile.h"

namespace {

// Runs the program on a fixture tree with a headless platform, sends it keys and timer ticks, and
// reads back pixels, the clip of the last paint and the recorded messages. Text is found by
// arithmetic: letters are 8 pixels wide, rows 12 high, and the lines stand around x = 640. A
// marker pixel set by hand tells the two kinds of repaint apart, since a partial one leaves it and
// a full one covers it. Records changed directly through the form need an Invalidate and
// PaintPending, or a key that repaints, before pixels are read.
constexpr int kGlyph = 8, kRow = 12;
constexpr uint32_t kMarker = 0xFF123456u;

// Started for user 1, so the ready screen is the first one.
struct TReady {
  // The tree is declared before the program, so it is destroyed after it and the program's files
  // outlast the program.
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TReady() {
    WriteDefaultTree(Tree);
    // The config has to be on disk before the program is built and started. It is written in
    // CP1251 with CRLF line ends.
    Tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  TfrmMain& F() { return *P->Form; }
  THeadlessPlatform& W() { return P->Platform; }
  // A pixel outside every region that a partial repaint may touch.
  void Mark() { W().Window().SetPixel(5, 5, kMarker); }
  // True as long as no paint has covered the pixel since Mark().
  bool Marked() { return W().Pixel(5, 5) == kMarker; }
};

// Takes only the corner from the layout. The size comes from the fixture's frames, so it must
// follow them if they change.
TRect EnterImageRect(TfrmMain& f) {
  const TRect& r = f.Layout().EnterRegion;
  return {r.Left, r.Top, r.Left + 30, r.Top + 20};  // the fixture's Enter frames are 30 x 20
}

}  // namespace

TEST(ReadyScreen, SummaryLinesStandAroundTheCentre) {
  TReady r;
  ASSERT_EQ(r.F().ViewState(), vsReady);
  r.F().UserRecordsForTest().Mode = emSyllables;  // the lessons' longer line is centred whole
  r.F().UserRecordsForTest().Stats.RecordSpeed = 250;
  // Stored in thousandths: 123500 is 123.5, shown as 124. The errors below are in hundredths of a
  // percent, so 125 is 1.25 %.
  r.F().UserRecordsForTest().Stats.AverageSpeed = 123500;
  r.F().UserRecordsForTest().Stats.AverageErrors = 125;
  // The records were written past the screen, so the whole window is marked and painted before a
  // pixel is read.
  r.F().HostForTest().Invalidate(r.F().Layout().ClientRegion);
  r.W().PaintPending();
  // Each label ends at x = 640, its value begins there.
  EXPECT_EQ(r.W().Pixel(640 - 8 * kGlyph + 1, 50 + 1), kFixtureBlue);          // "Рекорд: "
  EXPECT_EQ(r.W().Pixel(640 - 9 * kGlyph + 1, kRow + 50 + 1), kFixtureGreen);  // "Средняя: "
  EXPECT_EQ(r.W().Pixel(640 - 8 * kGlyph + 1, 2 * kRow + 50 + 1), kFixtureRed);  // "Ошибки: "
  // The label's 8 letters begin at 640 - 64 = 576. Pixel 577 is blue and 575 is not, which pins
  // the left edge from both sides.
  EXPECT_NE(r.W().Pixel(640 - 8 * kGlyph - 1, 50 + 1), kFixtureBlue);
  // "Для начала нажмите:" (19 characters) is centred.
  EXPECT_EQ(r.W().Pixel(640 - 19 * kGlyph / 2 + 1, 4 * kRow + 50 + 1), kFixtureBlue);
  // Half of 19 letters is 76 pixels, so the line begins at 564: 565 is blue and 563 is not.
  EXPECT_NE(r.W().Pixel(640 - 19 * kGlyph / 2 - 1, 4 * kRow + 50 + 1), kFixtureBlue);
  const TRect& mode = r.F().Layout().ModeRegion;
  EXPECT_EQ(r.W().Pixel(640 - 7 * kGlyph + 1, mode.Top + 1), kFixtureBlue);  // "Режим: "
  EXPECT_EQ(r.W().Pixel(640 + 5 * kGlyph - 1, mode.Top + 1), kFixtureBlue);  // "Слоги"
  // The five letters of the value end at 640 + 40 = 680, so 679 is still text and 681 is not.
  EXPECT_NE(r.W().Pixel(640 + 5 * kGlyph + 1, mode.Top + 1), kFixtureBlue);
}

TEST(ReadyScreen, AnimationTickRedrawsOnlyTheEnterImage) {
  TReady r;
  r.Mark();
  const TRect enter = EnterImageRect(r.F());
  EXPECT_EQ(r.W().Pixel(enter.Left + 1, enter.Top + 1), 0xFF00000Au);  // frame 1
  ASSERT_TRUE(r.W().Tick(tiAnimation));
  // The clip is the whole Enter region of the layout, not just the rectangle of the frame drawn in
  // it.
  EXPECT_EQ(r.W().LastPaintClip(), r.F().Layout().EnterRegion);
  EXPECT_EQ(r.W().Pixel(enter.Left + 1, enter.Top + 1), 0xFF000014u);  // frame 2
  EXPECT_TRUE(r.Marked());

  // Invalidating the whole window redraws everything, with no flag set.
  r.F().HostForTest().Invalidate(r.F().Layout().ClientRegion);
  r.W().PaintPending();
  // The marker goes once the whole window is invalidated, so its survival above was due to the
  // clip and not to a paint that failed to happen.
  EXPECT_FALSE(r.Marked());
}

TEST(ReadyScreen, EnterAnimationTurnsAtBothEnds) {
  TReady r;
  std::vector<int> frames;
  // The frame is noted before each tick, so frames[i] is the frame after i ticks. It climbs from 1
  // to 21 at index 20, falls back to 1 at index 40 and climbs again. Each end is shown for one
  // tick, which makes a cycle of 40 ticks.
  for (int i = 0; i < 42; ++i) {
    frames.push_back(r.F().ReadyScreen().EnterAnimation().Frame);
    r.W().Tick(tiAnimation);
  }
  EXPECT_EQ(frames[20], 21);
  EXPECT_EQ(frames[19], 20);
  EXPECT_EQ(frames[21], 20);
  EXPECT_EQ(frames[40], 1);
  EXPECT_EQ(frames[41], 2);
}

TEST(ReadyScreen, ModeDigitsRedrawOnlyTheModeLine) {
  TReady r;
  // From another mode than the lessons, whose help line names more commands.
  r.F().UserRecordsForTest().Mode = emSyllables;
  // The first press changes syllables to words, the second finds words already chosen. Both must
  // give exactly one paint, clipped to the mode line.
  for (int i = 0; i < 2; ++i) {
    r.Mark();
    // Read before the key, because the paint happens within the key press.
    int paints = r.W().PaintCount();
    r.P->Key('2');
    EXPECT_EQ(r.F().Mode(), emWords);
    EXPECT_EQ(r.W().PaintCount(), paints + 1);
    EXPECT_EQ(r.W().LastPaintClip(), r.F().Layout().ModeRegion);
    EXPECT_TRUE(r.Marked());
  }
  const TRect& mode = r.F().Layout().ModeRegion;
  EXPECT_EQ(r.W().Pixel(640 + 5 * kGlyph - 1, mode.Top + 1), kFixtureBlue);  // "Слова"
  r.P->Key('3');
  EXPECT_EQ(r.F().Mode(), emSentences);
  // Eleven letters end at 640 + 88 = 728, so 727 is the last column of the longest name tried
  // here.
  EXPECT_EQ(r.W().Pixel(640 + 11 * kGlyph - 1, mode.Top + 1), kFixtureBlue);  // "Предложения"
  r.P->Key('1');
  EXPECT_EQ(r.F().Mode(), emSyllables);
  // Going back to a five-letter name must also erase the tail of the longer one, so the mode
  // line's background is repainted with its text.
  EXPECT_NE(r.W().Pixel(640 + 11 * kGlyph - 1, mode.Top + 1), kFixtureBlue);
}

TEST(ReadyScreen, CtrlBackspaceZeroesTheStatisticsAfterTheMessage) {
  TReady r;
  r.F().UserRecordsForTest().Mode = emWords;
  r.F().UserRecordsForTest().Stats.RecordSpeed = 300;
  r.F().UserRecordsForTest().Stats.AverageSpeed = 200000;
  r.F().UserRecordsForTest().Stats.AverageErrors = 150;
  r.F().UserRecordsForTest().Stats.TotalSeconds = 100;
  r.F().UserRecordsForTest().Stats.ExerciseCount = 2;
  // Three entries, so that the history's return to a single one can be seen below.
  r.F().UserRecordsForTest().Stats.History.assign(3, TStatEntry{1, 2, 3, 4});

  r.P->Key(vk::Back);  // without Ctrl: nothing
  EXPECT_TRUE(r.W().Messages.empty());
  EXPECT_EQ(r.F().Stats().ExerciseCount, 2);

  TShiftState ctrl;
  ctrl.Ctrl = true;
  r.P->Key(vk::Back, ctrl);
  ASSERT_EQ(r.W().Messages.size(), 1u);
  EXPECT_EQ(r.W().Messages[0].Text, "Статистика обнулена");
  EXPECT_EQ(r.W().Messages[0].Title, "Vesko");
  EXPECT_EQ(r.W().Messages[0].Buttons, TMsgButtons::Ok);
  const TUserStats& s = r.F().Stats();
  EXPECT_EQ(s.RecordSpeed + s.AverageSpeed + s.AverageErrors + s.TotalSeconds + s.ExerciseCount, 0);
  // A zeroed history is one entry of zeros, not an empty list.
  EXPECT_EQ(s.History, std::vector<TStatEntry>(1));
  // Only the figures are reset; the chosen mode stays.
  EXPECT_EQ(r.F().Mode(), emWords);
  EXPECT_EQ(r.W().LastPaintClip(), r.F().Layout().ClientRegion);
}

TEST(ReadyScreen, CtrlBackspaceKeepsTheOldStatisticsBesideTheFile) {
  TReady r;
  r.F().UserRecordsForTest().Mode = emWords;
  r.F().UserRecordsForTest().Stats.RecordSpeed = 300;
  r.F().UserRecordsForTest().Stats.TotalSeconds = 100;
  r.F().UserRecordsForTest().Stats.ExerciseCount = 2;
  r.F().UserRecordsForTest().Stats.History.assign(3, TStatEntry{1, 2, 3, 4});
  // Taken before the key, since the press zeroes the figures it is made from. The backup must
  // match it byte for byte.
  const std::string old = SerializeStats(r.F().Stats(), emWords);
  TShiftState ctrl;
  ctrl.Ctrl = true;
  r.P->Key(vk::Back, ctrl);
  EXPECT_EQ(r.F().Stats().ExerciseCount, 0);
  EXPECT_EQ(r.Tree.ReadBytes("data/stat1.dat.bak"), old);
  // A second press on statistics that are already zero keeps the way back.
  r.P->Key(vk::Back, ctrl);
  EXPECT_EQ(r.Tree.ReadBytes("data/stat1.dat.bak"), old);
  // The second press still shows its message, although it leaves the backup alone.
  EXPECT_EQ(r.W().Messages.size(), 2u);
}

TEST(ReadyScreen, CtrlBackspaceZeroesNothingWhenTheOldStatisticsCannotBeKept) {
  TReady r;
  r.F().UserRecordsForTest().Stats.ExerciseCount = 2;
  r.F().UserRecordsForTest().Stats.History.assign(3, TStatEntry{1, 2, 3, 4});
  // A folder under the backup's name keeps a file from being written there, so the backup fails.
  std::filesystem::create_directory(r.Tree.Root() / "data" / "stat1.dat.bak");
  TShiftState ctrl;
  ctrl.Ctrl = true;
  r.P->Key(vk::Back, ctrl);
  ASSERT_EQ(r.W().Messages.size(), 1u);
  EXPECT_EQ(r.W().Messages[0].Icon, TMsgIcon::Error);
  // The figures are still there after the failure: they may be zeroed only once the backup has
  // been kept.
  EXPECT_EQ(r.F().Stats().ExerciseCount, 2);
}

TEST(ReadyScreen, FunctionKeysOpenTheirScreens) {
  struct Case {
    TVirtualKey Key;
    uint8_t Screen;
  } cases[] = {{vk::F1 + 1, vsStatistics},
               {vk::F1 + 2, vsSettings},
               {vk::F1 + 3, vsHands},
               {vk::F1, vsReady}};
  // Each key gets a newly started program, because the previous one may have left the ready
  // screen. F1 is the key that stays on it.
  for (const auto& c : cases) {
    TReady r;
    r.P->Key(c.Key);
    EXPECT_EQ(r.F().ViewState(), c.Screen) << c.Key;
  }
}

// A background colour with an alpha below 255 (the options file can hold one) still covers
// what the window showed before: no ghost of an earlier screen shows through.
TEST(ReadyScreen, AHalfTransparentBackColourPaintsOpaque) {
  // Built by hand instead of with TReady, because the options file must be in place before the
  // program starts.
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  // As 32 bits, -2130771968 is 0x80FF0000: full red with alpha 0x80. Background=0 selects the
  // colour rather than a picture.
  tree.WriteBytes("data/opt1.ini", Utf8ToCp1251("[OPTIONS]\r\nSkinName=стандартная\r\n"
                                                "Background=0\r\nBackColor=-2130771968\r\n"));
  TProgram p(tree, {"1"});
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  p.Platform.Window().SetPixel(5, 5, kMarker);
  p.Platform.Invalidate(p.Form->Layout().ClientRegion);
  p.Platform.PaintPending();
  // The red is unchanged and the alpha is raised to 0xFF. Blended at half strength, the marker's
  // 0x123456 would have tinted it.
  EXPECT_EQ(p.Platform.Pixel(5, 5), 0xFFFF0000u);
}
