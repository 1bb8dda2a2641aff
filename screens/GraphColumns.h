#pragma once
// The statistics graph of a long history, drawn from what the plot can show. When the view
// holds more exercises than the plot has pixel columns, the exercises of one column reach
// the screen through their mean, their extremes and the first and last running average. A
// summary of the history by blocks gives these for any range without reading every
// exercise, so that opening, paging and zooming cost the width of the plot, not the length
// of the history.
#include <cstdint>
#include <vector>

#include "base/Types.h"
#include "canvas/Canvas.h"
#include "screens/GraphScale.h"

// What the graph needs of some exercises: how many, the sums for their mean speed and the
// mean speed lost to errors, and the extremes of the speed and of the running average
// (speeds x 1000).
struct TGraphRange {
  int64_t Count = 0;
  int64_t SpeedSum = 0;
  double LostSum = 0;  // characters per minute lost to errors, as the error area draws them
  int32_t MinSpeed = 0, MaxSpeed = 0;
  int32_t MinAverage = 0, MaxAverage = 0;
};

class TGraphSummary {
 public:
  static constexpr int64_t BlockSize = 64;

  // Summarises the exercises that the graph can read (GraphExercises).
  void Build(const TUserStats& stats);
  void Clear();
  int64_t Covered() const { return Covered_; }
  // Exercises first..last (1-based, both included, first <= last); exercises past the
  // summarised ones count as the graph draws them, as zeros.
  TGraphRange Range(const TUserStats& stats, int64_t first, int64_t last) const;

 private:
  std::vector<TGraphRange> Blocks_;
  int64_t Covered_ = 0;
};

// Whether the view shows more exercises than the plot has columns for (at the picture
// scale): then it is drawn from the columns. A history that fits is drawn exercise by
// exercise.
bool GraphDense(const TGraphView& g, const TRect& plot, int scale);

// The shapes of a dense view, one point or a few for each pixel column.
struct TDenseGraph {
  // The speed area up to the mean speed of each column's exercises, and the error area up to
  // the mean of what errors took from them.
  std::vector<TPoint> SpeedArea, ErrorArea;
  // While the columns hold a few exercises each, the centre of every speed dot, each place
  // once (Dots); beyond that, when the dots merge into a band, the outline of them all of
  // radius dotRadius: every column's dots from its slowest to its fastest exercise, with the
  // round ends of its neighbours' dots (DotBand). One of the two is empty.
  std::vector<TPoint> Dots, DotBand;
  // The running average through each column's first value, its extremes and its last value.
  std::vector<TPoint> AverageLine;
};
// Up to this many exercises a column on average, a dense view draws its dots one by one.
constexpr int64_t GraphDotsPerColumn = 8;
TDenseGraph DenseGraph(const TGraphView& g, const TUserStats& stats, const TGraphSummary& summary,
                       const TRect& plot, int dotRadius);

// The colour of dots laid over each other `layers` times: what many translucent dots in one
// place add up to.
TColor LayeredColour(TColor argb, int layers);

// Every how many grid lines a label is written so that neighbouring labels, `spacing` apart
// and each at most `labelSize` long, keep `gap` pixels between them; 1 while all fit.
int LabelStep(double spacing, int labelSize, int gap);
