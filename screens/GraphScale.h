#pragma once
// Paging, zooming and the geometry of the statistics graph, over plain data.
#include <vector>

#include "base/Types.h"
#include "canvas/Canvas.h"

// View state of the statistics graph.
struct TGraphView {
  int GraphFirst = 1;
  int GraphCount = 0;
  int GraphDivisions = 1;
  int GraphPerDivision = 1;
  float GraphXScale = 0;
  int SpeedStep = 10;
  int SpeedDivisions = 10;
  float GraphYScale = 0;
};

// The whole history on screen, with the axes scaled to fit the plot.
void SetupGraphView(TGraphView& g, const TUserStats& stats, const TRect& plot);

// The same exercises on a plot of another size: both axes scaled to fit it.
void FitGraphView(TGraphView& g, const TUserStats& stats, const TRect& plot);

// Left (direction -1) and Right (+1): one exercise at a time, or a fiftieth of those shown.
void PageGraph(TGraphView& g, const TUserStats& stats, int direction);

// Up: half as many exercises; Down: twice as many. Both rescale the horizontal axis.
void ZoomGraphIn(TGraphView& g, const TUserStats& stats, const TRect& plot);
void ZoomGraphOut(TGraphView& g, const TUserStats& stats, const TRect& plot);

// The horizontal axis fitted to GraphCount after a zoom key.
void RescaleGraphX(TGraphView& g, const TUserStats& stats, const TRect& plot);

// Pixels per exercise for the current divisions, within [0, 1000].
float GraphXScaleFor(const TGraphView& g, const TRect& plot);

// The exercises the graph can read: ExerciseCount, limited to the entries present.
int GraphExercises(const TUserStats& stats);

// The label of an exercise's speed (stored x 1000): rounded as the result screen and the
// record round the speed, so the graph shows the figure the learner saw there.
int64_t SpeedLabel(int32_t speed);

// The speed dots: point k-1 for shown exercise k (x, y of its speed).
std::vector<TPoint> SpeedPoints(const TGraphView& g, const TUserStats& stats, const TRect& plot);
// Area polygons: (left, bottom), the points, (x of the last point, bottom).
std::vector<TPoint> SpeedAreaPolygon(const TGraphView& g, const TUserStats& stats,
                                     const TRect& plot);
// The share of each speed lost to errors.
std::vector<TPoint> ErrorAreaPolygon(const TGraphView& g, const TUserStats& stats,
                                     const TRect& plot);
// The running average stored with each shown exercise.
std::vector<TPoint> AverageLinePoints(const TGraphView& g, const TUserStats& stats,
                                      const TRect& plot);

// The x of shown exercise k (0-based) and the y of a value in characters per minute, rounded
// as every shape of the graph rounds them.
int GraphPointX(const TGraphView& g, const TRect& plot, int64_t k);
int GraphPointY(const TGraphView& g, const TRect& plot, double value);
