/*
 * Turns the exercise history into the geometry of the statistics graph: the range of exercises
 * shown, the grid divisions, the pixels per exercise and per unit of speed, and the points drawn
 * from them. The state lives in the caller's TGraphView, which SetupGraphView fills, paging and
 * zooming change in place, and the point functions only read. A zoom picks a new range and hands
 * it to RescaleGraphX, which refits the divisions and the horizontal scale. The next zoom in reads
 * those divisions back, so a view has to be set up before it is zoomed.
 */
#include "screens/GraphScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Text.h"

namespace {

int ClampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Round half to even; absurd values from a damaged file stay far off-screen instead of
// overflowing.
int RoundCoord(double v) {
  // std::clamp lets a NaN through, and converting a NaN to int is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6)));
}

float Clamped(double v, float high) {
  float f = static_cast<float>(v);
  // A plot of no width over an axis of no length gives NaN, which becomes a scale of 0.
  if (std::isnan(f) || f < 0) return 0;
  return f > high ? high : f;
}

// Divisions and exercises per division for an axis of at least 100 exercises: 20 divisions
// of a whole multiple of count / 100.
void HundredsAxis(int64_t count, int64_t& divisions, int64_t& perDivision) {
  // A count below 100 would make u zero and the division below fail. For 250, u is 2 and
  // perDivision (250 / 40 + 1) * 2 = 14, so the 20 divisions span 280; the + 1 keeps the span
  // above the count.
  const int64_t u = count / 100;
  divisions = 20;
  perDivision = (count / (20 * u) + 1) * u;
}

const TStatEntry& Entry(const TUserStats& stats, int64_t exercise) {
  // Static, because the function returns a reference that must outlive the call.
  static const TStatEntry none;
  if (exercise < 1 || exercise > static_cast<int64_t>(stats.History.size())) return none;
  return stats.History[exercise - 1];
}

// The speed axis reaches the hundred above the record; a negative record from a damaged file
// is shown as none.
int64_t SpeedHundreds(const TUserStats& stats) {
  // A record of exactly 300 gives 4, so the top of the axis is strictly above it.
  return std::max<int64_t>(0, stats.RecordSpeed) / 100 + 1;
}

float GraphYScaleFor(const TUserStats& stats, const TRect& plot) {
  return Clamped(plot.Height() / static_cast<double>(SpeedHundreds(stats) * 100), 100);
}

double ShownX(const TGraphView& g, const TRect& plot, int k) {
  return static_cast<double>(k) * g.GraphXScale + plot.Left;
}

}  // namespace

int GraphExercises(const TUserStats& stats) {
  return std::clamp<int>(stats.ExerciseCount, 0, static_cast<int>(stats.History.size()));
}

float GraphXScaleFor(const TGraphView& g, const TRect& plot) {
  // The scale comes from the grid's span, not from GraphCount, so both division fields must be set
  // before this is called.
  const double span = static_cast<double>(g.GraphDivisions) * g.GraphPerDivision;
  return Clamped(plot.Width() / span, 1000);
}

void SetupGraphView(TGraphView& g, const TUserStats& stats, const TRect& plot) {
  const int64_t n = GraphExercises(stats);
  int64_t divisions = n + 1, perDivision = 1;
  if (n > 20 && n < 100) {
    // The axis ends at the next full ten, and the parity keeps perDivision whole: 35 exercises
    // give 20 divisions of 2, 45 give 10 divisions of 5.
    divisions = (n / 10) % 2 == 1 ? 20 : 10;
    perDivision = (n / 10 + 1) * 10 / divisions;
  } else if (n >= 100) {
    HundredsAxis(n, divisions, perDivision);
  }
  g.GraphFirst = 1;
  g.GraphCount = ClampInt(n);
  g.GraphDivisions = ClampInt(divisions);
  g.GraphPerDivision = ClampInt(perDivision);
  g.GraphXScale = GraphXScaleFor(g, plot);

  const int64_t hundreds = SpeedHundreds(stats);
  // Up to five hundreds the axis has ten divisions, beyond that a line every 50: a record of 342
  // gives steps of 40 up to 400, one of 650 steps of 50 up to 700.
  g.SpeedStep = ClampInt(std::min<int64_t>(hundreds * 10, 50));
  g.SpeedDivisions = ClampInt(hundreds * 100 / g.SpeedStep);
  g.GraphYScale = GraphYScaleFor(stats, plot);
}

// Only the two scales change; the shown range and the grid stay as they are.
void FitGraphView(TGraphView& g, const TUserStats& stats, const TRect& plot) {
  g.GraphXScale = GraphXScaleFor(g, plot);
  g.GraphYScale = GraphYScaleFor(stats, plot);
}

void PageGraph(TGraphView& g, const TUserStats& stats, int direction) {
  const int64_t n = GraphExercises(stats);
  const int64_t step = std::max(1, g.GraphCount / 50);
  int64_t first = g.GraphFirst;
  if (direction > 0)
    first = std::min(first + step, n - g.GraphCount + 1);
  else
    first = first - step;
  // The lower bound covers both directions, also a forward step when the view holds the whole
  // history.
  g.GraphFirst = ClampInt(std::max<int64_t>(1, first));
}

void ZoomGraphIn(TGraphView& g, const TUserStats& stats, const TRect& plot) {
  const int64_t n = GraphExercises(stats);
  const int64_t span = static_cast<int64_t>(g.GraphPerDivision) * g.GraphDivisions;
  int64_t first = g.GraphFirst, count = g.GraphCount;
  if (count > 5) {
    // Drops about a quarter of the span on the left, so that the halved range stays near the
    // middle. With 100 exercises on an axis of 120, first goes from 1 to 31 and count becomes 61,
    // which RescaleGraphX widens to 67.
    first += span > count ? (span - span / 2) / 2 : count / 4;
    if (n < first + 5) first = n - 5;
    count = span > count ? span / 2 : count / 2;
    count = std::min(n - first + 1, count + 1);
    g.GraphFirst = ClampInt(std::max<int64_t>(1, first));
    g.GraphCount = ClampInt(std::max<int64_t>(0, count));
  }
  RescaleGraphX(g, stats, plot);
}

void ZoomGraphOut(TGraphView& g, const TUserStats& stats, const TRect& plot) {
  const int64_t n = GraphExercises(stats);
  int64_t first = g.GraphFirst, count = g.GraphCount;
  if (count < n) {
    // The range grows mostly to the left: first moves back by the old count while the count
    // doubles, until exercise 1 stops it.
    first = std::max<int64_t>(1, first - count);
    count = std::min(n - first + 1, count * 2 + 1);
    g.GraphFirst = ClampInt(first);
    g.GraphCount = ClampInt(count);
  }
  RescaleGraphX(g, stats, plot);
}

void RescaleGraphX(TGraphView& g, const TUserStats& stats, const TRect& plot) {
  const int64_t n = GraphExercises(stats);
  const int64_t c = g.GraphCount;
  int64_t divisions = std::max<int64_t>(c - 1, 2), perDivision = 1;
  int64_t count = c, first = g.GraphFirst;
  if (c > 20) {
    if (c < 100) {
      // Gives 10 to 19 divisions. For 61 exercises that is 11 divisions of 6.
      divisions = c % 10 + 10;
      perDivision = c / divisions + 1;
    } else {
      HundredsAxis(c, divisions, perDivision);
    }
    // n points have n - 1 gaps, so one more point than the span fills the axis to its right edge:
    // 11 * 6 + 1 = 67.
    count = std::min(perDivision * divisions + 1, n);
    if (first + count > n) first = std::max<int64_t>(1, n - count);
  }
  g.GraphFirst = ClampInt(first);
  g.GraphCount = ClampInt(count);
  g.GraphDivisions = ClampInt(divisions);
  g.GraphPerDivision = ClampInt(perDivision);
  g.GraphXScale = GraphXScaleFor(g, plot);
}

std::vector<TPoint> SpeedPoints(const TGraphView& g, const TUserStats& stats, const TRect& plot) {
  std::vector<TPoint> points;
  points.reserve(std::max(0, g.GraphCount));
  for (int k = 1; k <= g.GraphCount; ++k) {
    const TStatEntry& e = Entry(stats, static_cast<int64_t>(g.GraphFirst) + k - 1);
    points.push_back({RoundCoord(ShownX(g, plot, k - 1)),
                      RoundCoord(plot.Bottom - e.Speed / 1000.0 * g.GraphYScale)});
  }
  return points;
}

namespace {

std::vector<TPoint> ClosedAlongBottom(std::vector<TPoint> points, const TRect& plot) {
  // Without points both corners fall on the left edge and the polygon has no area.
  const int lastX = points.empty() ? plot.Left : points.back().X;
  points.insert(points.begin(), TPoint{plot.Left, plot.Bottom});
  points.push_back({lastX, plot.Bottom});
  return points;
}

}  // namespace

std::vector<TPoint> SpeedAreaPolygon(const TGraphView& g, const TUserStats& stats,
                                     const TRect& plot) {
  return ClosedAlongBottom(SpeedPoints(g, stats, plot), plot);
}

std::vector<TPoint> ErrorAreaPolygon(const TGraphView& g, const TUserStats& stats,
                                     const TRect& plot) {
  std::vector<TPoint> points;
  points.reserve(std::max(0, g.GraphCount));
  for (int k = 1; k <= g.GraphCount; ++k) {
    const TStatEntry& e = Entry(stats, static_cast<int64_t>(g.GraphFirst) + k - 1);
    // Errors counts in ten-thousandths: a Speed of 200000 with Errors of 250 loses 200 * 0.025 =
    // 5. The dense graph computes its loss the same way, and the two must agree.
    const double lost = e.Speed / 1000.0 * e.Errors / 10000.0;
    points.push_back(
        {RoundCoord(ShownX(g, plot, k - 1)), RoundCoord(plot.Bottom - lost * g.GraphYScale)});
  }
  return ClosedAlongBottom(std::move(points), plot);
}

std::vector<TPoint> AverageLinePoints(const TGraphView& g, const TUserStats& stats,
                                      const TRect& plot) {
  std::vector<TPoint> points;
  points.reserve(std::max(0, g.GraphCount));
  for (int k = 0; k < g.GraphCount; ++k) {
    const TStatEntry& e = Entry(stats, static_cast<int64_t>(g.GraphFirst) + k);
    points.push_back({RoundCoord(ShownX(g, plot, k)),
                      RoundCoord(plot.Bottom - e.AverageSpeed / 1000.0 * g.GraphYScale)});
  }
  return points;
}

// k counts from 0 at the left edge of the plot. The scale is never negative, so x never decreases
// with k, which the grouping into pixel columns relies on.
int GraphPointX(const TGraphView& g, const TRect& plot, int64_t k) {
  return RoundCoord(static_cast<double>(k) * g.GraphXScale + plot.Left);
}

// Takes the speed itself, not the stored thousandfold; y grows downwards, hence the subtraction
// from the bottom.
int GraphPointY(const TGraphView& g, const TRect& plot, double value) {
  return RoundCoord(plot.Bottom - value * g.GraphYScale);
}

int64_t SpeedLabel(int32_t speed) { return RoundHalfEven(speed / 1000.0); }
