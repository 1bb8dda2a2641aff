// The statistics graph: axes on F2, paging and zoom, the shapes, and a painted graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "base/Text.h"
#include "exercise/Finish.h"
#include "platform/KeyCodes.h"
#include "screens/GraphScale.h"
#include "tests/support/FixtureTree.h"
#include "userdata/StatsFile.h"

namespace {

const TRect kPlot{100, 50, 1100, 550};  // 1000 x 500

TUserStats History(int n, int recordSpeed = 0) {
  TUserStats s;
  s.ExerciseCount = n;
  s.RecordSpeed = recordSpeed;
  s.History.assign(n + 1, TStatEntry{});
  for (int i = 0; i < n; ++i) s.History[i] = {100000 + i * 1000, 100000, 500, 30};
  return s;
}

TGraphView F2View(const TUserStats& s, const TRect& plot = kPlot) {
  TGraphView g;
  SetupGraphView(g, s, plot);
  return g;
}

void ExpectWithinHistory(const TGraphView& g, int n, const std::string& where) {
  EXPECT_GE(g.GraphFirst, 1) << where;
  EXPECT_GE(g.GraphCount, 0) << where;
  EXPECT_LE(g.GraphFirst + g.GraphCount - 1, n) << where;
  EXPECT_GE(g.GraphXScale, 0.0f) << where;
  EXPECT_LE(g.GraphXScale, 1000.0f) << where;
}

}  // namespace

// Each point's label is the speed the result screen showed for that exercise, also where
// cutting off the thousandths would show one less (92.6 shown as 93, not 92).
TEST(GraphScale, SpeedLabelsAgreeWithTheResult) {
  const struct {
    int Length, Seconds;
  } cases[] = {{139, 90}, {200, 97}, {61, 40}, {185, 120}, {37, 24}, {1, 1}, {100, 60}};
  for (const auto& c : cases) {
    TExercise ex;
    ex.ExerciseText.assign(static_cast<size_t>(c.Length), 'a');
    ex.ElapsedSeconds = c.Seconds;
    TUserStats stats;
    const TFinishOutcome shown = FinishExerciseStats(ex, stats);
    EXPECT_EQ(SpeedLabel(stats.History[0].Speed), shown.Speed)
        << c.Length << " characters in " << c.Seconds << " s";
  }
}

TEST(GraphScale, F2FitsTheWholeHistory) {
  struct Case {
    int N, Divisions, PerDivision;
  } cases[] = {
      {0, 1, 1},   {1, 2, 1},   {15, 16, 1},  {20, 21, 1},   {21, 10, 3},     {35, 20, 2},
      {45, 10, 5}, {99, 20, 5}, {100, 20, 6}, {250, 20, 14}, {1999, 20, 114},
  };
  for (const auto& c : cases) {
    TGraphView g = F2View(History(c.N));
    SCOPED_TRACE(c.N);
    EXPECT_EQ(g.GraphFirst, 1);
    EXPECT_EQ(g.GraphCount, c.N);
    EXPECT_EQ(g.GraphDivisions, c.Divisions);
    EXPECT_EQ(g.GraphPerDivision, c.PerDivision);
    const float expected = static_cast<float>(1000.0 / (c.Divisions * c.PerDivision));
    EXPECT_EQ(g.GraphXScale, std::min(expected, 1000.0f));
  }
}

TEST(GraphScale, F2SpeedAxisReachesTheNextHundredAboveTheRecord) {
  struct Case {
    int Record, Step, Divisions;
  } cases[] = {{0, 10, 10},   {99, 10, 10},  {250, 30, 10}, {399, 40, 10},
               {400, 50, 10}, {612, 50, 14}, {-7, 10, 10}};
  for (const auto& c : cases) {
    TGraphView g = F2View(History(3, c.Record));
    SCOPED_TRACE(c.Record);
    EXPECT_EQ(g.SpeedStep, c.Step);
    EXPECT_EQ(g.SpeedDivisions, c.Divisions);
    EXPECT_EQ(g.GraphYScale, static_cast<float>(500.0 / (c.Step * c.Divisions)));
  }
}

TEST(GraphScale, ScalesStayWithinTheirBounds) {
  // A plot wider than 1000 pixels per exercise, a tiny one and one turned inside out.
  EXPECT_EQ(F2View(History(1), {0, 0, 5000, 100}).GraphXScale, 1000.0f);
  EXPECT_EQ(F2View(History(1), {0, 0, 5000, 100000}).GraphYScale, 100.0f);
  EXPECT_EQ(F2View(History(5), {50, 50, 40, 40}).GraphXScale, 0.0f);
  EXPECT_EQ(F2View(History(5), {50, 50, 40, 40}).GraphYScale, 0.0f);
}

TEST(GraphScale, PagingStopsAtBothEnds) {
  // Fewer than 100 shown: one exercise per key.
  TUserStats s = History(40);
  TGraphView g = F2View(s);
  ZoomGraphIn(g, s, kPlot);
  ASSERT_EQ(g.GraphFirst, 7);
  ASSERT_EQ(g.GraphCount, 33);
  PageGraph(g, s, -1);
  EXPECT_EQ(g.GraphFirst, 6);
  for (int i = 0; i < 30; ++i) PageGraph(g, s, +1);
  EXPECT_EQ(g.GraphFirst, 8);  // the last shown is the last exercise
  for (int i = 0; i < 30; ++i) PageGraph(g, s, -1);
  EXPECT_EQ(g.GraphFirst, 1);

  // From 100 shown on: a fiftieth of them.
  TUserStats big = History(400);
  TGraphView wide;
  wide.GraphFirst = 1;
  wide.GraphCount = 150;
  PageGraph(wide, big, +1);
  EXPECT_EQ(wide.GraphFirst, 4);
  wide.GraphFirst = 250;
  PageGraph(wide, big, +1);
  EXPECT_EQ(wide.GraphFirst, 251);
  PageGraph(wide, big, +1);
  EXPECT_EQ(wide.GraphFirst, 251);

  // Nothing to page through.
  TUserStats none = History(0);
  TGraphView empty = F2View(none);
  for (auto step : {+1, -1}) {
    PageGraph(empty, none, step);
    EXPECT_EQ(empty.GraphFirst, 1);
  }
}

TEST(GraphScale, ZoomKeysRescaleTheHorizontalAxis) {
  struct Case {
    const char* Name;
    int N;
    int First, Count;  // before the key; 0: as F2 leaves them
    bool In;
    int ExpFirst, ExpCount, ExpDivisions, ExpPerDivision;
  } cases[] = {
      {"in, few shown: axis only", 5, 0, 0, true, 1, 5, 4, 1},
      {"in, one exercise: two divisions", 1, 0, 0, true, 1, 1, 2, 1},
      {"in, none", 0, 0, 0, true, 1, 0, 2, 1},
      {"in, axis longer than shown", 15, 0, 0, true, 5, 9, 8, 1},
      {"in, 21..99 fills the axis", 40, 0, 0, true, 7, 33, 16, 2},
      {"in, hundreds", 250, 0, 0, true, 71, 161, 20, 8},
      {"out, whole history: axis only", 15, 0, 0, false, 1, 15, 14, 1},
      {"out, doubled", 250, 71, 161, false, 1, 250, 20, 14},
      {"out, pulled back from the end", 100, 70, 30, false, 33, 67, 11, 6},
      {"in near the end", 30, 20, 11, true, 25, 6, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TUserStats s = History(c.N);
    TGraphView g = F2View(s);
    if (c.Count) {
      g.GraphFirst = c.First;
      g.GraphCount = c.Count;
    }
    if (c.In)
      ZoomGraphIn(g, s, kPlot);
    else
      ZoomGraphOut(g, s, kPlot);
    EXPECT_EQ(g.GraphFirst, c.ExpFirst);
    EXPECT_EQ(g.GraphCount, c.ExpCount);
    EXPECT_EQ(g.GraphDivisions, c.ExpDivisions);
    EXPECT_EQ(g.GraphPerDivision, c.ExpPerDivision);
    EXPECT_EQ(g.GraphXScale, static_cast<float>(1000.0 / (c.ExpDivisions * c.ExpPerDivision)));
  }
}

TEST(GraphScale, NoKeySequenceShowsEntriesBeyondTheHistory) {
  const unsigned seed = std::random_device{}();
  std::printf("seed %u\n", seed);
  std::mt19937 rng(seed);
  for (int n : {0, 1, 4, 6, 7, 19, 21, 57, 99, 100, 101, 333, 2500}) {
    TUserStats s = History(n);
    TGraphView g = F2View(s);
    for (int i = 0; i < 200; ++i) {
      switch (rng() % 4) {
        case 0: PageGraph(g, s, -1); break;
        case 1: PageGraph(g, s, +1); break;
        case 2: ZoomGraphIn(g, s, kPlot); break;
        default: ZoomGraphOut(g, s, kPlot); break;
      }
      ExpectWithinHistory(g, n, "n=" + std::to_string(n) + " seed=" + std::to_string(seed));
      if (HasFailure()) return;
    }
  }
}

TEST(GraphScale, ShapesFollowSpeedsErrorsAndAverages) {
  TUserStats s;
  s.ExerciseCount = 2;
  s.RecordSpeed = 100;
  s.History = {{50000, 50000, 1000, 10}, {100000, 75000, 5000, 10}, {}};
  const TRect plot{10, 10, 110, 110};
  TGraphView g = F2View(s, plot);  // 3 divisions of 33.3 px; 0.5 px per character a minute
  auto xy = [](const std::vector<TPoint>& v) {
    std::vector<std::pair<int, int>> r;
    for (const TPoint& p : v) r.push_back({p.X, p.Y});
    return r;
  };
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(xy(SpeedPoints(g, s, plot)), (P{{10, 85}, {43, 60}}));
  EXPECT_EQ(xy(SpeedAreaPolygon(g, s, plot)), (P{{10, 110}, {10, 85}, {43, 60}, {43, 110}}));
  // 107.5 rounds to the even 108; 72.5 to 72.
  EXPECT_EQ(xy(ErrorAreaPolygon(g, s, plot)), (P{{10, 110}, {10, 108}, {43, 85}, {43, 110}}));
  EXPECT_EQ(xy(AverageLinePoints(g, s, plot)), (P{{10, 85}, {43, 72}}));

  // No exercises: the areas collapse onto the bottom-left corner and there is no line.
  TUserStats none;
  TGraphView e = F2View(none, plot);
  EXPECT_EQ(xy(SpeedAreaPolygon(e, none, plot)), (P{{10, 110}, {10, 110}}));
  EXPECT_TRUE(AverageLinePoints(e, none, plot).empty());
}

namespace {

constexpr uint32_t kBack = 0xFF000000u, kPlotBack = 0xFF202020u, kSpeed = 0xFF3050A0u,
                   kSpeedText = 0xFFFF00FFu, kDots = 0xFFFFFF00u, kAverage = 0xFF00C000u,
                   kErrors = 0xFFC00000u, kHorizLine = 0xFF808080u, kVertLine = 0xFFA0A0A0u;

std::string GraphSkinOptions() {
  return "[STATISTICS]\n"
         "StatGraphicBackColor=255, 32, 32, 32\n"
         "SpeedColor=255, 48, 80, 160\n"
         "TextSpeedColor=255, 255, 0, 255\n"
         "SpeedPointsColor=255, 255, 255, 0\n"
         "AverageSpeedLineColor=255, 0, 192, 0\n"
         "ErrorsColor=255, 192, 0, 0\n"
         "HorizLineColor=255, 128, 128, 128\n"
         "VertLineColor=255, 160, 160, 160\n"
         "TextFontName=DejaVu Sans\n";
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance)
      return false;
  return true;
}

}  // namespace

TEST(StatisticsScreen, PaintsGridAreasPointsAndAverageInOrder) {
  TFixtureTree tree;
  TFixtureSkinLook look;
  look.OptionsIni = GraphSkinOptions();
  WriteDefaultTree(tree, look);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  TUserStats stats;
  stats.RecordSpeed = 300;
  stats.ExerciseCount = 3;
  stats.History = {
      {200000, 200000, 5000, 10}, {300000, 250000, 5000, 10}, {100000, 200000, 5000, 10}, {}};
  tree.WriteBytes("data/stat1.dat", SerializeStats(stats, emWords));

  TProgram p(tree, {"1"});
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  ASSERT_TRUE(p.Form->Skin().BackgroundImage.Empty());
  ASSERT_EQ(p.Form->Options().BackColor, kBack);
  p.Key(vk::F1 + 1);
  ASSERT_EQ(p.Form->ViewState(), vsStatistics);

  const TRect plot = p.Form->Layout().StatGraphRegion;
  ASSERT_EQ(plot, (TRect{90, 76, 1190, 706}));  // 1280 x 800 with 12-pixel glyphs
  // 4 divisions of 275 px; the speed axis runs to 400 at 1.575 px per character a minute.
  // Points: (90, 391), (365, 233), (640, 548); error tops at 548, 470, 627.
  auto px = [&](int x, int y) { return p.Platform.Pixel(x, y); };

  EXPECT_EQ(px(5, 50), kBack);           // above the graph's background
  EXPECT_EQ(px(5, 400), kPlotBack);      // beside the plot, inside its background
  EXPECT_EQ(px(577, 11), kFixtureBlue);  // "Рекорд: " ends at the centre
  EXPECT_EQ(px(575, 11), kBack);

  // Dashed grid, 8 on and 4 off, without anti-aliasing: vertical line 3 at x = 915 and
  // horizontal line 1 at y = 139.
  EXPECT_EQ(px(915, 80), kVertLine);
  EXPECT_EQ(px(915, 86), kPlotBack);
  EXPECT_EQ(px(1004, 139), kHorizLine);
  EXPECT_EQ(px(1000, 139), kPlotBack);

  EXPECT_EQ(px(365, 280), kSpeed);   // speed area above the errors
  EXPECT_EQ(px(365, 600), kErrors);  // the error area covers the speed area
  EXPECT_EQ(px(363, 233), kDots);
  EXPECT_EQ(px(700, 600), kPlotBack);  // right of the last exercise nothing is drawn
  // The average line lies on top, mid-way between the first two points (y 351.6).
  EXPECT_TRUE(Near(px(227, 351), kAverage, 8)) << std::hex << px(227, 351);

  // The spacing leaves room for the values: "300" beside the second point.
  int valuePixels = 0;
  for (int x = 366; x < 400; ++x)
    for (int y = 233; y < 256; ++y) valuePixels += Near(px(x, y), kSpeedText, 60);
  EXPECT_GT(valuePixels, 5);

  // Up zooms in: five exercises or fewer only re-divide the axis.
  p.Key(vk::Up);
  EXPECT_EQ(p.Form->StatisticsScreen().Graph().GraphDivisions, 2);
  EXPECT_EQ(p.Form->StatisticsScreen().Graph().GraphFirst, 1);
}
