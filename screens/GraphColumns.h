#pragma once
// The statistics graph of a long history, drawn from what the plot can show. When the view
// holds more exercises than the plot has pixel columns, the exercises of one column reach
// the screen only through their first and last values and their extremes. A summary of the
// history by blocks gives the extremes of any range without reading every exercise, so that
// opening, paging and zooming cost the width of the plot, not the length of the history.
#include <cstdint>
#include <vector>

#include "base/Types.h"
#include "render/Canvas.h"
#include "screens/MenuState.h"

// Extremes of the speed and of the running average (x 1000) over some exercises.
struct TGraphExtremes {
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
  // Over exercises first..last (1-based, both included, first <= last); exercises past the
  // summarised ones count as the graph draws them, as zeros.
  TGraphExtremes Extremes(const TUserStats& stats, int64_t first, int64_t last) const;

 private:
  std::vector<TGraphExtremes> Blocks_;
  int64_t Covered_ = 0;
};

// Whether the view shows more exercises than the plot has columns for (at the picture
// scale): then it is drawn from the columns. A history that fits is drawn exercise by
// exercise.
bool GraphDense(const TGraphView& g, const TRect& plot, int scale);

// The shapes of a dense view.
struct TDenseGraph {
  // The speed and error areas with each column's run of points cut to its first and last:
  // the even-odd fill of a run up and down one column is the fill of its ends alone, so these
  // fill the pixels of SpeedAreaPolygon and ErrorAreaPolygon (Cairo's tessellation of the
  // long polygons rounds some edge pixels a few levels differently).
  std::vector<TPoint> SpeedArea, ErrorArea;
  // The outline of all the speed dots of radius dotRadius: every column's dots from its
  // slowest to its fastest exercise, with the round ends of its neighbours' dots.
  std::vector<TPoint> DotBand;
  // The running average through each column's first value, its extremes and its last value.
  std::vector<TPoint> AverageLine;
};
TDenseGraph DenseGraph(const TGraphView& g, const TUserStats& stats, const TGraphSummary& summary,
                       const TRect& plot, int dotRadius);

// The colour of dots laid over each other `layers` times: what many translucent dots in one
// place add up to.
TColor LayeredColour(TColor argb, int layers);

// Every how many grid lines a label is written so that neighbouring labels, `spacing` apart
// and each at most `labelSize` long, keep `gap` pixels between them; 1 while all fit.
int LabelStep(double spacing, int labelSize, int gap);
