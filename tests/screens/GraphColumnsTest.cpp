// The statistics graph of a long history, drawn column by column, against the graph drawn
// exercise by exercise.
#include "screens/GraphColumns.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/GraphScale.h"
#include "tests/support/FixtureTree.h"
#include "userdata/StatsFile.h"

namespace {

const TRect kPlot{100, 50, 1100, 550};  // 1000 x 500

// Speeds scattered about a rising trend, errors and a running average as the program keeps
// them.
TUserStats Scattered(int n, unsigned seed = 1) {
  TUserStats s;
  s.ExerciseCount = n;
  s.History.assign(static_cast<size_t>(n) + 1, TStatEntry{});
  std::mt19937 rng(seed);
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    const int speed =
        80000 + static_cast<int>(200000LL * i / std::max(n, 1)) + static_cast<int>(rng() % 150000);
    sum += speed;
    s.History[static_cast<size_t>(i)] = {speed, static_cast<int32_t>(sum / (i + 1)),
                                         static_cast<int32_t>(rng() % 3000), 30};
    s.RecordSpeed = std::max(s.RecordSpeed, speed / 1000);
  }
  return s;
}

TBitmap Filled(const std::vector<TPoint>& polygon) {
  TBitmap b = TBitmap::Create(kPlot.Right + 20, kPlot.Bottom + 20, false);
  TCanvas c(b);
  c.Clear(0xFF000000u);
  c.SetAntialias(true);
  c.FillPolygon(0xC8FFFF33u, polygon);
  return b;
}

// The largest difference of any channel of any pixel.
int LargestDifference(const TBitmap& a, const TBitmap& b) {
  cairo_surface_flush(a.Surface());
  cairo_surface_flush(b.Surface());
  const unsigned char* pa = cairo_image_surface_get_data(a.Surface());
  const unsigned char* pb = cairo_image_surface_get_data(b.Surface());
  const int stride = cairo_image_surface_get_stride(a.Surface());
  int largest = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width() * 4; ++x)
      largest = std::max(largest, std::abs(pa[y * stride + x] - pb[y * stride + x]));
  return largest;
}

// Views of a long history: the whole, zoomed in twice and paged.
std::vector<TGraphView> Views(const TUserStats& s) {
  std::vector<TGraphView> views;
  TGraphView g;
  SetupGraphView(g, s, kPlot);
  views.push_back(g);
  ZoomGraphIn(g, s, kPlot);
  views.push_back(g);
  for (int i = 0; i < 7; ++i) PageGraph(g, s, +1);
  views.push_back(g);
  ZoomGraphIn(g, s, kPlot);
  views.push_back(g);
  return views;
}

}  // namespace

TEST(GraphColumns, SummaryMatchesEveryExerciseOfTheRange) {
  const TUserStats s = Scattered(1000, 7);
  TGraphSummary summary;
  summary.Build(s);
  ASSERT_EQ(summary.Covered(), 1000);
  const std::pair<int64_t, int64_t> ranges[] = {
      {1, 1},    {1, 64},    {1, 65},     {64, 65},   {63, 130},  {65, 128},  {2, 999},
      {1, 1000}, {500, 777}, {937, 1000}, {129, 192}, {700, 700}, {990, 1010}};
  for (auto [first, last] : ranges) {
    TGraphRange want{0, 0, 0, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    for (int64_t e = first; e <= last; ++e) {
      // Past the history the graph reads zeros.
      const TStatEntry x = e <= 1000 ? s.History[static_cast<size_t>(e - 1)] : TStatEntry{};
      ++want.Count;
      want.SpeedSum += x.Speed;
      want.LostSum += x.Speed / 1000.0 * x.Errors / 10000.0;
      want.MinSpeed = std::min(want.MinSpeed, x.Speed);
      want.MaxSpeed = std::max(want.MaxSpeed, x.Speed);
      want.MinAverage = std::min(want.MinAverage, x.AverageSpeed);
      want.MaxAverage = std::max(want.MaxAverage, x.AverageSpeed);
    }
    const TGraphRange got = summary.Range(s, first, last);
    SCOPED_TRACE(::testing::Message() << first << ".." << last);
    EXPECT_EQ(got.Count, want.Count);
    EXPECT_EQ(got.SpeedSum, want.SpeedSum);
    EXPECT_NEAR(got.LostSum, want.LostSum, 1e-6 * want.LostSum);
    EXPECT_EQ(got.MinSpeed, want.MinSpeed);
    EXPECT_EQ(got.MaxSpeed, want.MaxSpeed);
    EXPECT_EQ(got.MinAverage, want.MinAverage);
    EXPECT_EQ(got.MaxAverage, want.MaxAverage);
  }
}

// Each column's area reaches the mean of its exercises, which lies among its dots; a column
// holds a run of exercises that the full graph puts at that x.
TEST(GraphColumns, DenseAreasReachEachColumnsMean) {
  for (int n : {1500, 60000}) {
    const TUserStats s = Scattered(n, static_cast<unsigned>(n));
    TGraphSummary summary;
    summary.Build(s);
    for (const TGraphView& g : Views(s)) {
      if (!GraphDense(g, kPlot, 1)) continue;
      SCOPED_TRACE(::testing::Message()
                   << n << " exercises, " << g.GraphFirst << " + " << g.GraphCount);
      const TDenseGraph d = DenseGraph(g, s, summary, kPlot, 3);
      // The full graph's points by column: the exercises there, their sums, and the y of the
      // highest and the lowest dot.
      struct TColumn {
        int64_t Count = 0, SpeedSum = 0;
        double LostSum = 0;
        int HighY = 0, LowY = 0;
      };
      std::map<int, TColumn> columns;
      const std::vector<TPoint> points = SpeedPoints(g, s, kPlot);
      for (size_t k = 0; k < points.size(); ++k) {
        const TStatEntry& e = s.History[static_cast<size_t>(g.GraphFirst - 1) + k];
        TColumn& c = columns[points[k].X];
        c.HighY = c.Count ? std::min(c.HighY, points[k].Y) : points[k].Y;
        c.LowY = c.Count ? std::max(c.LowY, points[k].Y) : points[k].Y;
        ++c.Count;
        c.SpeedSum += e.Speed;
        c.LostSum += e.Speed / 1000.0 * e.Errors / 10000.0;
      }
      ASSERT_EQ(d.SpeedArea.size(), columns.size() + 2);
      ASSERT_EQ(d.ErrorArea.size(), columns.size() + 2);
      EXPECT_EQ(d.SpeedArea.front().X, kPlot.Left);
      EXPECT_EQ(d.SpeedArea.back().X, columns.rbegin()->first);
      EXPECT_EQ(d.SpeedArea.back().Y, kPlot.Bottom);
      size_t i = 1;
      for (const auto& [x, c] : columns) {
        const TPoint& speed = d.SpeedArea[i];
        const TPoint& lost = d.ErrorArea[i++];
        ASSERT_EQ(speed.X, x);
        EXPECT_EQ(speed.Y, GraphPointY(g, kPlot, c.SpeedSum / 1000.0 / c.Count)) << x;
        EXPECT_GE(speed.Y, c.HighY) << x;
        EXPECT_LE(speed.Y, c.LowY) << x;
        EXPECT_EQ(lost.Y, GraphPointY(g, kPlot, c.LostSum / c.Count)) << x;
        EXPECT_GE(lost.Y, speed.Y) << x;
      }
    }
  }
}

// A history of one speed draws the same areas either way.
TEST(GraphColumns, AnEvenHistoryDrawsTheSameAreasEitherWay) {
  TUserStats s = Scattered(20000, 5);
  for (TStatEntry& e : s.History) e = {250000, 250000, 400, 30};
  s.History.back() = {};
  TGraphSummary summary;
  summary.Build(s);
  for (const TGraphView& g : Views(s)) {
    const TDenseGraph d = DenseGraph(g, s, summary, kPlot, 3);
    EXPECT_LE(LargestDifference(Filled(d.SpeedArea), Filled(SpeedAreaPolygon(g, s, kPlot))), 8);
    EXPECT_LE(LargestDifference(Filled(d.ErrorArea), Filled(ErrorAreaPolygon(g, s, kPlot))), 8);
  }
}

// Every dot of the full graph lies inside the band, and the band reaches no further than
// the dots' radius past the extreme ones it covers; the average line runs through every
// value.
TEST(GraphColumns, DotBandAndAverageLineCoverEveryExercise) {
  const TUserStats s = Scattered(60000, 3);
  TGraphSummary summary;
  summary.Build(s);
  for (const TGraphView& g : Views(s)) {
    ASSERT_TRUE(GraphDense(g, kPlot, 1));
    const TDenseGraph d = DenseGraph(g, s, summary, kPlot, 3);
    ASSERT_GT(g.GraphCount, GraphDotsPerColumn * kPlot.Width());
    EXPECT_TRUE(d.Dots.empty());
    const TBitmap band = Filled(d.DotBand);
    std::map<int, std::pair<int, int>> dots, averages;  // x: lowest and highest y
    const std::vector<TPoint> points = SpeedPoints(g, s, kPlot);
    const std::vector<TPoint> line = AverageLinePoints(g, s, kPlot);
    for (size_t k = 0; k < points.size(); ++k) {
      const TPoint& p = points[k];
      ASSERT_NE(band.GetPixel(p.X, p.Y), 0xFF000000u) << p.X << "," << p.Y;
      auto& range = dots.try_emplace(p.X, p.Y, p.Y).first->second;
      range = {std::min(range.first, p.Y), std::max(range.second, p.Y)};
      auto& a = averages.try_emplace(line[k].X, line[k].Y, line[k].Y).first->second;
      a = {std::min(a.first, line[k].Y), std::max(a.second, line[k].Y)};
    }
    // The band's outline at each column: no nearer the dots than their radius of 3, and no
    // further than that from the dots of the columns it reaches.
    std::map<int, std::pair<int, int>> outline;
    for (size_t i = 0; i < d.DotBand.size(); ++i) {
      const TPoint& p = d.DotBand[i];
      auto& o = outline.try_emplace(p.X, p.Y, p.Y).first->second;
      o = {std::min(o.first, p.Y), std::max(o.second, p.Y)};
    }
    for (const auto& [x, range] : dots) {
      int high = range.first, low = range.second;
      for (int k = -3; k <= 3; ++k)
        if (auto it = dots.find(x + k); it != dots.end()) {
          high = std::min(high, it->second.first);
          low = std::max(low, it->second.second);
        }
      ASSERT_TRUE(outline.count(x)) << x;
      EXPECT_LE(outline[x].first, range.first - 3) << x;
      EXPECT_GE(outline[x].first, high - 3) << x;
      EXPECT_GE(outline[x].second, range.second + 3) << x;
      EXPECT_LE(outline[x].second, low + 3) << x;
    }
    std::map<int, std::pair<int, int>> drawn;
    for (const TPoint& p : d.AverageLine) {
      auto& r = drawn.try_emplace(p.X, p.Y, p.Y).first->second;
      r = {std::min(r.first, p.Y), std::max(r.second, p.Y)};
    }
    EXPECT_EQ(drawn, averages);
  }
}

// A few exercises a column keep their own dots, each place once, where the full graph has
// them.
TEST(GraphColumns, AFewExercisesAColumnKeepTheirOwnDots) {
  const TUserStats s = Scattered(5000, 11);
  TGraphSummary summary;
  summary.Build(s);
  TGraphView g;
  SetupGraphView(g, s, kPlot);
  ASSERT_TRUE(GraphDense(g, kPlot, 1));
  const TDenseGraph d = DenseGraph(g, s, summary, kPlot, 3);
  EXPECT_TRUE(d.DotBand.empty());
  std::vector<std::pair<int, int>> full, dense;
  for (const TPoint& p : SpeedPoints(g, s, kPlot)) full.push_back({p.X, p.Y});
  for (const TPoint& p : d.Dots) dense.push_back({p.X, p.Y});
  std::sort(full.begin(), full.end());
  full.erase(std::unique(full.begin(), full.end()), full.end());
  std::sort(dense.begin(), dense.end());
  EXPECT_EQ(dense, full);
}

TEST(GraphColumns, DenseOnlyBeyondOneExerciseAColumn) {
  TGraphView g;
  g.GraphCount = 1001;
  EXPECT_FALSE(GraphDense(g, kPlot, 1));
  g.GraphCount = 1002;
  EXPECT_TRUE(GraphDense(g, kPlot, 1));
  g.GraphCount = 501;
  EXPECT_FALSE(GraphDense(g, kPlot, 2));
  g.GraphCount = 502;
  EXPECT_TRUE(GraphDense(g, kPlot, 2));
}

TEST(GraphColumns, LabelsAreThinnedOnlyWhenTheyWouldTouch) {
  const struct {
    double Spacing;
    int Label, Gap, Step;
  } cases[] = {{85, 40, 4, 1}, {44, 40, 4, 1}, {43.9, 40, 4, 2}, {45, 49, 4, 2},
               {20, 49, 4, 3}, {0, 40, 4, 1},  {1, 60, 0, 60},   {30, 16, 2, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(LabelStep(c.Spacing, c.Label, c.Gap), c.Step) << c.Spacing << " " << c.Label;
  EXPECT_EQ(LayeredColour(0xC8FFFF33u, 6) >> 24, 255u);
  EXPECT_EQ(LayeredColour(0x00FFFF33u, 6), 0x00FFFF33u);
  EXPECT_EQ(LayeredColour(0xFF102030u, 1), 0xFF102030u);
}

// A history of a million and a half exercises on a small screen: the graph is drawn, and
// its exercise numbers, seven digits each, stand apart.
TEST(StatisticsScreen, ALongHistoryKeepsItsLabelsApart) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  tree.WriteBytes("data/stat1.dat", SerializeStats(Scattered(1500000), emWords));
  TProgram p(tree, {"1"}, 1024, 768);
  p.Start();
  p.Key(vk::F1 + 1);
  ASSERT_EQ(p.Form->ViewState(), vsStatistics);
  const TRect plot = p.Form->Layout().StatGraphRegion;
  const TGraphView& g = p.Form->StatisticsScreen().Graph();
  ASSERT_TRUE(GraphDense(g, plot, 1));
  ASSERT_EQ(g.GraphDivisions, 20);

  // Columns of the label row that hold text: white letters on the dark band.
  const TFontFace font{p.Form->Skin().SkinOptions.TextFontName,
                       p.Form->Skin().SkinOptions.TextFontSize};
  const int top = plot.Bottom + 10, height = MeasureText(font, "8").Height;
  const int widest = MeasureText(font, Digits1251(20 * g.GraphPerDivision + 1)).Width;
  std::vector<std::pair<int, int>> runs;  // first and last column of each stretch of text
  for (int x = 0; x < p.Form->ClientWidth(); ++x) {
    bool text = false;
    for (int y = top; y < top + height && !text; ++y) text = (p.Platform.Pixel(x, y) & 0xFF) > 0x90;
    if (!text) continue;
    if (!runs.empty() && runs.back().second >= x - 2)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  ASSERT_GE(runs.size(), 3u);
  for (auto [from, to] : runs) EXPECT_LE(to - from + 1, widest + 1) << from;
  for (size_t i = 1; i < runs.size(); ++i)
    EXPECT_GE(runs[i].first - runs[i - 1].second, 3) << runs[i].first;

  // Paging and zooming keep it drawn from the columns.
  p.Key(vk::Up);
  p.Key(vk::Right);
  EXPECT_TRUE(GraphDense(p.Form->StatisticsScreen().Graph(), plot, 1));
  EXPECT_EQ(p.Form->StatisticsScreen().Summary().Covered(), 1500000);
}
