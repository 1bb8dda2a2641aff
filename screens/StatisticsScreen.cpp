#include <algorithm>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/GraphScale.h"
#include "screens/ReadySummary.h"

namespace {

// A grid of more lines than the plot has pixels (a damaged record) would be a solid block
// and take ages to draw; such a grid is left out.
bool GridFits(int64_t lines, int pixels) { return lines >= 0 && lines <= std::max(pixels, 1); }

}  // namespace

void TfrmMain::SetupGraph() { SetupGraphView(Graph, Stats, Layout.StatGraphRegion); }

void TfrmMain::StatisticsKeyDown(TVirtualKey key) {
  const TRect& plot = Layout.StatGraphRegion;
  switch (key) {
    case vk::Left: PageGraph(Graph, Stats, -1); break;
    case vk::Right: PageGraph(Graph, Stats, +1); break;
    case vk::Up: ZoomGraphIn(Graph, Stats, plot); break;
    case vk::Down: ZoomGraphOut(Graph, Stats, plot); break;
    default: return;
  }
  Invalidate(Layout.ClientRegion);
}

void TfrmMain::PaintStatistics() {
  TCanvas& frame = BeginFrame();
  FillBackground(frame);

  const int cw = ClientWidth(), ch = ClientHeight();
  const int h = Skin.BlueGlyphHeight(), hg = Skin.GreenGlyphHeight();
  const int centre = cw / 2;
  auto summary = [&](TGlyphSet set, const std::string& fixed, const std::string& text, int y) {
    DrawGlyphText(frame, set, text, centre - GlyphTextWidth(gsBlue, fixed), y);
  };
  summary(gsBlue, Ru("Рекорд: "), RecordLine(Stats.RecordSpeed), 10);
  summary(gsGreen, Ru("Средняя: "), AverageLine(Stats.AverageSpeed), h + 10);
  summary(gsRed, Ru("Ошибки: "), ErrorsLine(Stats.AverageErrors), h + hg + 10);
  summary(gsGreen, Ru("Всего набрано: "), ExerciseCountLine(Stats.ExerciseCount),
          ch - 10 - h - hg);
  summary(gsBlue, Ru("За время: "),
          Ru("За время: ") + std::to_string(Stats.TotalSeconds / 60) + Ru(" мин. ") +
              std::to_string(Stats.TotalSeconds % 60) + Ru(" сек."),
          ch - 10 - h);

  const TSkinOptions& o = Skin.SkinOptions;
  CanvasFont = TFontFace{o.TextFontName, o.TextFontSize};
  const TFontFace& font = CanvasFont;
  const TTextSize eight = MeasureText(font, "8");
  const TRect& plot = Layout.StatGraphRegion;
  const int left = plot.Left, top = plot.Top, right = plot.Right, bottom = plot.Bottom;

  if (o.StatGraphicBackColor != 0)
    frame.FillRect(o.StatGraphicBackColor, 0, top - 10 - eight.Width / 2.0, cw,
                   1.5 * eight.Height + (bottom - top) + 20);

  if (Graph.GraphDivisions > 0 && GridFits(Graph.GraphDivisions, right - left)) {
    const float dx = static_cast<float>(static_cast<double>(right - left) / Graph.GraphDivisions);
    for (int i = 0; i <= Graph.GraphDivisions; ++i) {
      const double x = left + i * static_cast<double>(dx);
      frame.DrawLine(o.VertLineColor, 1, x, top, x, bottom, true);
      const std::string label = std::to_string(
          static_cast<int64_t>(i) * Graph.GraphPerDivision + Graph.GraphFirst);
      frame.DrawText(font, o.HorizTextColor, x - MeasureText(font, label).Width / 2.0,
                     bottom + 10, label);
    }
  }
  if (Graph.SpeedDivisions > 0 && GridFits(Graph.SpeedDivisions, bottom - top)) {
    const float dy = static_cast<float>(static_cast<double>(bottom - top) / Graph.SpeedDivisions);
    for (int j = 0; j <= Graph.SpeedDivisions; ++j) {
      const double y = top + j * static_cast<double>(dy);
      frame.DrawLine(o.HorizLineColor, 1, left, y, right, y, true);
      const std::string label = std::to_string(
          (static_cast<int64_t>(Graph.SpeedDivisions) - j) * Graph.SpeedStep);
      frame.DrawText(font, o.VertTextColor, left - 10 - MeasureText(font, label).Width,
                     y - eight.Height / 2.0, label);
    }
  }

  frame.SetAntialias(true);
  frame.FillPolygon(o.SpeedColor, SpeedAreaPolygon(Graph, Stats, plot));
  const std::vector<TPoint> points = SpeedPoints(Graph, Stats, plot);
  // The record is the widest value, so its width decides for every point alike.
  const bool values =
      MeasureText(font, std::to_string(Stats.RecordSpeed)).Width + 6 < Graph.GraphXScale;
  for (size_t k = 0; k < points.size(); ++k) {
    frame.FillEllipse(o.SpeedPointsColor, points[k].X - 3, points[k].Y - 3, 6, 6);
    const size_t entry = Graph.GraphFirst - 1 + k;
    if (values && entry < Stats.History.size())
      frame.DrawText(font, o.TextSpeedColor, points[k].X, points[k].Y,
                     std::to_string(Stats.History[entry].Speed / 1000));
  }
  frame.FillPolygon(o.ErrorsColor, ErrorAreaPolygon(Graph, Stats, plot));
  frame.DrawPolyline(o.AverageSpeedLineColor, 2, AverageLinePoints(Graph, Stats, plot));
}
