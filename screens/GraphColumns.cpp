#include "screens/GraphColumns.h"

#include <algorithm>
#include <cmath>

#include "screens/GraphScale.h"

namespace {

TStatEntry EntryAt(const TUserStats& stats, int64_t exercise) {
  if (exercise < 1 || exercise > static_cast<int64_t>(stats.History.size())) return {};
  return stats.History[static_cast<size_t>(exercise - 1)];
}

double Lost(const TStatEntry& e) { return e.Speed / 1000.0 * e.Errors / 10000.0; }

TGraphRange Of(const TStatEntry& e) {
  return {1, e.Speed, Lost(e), e.Speed, e.Speed, e.AverageSpeed, e.AverageSpeed};
}

void Add(TGraphRange& x, const TGraphRange& y) {
  x.Count += y.Count;
  x.SpeedSum += y.SpeedSum;
  x.LostSum += y.LostSum;
  x.MinSpeed = std::min(x.MinSpeed, y.MinSpeed);
  x.MaxSpeed = std::max(x.MaxSpeed, y.MaxSpeed);
  x.MinAverage = std::min(x.MinAverage, y.MinAverage);
  x.MaxAverage = std::max(x.MaxAverage, y.MaxAverage);
}

// Shown exercises a..b (0-based) share the pixel column X.
struct TRun {
  int64_t A = 0, B = 0;
  int X = 0;
};

// The runs of shown exercises that fall on one pixel column, left to right. The x of an
// exercise never decreases with its number, so a run ends where the next x begins.
std::vector<TRun> ColumnRuns(const TGraphView& g, const TRect& plot) {
  std::vector<TRun> runs;
  const int64_t count = g.GraphCount;
  const double scale = g.GraphXScale;
  for (int64_t a = 0; a < count;) {
    const int x = GraphPointX(g, plot, a);
    // The estimate from the scale is off by a point at most, and the steps below mend it.
    int64_t b = count - 1;
    if (scale > 0) {
      const double last = std::floor((x + 0.5 - plot.Left) / scale);
      b = std::clamp<int64_t>(static_cast<int64_t>(std::min(last, 9.0e18)), a, count - 1);
    }
    while (b > a && GraphPointX(g, plot, b) > x) --b;
    while (b + 1 < count && GraphPointX(g, plot, b + 1) == x) ++b;
    runs.push_back({a, b, x});
    a = b + 1;
  }
  return runs;
}

}  // namespace

void TGraphSummary::Clear() {
  Blocks_.clear();
  Covered_ = 0;
}

void TGraphSummary::Build(const TUserStats& stats) {
  Covered_ = GraphExercises(stats);
  Blocks_.assign(static_cast<size_t>((Covered_ + BlockSize - 1) / BlockSize), TGraphRange{});
  for (size_t b = 0; b < Blocks_.size(); ++b) {
    const size_t from = b * BlockSize;
    const size_t to = std::min(from + BlockSize, static_cast<size_t>(Covered_));
    TGraphRange x = Of(stats.History[from]);
    for (size_t i = from + 1; i < to; ++i) Add(x, Of(stats.History[i]));
    Blocks_[b] = x;
  }
}

TGraphRange TGraphSummary::Range(const TUserStats& stats, int64_t first, int64_t last) const {
  TGraphRange x = Of(EntryAt(stats, first));
  if (last > Covered_) {
    // Past the history the graph reads zeros.
    TGraphRange zeros = Of(TStatEntry{});
    zeros.Count = last - std::max(first, Covered_);
    Add(x, zeros);
    last = Covered_;
  }
  int64_t e = first + 1;
  // Whole blocks from the summary, the ragged ends exercise by exercise.
  for (; e <= last && (e - 1) % BlockSize != 0; ++e) Add(x, Of(EntryAt(stats, e)));
  for (; e + BlockSize - 1 <= last; e += BlockSize)
    Add(x, Blocks_[static_cast<size_t>((e - 1) / BlockSize)]);
  for (; e <= last; ++e) Add(x, Of(EntryAt(stats, e)));
  return x;
}

bool GraphDense(const TGraphView& g, const TRect& plot, int scale) {
  return g.GraphCount > plot.Width() / std::max(scale, 1) + 1;
}

TDenseGraph DenseGraph(const TGraphView& g, const TUserStats& stats, const TGraphSummary& summary,
                       const TRect& plot, int dotRadius) {
  TDenseGraph d;
  const std::vector<TRun> runs = ColumnRuns(g, plot);
  auto averageY = [&](int32_t average) { return GraphPointY(g, plot, average / 1000.0); };

  d.SpeedArea.push_back({plot.Left, plot.Bottom});
  d.ErrorArea.push_back({plot.Left, plot.Bottom});
  std::vector<int> top, bottom;  // per run: the highest and lowest speed dot's centre
  for (const TRun& r : runs) {
    const TGraphRange x = summary.Range(stats, g.GraphFirst + r.A, g.GraphFirst + r.B);
    const double n = static_cast<double>(std::max<int64_t>(x.Count, 1));
    d.SpeedArea.push_back({r.X, GraphPointY(g, plot, x.SpeedSum / n / 1000.0)});
    d.ErrorArea.push_back({r.X, GraphPointY(g, plot, x.LostSum / n)});
    top.push_back(GraphPointY(g, plot, x.MaxSpeed / 1000.0));
    bottom.push_back(GraphPointY(g, plot, x.MinSpeed / 1000.0));

    // Up and down one column the line covers everything between its extremes; the order
    // follows its way from the first value to the last.
    const int from = averageY(EntryAt(stats, g.GraphFirst + r.A).AverageSpeed);
    const int to = averageY(EntryAt(stats, g.GraphFirst + r.B).AverageSpeed);
    const int high = averageY(x.MaxAverage), low = averageY(x.MinAverage);
    const int ys[4] = {from, to < from ? low : high, to < from ? high : low, to};
    for (int y : ys)
      if (d.AverageLine.empty() || d.AverageLine.back().X != r.X || d.AverageLine.back().Y != y)
        d.AverageLine.push_back({r.X, y});
  }
  const int lastX = d.SpeedArea.size() > 1 ? d.SpeedArea.back().X : plot.Left;
  d.SpeedArea.push_back({lastX, plot.Bottom});
  d.ErrorArea.push_back({lastX, plot.Bottom});

  if (g.GraphCount <= GraphDotsPerColumn * static_cast<int64_t>(runs.size())) {
    // Few enough to read one by one: each place once, as the dots drawn over each other there
    // would all look alike.
    for (const TRun& r : runs) {
      const size_t columnStart = d.Dots.size();
      for (int64_t k = r.A; k <= r.B; ++k) {
        const TPoint p{r.X, GraphPointY(g, plot, EntryAt(stats, g.GraphFirst + k).Speed / 1000.0)};
        if (std::none_of(d.Dots.begin() + static_cast<ptrdiff_t>(columnStart), d.Dots.end(),
                         [&p](const TPoint& q) { return q.Y == p.Y; }))
          d.Dots.push_back(p);
      }
    }
    return d;
  }

  // A dot reaches dotRadius columns either side, lower at its edge as a circle is.
  const int n = static_cast<int>(runs.size());
  const int reach = std::max(dotRadius, 0);
  std::vector<double> lift(static_cast<size_t>(reach) + 1);
  for (int k = 0; k <= reach; ++k)
    lift[static_cast<size_t>(k)] = std::sqrt(static_cast<double>(reach) * reach - k * k);
  std::vector<TPoint> lower;
  for (int i = 0; i < n; ++i) {
    double up = top[static_cast<size_t>(i)] - lift[0];
    double down = bottom[static_cast<size_t>(i)] + lift[0];
    for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach); ++j) {
      const int k = std::abs(runs[static_cast<size_t>(j)].X - runs[static_cast<size_t>(i)].X);
      if (k > reach) continue;
      up = std::min(up, top[static_cast<size_t>(j)] - lift[static_cast<size_t>(k)]);
      down = std::max(down, bottom[static_cast<size_t>(j)] + lift[static_cast<size_t>(k)]);
    }
    const int x = runs[static_cast<size_t>(i)].X;
    if (i == 0) {
      d.DotBand.push_back({x - reach, top[0]});
      lower.push_back({x - reach, bottom[0]});
    }
    d.DotBand.push_back({x, static_cast<int>(std::lround(up))});
    lower.push_back({x, static_cast<int>(std::lround(down))});
    if (i == n - 1) {
      d.DotBand.push_back({x + reach, top[static_cast<size_t>(i)]});
      lower.push_back({x + reach, bottom[static_cast<size_t>(i)]});
    }
  }
  d.DotBand.insert(d.DotBand.end(), lower.rbegin(), lower.rend());
  return d;
}

TColor LayeredColour(TColor argb, int layers) {
  const double clear = 1.0 - (argb >> 24) / 255.0;
  const double alpha = 1.0 - std::pow(clear, std::max(layers, 1));
  const auto a = static_cast<TColor>(std::lround(alpha * 255));
  return (a << 24) | (argb & 0x00FFFFFFu);
}

int LabelStep(double spacing, int labelSize, int gap) {
  if (!(spacing > 0)) return 1;
  const double need = static_cast<double>(labelSize) + gap;
  if (spacing >= need) return 1;
  return static_cast<int>(std::min(std::ceil(need / spacing), 1.0e9));
}
