#include "screens/StatisticsScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Text.h"
#include "content/Lessons.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "screens/DaysView.h"
#include "screens/GraphColumns.h"
#include "screens/GraphScale.h"
#include "screens/KeyTexts.h"
#include "screens/KeyView.h"
#include "screens/PairsView.h"
#include "screens/ReadySummary.h"
#include "skin/HelpFont.h"

namespace {

// A grid of more lines than the plot has pixels (a damaged record) would be a solid block
// and take ages to draw; such a grid is left out.
bool GridFits(int64_t lines, int pixels) { return lines >= 0 && lines <= std::max(pixels, 1); }

}  // namespace

void TStatisticsScreen::Enter(uint8_t /*previous*/) {
  View_ = kGraph;
  SetupGraphView(Graph_, C.Stats, C.Layout.StatGraphRegion);
  // The statistics cannot change while they are shown; a dense view makes the summary once.
  Summary_.Clear();
}

// The graph keeps the exercises it shows, paged and zoomed as they were.
void TStatisticsScreen::Resized() {
  FitGraphView(Graph_, C.Stats, C.Layout.StatGraphRegion);
  // The keyboard of the old size is freed; the new one is composed if it shows.
  Keyboard_.Release();
  if (View_ == kKeys) ComposeKeyboard();
}

void TStatisticsScreen::Leave() { Keyboard_.Release(); }

void TStatisticsScreen::ComposeKeyboard() {
  if (Keyboard_.RestingHeld(false)) return;
  Keyboard_.Reset(C.Skin.KeyboardLayout);
  Keyboard_.ComposeResting(false);
}

void TStatisticsScreen::KeyPress(char& key) {
  if (key != ch::Escape) return;
  key = 0;
  C.BackToReady();
}

void TStatisticsScreen::KeyDown(TVirtualKey key, const TShiftState& /*shift*/) {
  const TRect& plot = C.Layout.StatGraphRegion;
  if (key == vk::Tab) {
    View_ = View_ == kGraph ? kKeys : View_ == kKeys ? kDays : View_ == kDays ? kPairs : kGraph;
    if (View_ == kKeys) ComposeKeyboard();
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  if (View_ != kGraph) return;
  switch (key) {
    case vk::Left: PageGraph(Graph_, C.Stats, -1); break;
    case vk::Right: PageGraph(Graph_, C.Stats, +1); break;
    case vk::Up: ZoomGraphIn(Graph_, C.Stats, plot); break;
    case vk::Down: ZoomGraphOut(Graph_, C.Stats, plot); break;
    default: return;
  }
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TStatisticsScreen::Paint(const TRect& /*clip*/) {
  TCanvas& frame = C.Painter.BeginFrame();
  C.Painter.FillBackground(frame);

  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight();
  const int h = C.Skin.BlueGlyphHeight(), hg = C.Skin.GreenGlyphHeight();
  const int centre = cw / 2, s = C.Skin.PictureScale;
  auto summary = [&](TGlyphSet set, const T1251String& fixed, const T1251String& text, int y) {
    C.Painter.DrawGlyphText(frame, set, text, centre - C.Painter.GlyphTextWidth(gsBlue, fixed), y);
  };
  summary(gsBlue, Ru("Рекорд: "), RecordLine(C.Stats.RecordSpeed), 10 * s);
  summary(gsGreen, Ru("Средняя: "), AverageLine(C.Stats.AverageSpeed), h + 10 * s);
  summary(gsRed, Ru("Ошибки: "), ErrorsLine(C.Stats.AverageErrors), h + hg + 10 * s);
  summary(gsGreen, Ru("Всего набрано: "), ExerciseCountLine(C.Stats.ExerciseCount),
          ch - 10 * s - h - hg);
  summary(gsBlue, Ru("За время: "),
          Ru("За время: ") + Digits1251(C.Stats.TotalSeconds / 60) + Ru(" мин. ") +
              Digits1251(C.Stats.TotalSeconds % 60) + Ru(" сек."),
          ch - 10 * s - h);

  const TSkinOptions& o = C.Skin.SkinOptions;
  const TFontFace font{o.TextFontName, o.TextFontSize};
  const TTextSize eight = MeasureText(font, "8");
  PaintSwitchHint(frame);
  if (View_ == kKeys) {
    PaintKeyView(frame);
    return;
  }
  if (View_ == kDays) {
    PaintDaysView(frame);
    return;
  }
  if (View_ == kPairs) {
    PaintPairsView(frame);
    return;
  }
  const TRect& plot = C.Layout.StatGraphRegion;
  const int left = plot.Left, top = plot.Top, right = plot.Right, bottom = plot.Bottom;

  if (o.StatGraphicBackColor != 0)
    frame.FillRect(o.StatGraphicBackColor, 0, top - 10 * s - eight.Width / 2.0, cw,
                   1.5 * eight.Height + (bottom - top) + 20 * s);

  if (Graph_.GraphDivisions > 0 && GridFits(Graph_.GraphDivisions, right - left)) {
    const float dx = static_cast<float>(static_cast<double>(right - left) / Graph_.GraphDivisions);
    // Long exercise numbers would run into each other: only every step-th line is labelled.
    const int widest = std::max(
        MeasureText(font, Digits1251(Graph_.GraphFirst)).Width,
        MeasureText(
            font, Digits1251(static_cast<int64_t>(Graph_.GraphDivisions) * Graph_.GraphPerDivision +
                             Graph_.GraphFirst))
            .Width);
    const int step = LabelStep(dx, widest, eight.Width / 2);
    for (int i = 0; i <= Graph_.GraphDivisions; ++i) {
      const double x = left + i * static_cast<double>(dx);
      frame.DrawLine(o.VertLineColor, s, x, top, x, bottom, true);
      if (i % step != 0) continue;
      const T1251String label =
          Digits1251(static_cast<int64_t>(i) * Graph_.GraphPerDivision + Graph_.GraphFirst);
      frame.DrawText(font, o.HorizTextColor, x - MeasureText(font, label).Width / 2.0,
                     bottom + 10 * s, label);
    }
  }
  if (Graph_.SpeedDivisions > 0 && GridFits(Graph_.SpeedDivisions, bottom - top)) {
    const float dy = static_cast<float>(static_cast<double>(bottom - top) / Graph_.SpeedDivisions);
    // Counted from the zero at the bottom, so that it keeps its label.
    const int step = LabelStep(dy, eight.Height, 2 * s);
    for (int j = 0; j <= Graph_.SpeedDivisions; ++j) {
      const double y = top + j * static_cast<double>(dy);
      frame.DrawLine(o.HorizLineColor, s, left, y, right, y, true);
      if ((Graph_.SpeedDivisions - j) % step != 0) continue;
      const T1251String label =
          Digits1251((static_cast<int64_t>(Graph_.SpeedDivisions) - j) * Graph_.SpeedStep);
      frame.DrawText(font, o.VertTextColor, left - 10 * s - MeasureText(font, label).Width,
                     y - eight.Height / 2.0, label);
    }
  }

  frame.SetAntialias(true);
  // One dot drawn once and stamped at every point: the same pixels as a round path filled at
  // each, for a fraction of the cost.
  TBitmap dot = TBitmap::Create(6 * s, 6 * s, true);
  {
    TCanvas c(dot);
    c.SetAntialias(true);
    c.FillEllipse(o.SpeedPointsColor, 0, 0, 6 * s, 6 * s);
  }
  if (GraphDense(Graph_, plot, s)) {
    if (Summary_.Covered() == 0) Summary_.Build(C.Stats);
    const TDenseGraph d = DenseGraph(Graph_, C.Stats, Summary_, plot, 3 * s);
    frame.FillPolygon(o.SpeedColor, d.SpeedArea);
    for (const TPoint& p : d.Dots) frame.DrawImage(dot, p.X - 3 * s, p.Y - 3 * s);
    // Dots 6 pixels wide a pixel or less apart: every place of the band is under several.
    frame.FillPolygon(LayeredColour(o.SpeedPointsColor, 6 * s), d.DotBand);
    frame.FillPolygon(o.ErrorsColor, d.ErrorArea);
    frame.DrawPolyline(o.AverageSpeedLineColor, 2 * s, d.AverageLine);
    return;
  }
  frame.FillPolygon(o.SpeedColor, SpeedAreaPolygon(Graph_, C.Stats, plot));
  const std::vector<TPoint> points = SpeedPoints(Graph_, C.Stats, plot);
  // The record is the widest value, so its width decides for every point alike.
  const bool values =
      MeasureText(font, Digits1251(C.Stats.RecordSpeed)).Width + 6 * s < Graph_.GraphXScale;
  for (size_t k = 0; k < points.size(); ++k) {
    frame.DrawImage(dot, points[k].X - 3 * s, points[k].Y - 3 * s);
    const size_t entry = Graph_.GraphFirst - 1 + k;
    if (values && entry < C.Stats.History.size())
      frame.DrawText(font, o.TextSpeedColor, points[k].X, points[k].Y,
                     Digits1251(SpeedLabel(C.Stats.History[entry].Speed)));
  }
  frame.FillPolygon(o.ErrorsColor, ErrorAreaPolygon(Graph_, C.Stats, plot));
  frame.DrawPolyline(o.AverageSpeedLineColor, 2 * s, AverageLinePoints(Graph_, C.Stats, plot));
}

void TStatisticsScreen::PaintSwitchHint(TCanvas& frame) {
  const TSkinOptions& o = C.Skin.SkinOptions;
  const TFontFace font = HelpFont(o);
  const T1251String hint = View_ == kGraph  ? Ru("Tab - клавиши")
                           : View_ == kKeys ? Ru("Tab - по дням")
                           : View_ == kDays ? Ru("Tab - пары букв")
                                            : Ru("Tab - график");
  const TTextSize size = MeasureText(font, hint);
  const int s = C.Skin.PictureScale;
  const int x = C.Painter.ClientWidth() - size.Width - 20 * s;
  const int y = C.Painter.ClientHeight() - size.Height - 5 * s;
  // On the help line's colour, as the function keys of the ready screen stand.
  if (o.HelpLineBackColor != 0)
    frame.FillRect(o.HelpLineBackColor, x - 10 * s, y - 5 * s, size.Width + 20 * s,
                   size.Height + 10 * s);
  frame.DrawText(font, o.HelpTextColor, x, y, hint);
}

void TStatisticsScreen::PaintKeyView(TCanvas& frame) {
  const TSkin& skin = C.Skin;
  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight();
  const int h = skin.BlueGlyphHeight(), hg = skin.GreenGlyphHeight();
  const TRect& plot = C.Layout.StatGraphRegion;
  const TKeySummaries keys = SummariseKeys(C.KeyRecord);
  const std::vector<TKeySummary> worst = WorstKeys(keys, 5);
  const bool any =
      std::any_of(keys.begin(), keys.end(), [](const TKeySummary& k) { return k.Count > 0; });
  if (!any) {
    C.Painter.DrawCentred(frame, gsBlue, Ru("Пока нет данных о клавишах"),
                          (plot.Top + plot.Bottom - h) / 2);
    return;
  }

  const int left = (cw - skin.KeyboardWidth) / 2, top = plot.Top;
  frame.DrawImage(Keyboard_.Resting(false), left, top);
  const double slowMs = SlowKeyMs(keys);
  for (int k = 1; k <= KeyboardKeyCount; ++k) {
    const TKeySummary& s = keys[static_cast<size_t>(k)];
    if (!KeyJudged(s)) continue;
    const TKeyRect& r = skin.KeyRects[static_cast<size_t>(k)];
    frame.FillRect(KeyTint(KeyWeakness(s, slowMs)), left + r.X, top + r.Y, r.Width, r.Height);
  }

  // The list stops above the summary at the bottom of the screen.
  const int s = skin.PictureScale;
  const int bottom = ch - 10 * s - h - hg - 10 * s;
  int y = top + skin.KeyboardHeight + 20 * s;
  if (worst.empty() && y + h <= bottom) {
    C.Painter.DrawCentred(frame, gsGreen, Ru("Клавиш с частыми ошибками нет"), y);
    y += h;
  }
  for (const TKeySummary& s : worst) {
    if (y + h > bottom) break;
    const T1251String line = WorstKeyLine(KeyPositionName(s.Key), s.ErrorRate(), s.SpeedCpm());
    C.Painter.DrawGlyphText(frame, gsRed, line, cw / 2 - C.Painter.GlyphTextWidth(gsRed, line) / 2,
                            y);
    y += h;
  }
  // The lessons' targets, then what each open letter still misses, in the help font and
  // gathered into lines as wide as the screen, as many lines as it holds.
  const TSkinOptions& o = skin.SkinOptions;
  const TFontFace font = HelpFont(o);
  const int width = cw - 40 * s;
  std::vector<T1251String> lines = {LessonTargetsLine()};
  T1251String line;
  for (char c : LessonUnlockedChars(C.KeyRecord.LessonLevel)) {
    if (static_cast<unsigned char>(c) < 0xE0) continue;  // small letters а..я only
    const T1251String missing = LessonKeyMissing(C.KeyRecord, c);
    if (missing.empty()) continue;
    const T1251String longer = line.empty() ? missing : line + ";   " + missing;
    if (!line.empty() && MeasureText(font, longer).Width > width) {
      lines.push_back(line);
      line = missing;
    } else {
      line = longer;
    }
  }
  lines.push_back(line.empty() ? Ru("Все открытые буквы у цели") : line);
  y += 10 * s;
  for (const T1251String& text : lines) {
    const TTextSize size = MeasureText(font, text);
    if (y + size.Height > bottom) break;
    if (o.HelpLineBackColor != 0)
      frame.FillRect(o.HelpLineBackColor, (cw - size.Width) / 2 - 10 * s, y, size.Width + 20 * s,
                     size.Height);
    frame.DrawText(font, o.HelpTextColor, (cw - size.Width) / 2, y, text);
    y += size.Height;
  }
}

// Bars of minutes on the left scale, the line of the mean speed on the right one, the error
// share as a thin red line within the plot, and the sentences under it. A day without
// practice is a gap: no bar, and the speed line breaks there.
void TStatisticsScreen::PaintDaysView(TCanvas& frame) {
  const TSkinOptions& o = C.Skin.SkinOptions;
  const int s = C.Skin.PictureScale;
  const TFontFace font{o.TextFontName, o.TextFontSize};
  const TTextSize eight = MeasureText(font, "8");
  const TDate today = C.Platform.LocalDate();
  TDaysView view = BuildDaysView(C.Days, today);
  if (T1251String evenness = EvennessDaysLine(C.Pairs, today); !evenness.empty())
    view.Lines.push_back(std::move(evenness));
  const TRect& region = C.Layout.StatGraphRegion;
  const int cw = C.Painter.ClientWidth();
  const int lineHeight = eight.Height + 4 * s;
  const int textTop = region.Bottom - static_cast<int>(view.Lines.size()) * lineHeight;
  if (o.StatGraphicBackColor != 0)
    frame.FillRect(o.StatGraphicBackColor, 0, region.Top - 10 * s - eight.Width / 2.0, cw,
                   region.Height() + 20 * s + eight.Height);
  for (size_t i = 0; i < view.Lines.size(); ++i) {
    const T1251String& line = view.Lines[i];
    frame.DrawText(font, i == 0 && C.Days.Days.size() < 2 ? o.TextSpeedColor : o.HorizTextColor,
                   (cw - MeasureText(font, line).Width) / 2.0,
                   textTop + static_cast<double>(i) * lineHeight, line);
  }
  // The plot above the sentences, with room for the legend over it and the dates under it.
  const int left = region.Left, right = region.Right;
  const int top = region.Top + lineHeight;
  const int bottom = textTop - 2 * lineHeight;
  if (view.MaxMinutes == 0 || bottom - top < 20 * s || view.Bars.empty()) return;
  const T1251String legend =
      Ru("Минуты занятий (столбцы), средняя скорость в зн/мин (линия)") +
      (view.ByWeek ? Ru(", по неделям") : T1251String()) +
      (view.ByWeek || C.Pairs.Days.empty() ? T1251String() : Ru(", над ними ровность")) +
      Ru("; ошибки до ") + Digits1251(static_cast<int>(std::ceil(view.MaxErrorShare * 100))) + " %";
  frame.DrawText(font, o.HorizTextColor, (cw - MeasureText(font, legend).Width) / 2.0,
                 region.Top - eight.Height / 2.0, legend);

  const int n = static_cast<int>(view.Bars.size());
  const double slot = static_cast<double>(right - left) / std::max(n, DaysViewBars / 3);
  const double height = bottom - top;
  const double maxSpeed = std::max<double>(view.MaxSpeed, 1) * 1.1;
  const double maxShare = std::max(view.MaxErrorShare, 0.01);
  // Four even steps of whole minutes.
  const int64_t maxMinutes = (view.MaxMinutes + 3) / 4 * 4;
  // The scales: minutes on the left, speed on the right, four steps each.
  for (int j = 0; j <= 4; ++j) {
    const double y = bottom - height * j / 4;
    frame.DrawLine(o.HorizLineColor, s, left, y, right, y, true);
    const T1251String minutes = Digits1251(maxMinutes * j / 4);
    frame.DrawText(font, o.VertTextColor, left - 10 * s - MeasureText(font, minutes).Width,
                   y - eight.Height / 2.0, minutes);
    const T1251String speed = Digits1251(static_cast<int64_t>(std::lround(maxSpeed * j / 4)));
    frame.DrawText(font, o.AverageSpeedLineColor, right + 10 * s, y - eight.Height / 2.0, speed);
  }
  // A label every few bars, as many as fit.
  const int labelWidth = MeasureText(font, "00.00").Width + 10 * s;
  const int every = std::max(1, static_cast<int>(std::ceil(labelWidth / slot)));
  std::vector<TPoint> speedLine, errorLine;
  auto flush = [&](std::vector<TPoint>& points, TColor colour, int width) {
    if (points.size() == 1)
      frame.FillEllipse(colour, points[0].X - 3 * s, points[0].Y - 3 * s, 6 * s, 6 * s);
    else if (points.size() > 1)
      frame.DrawPolyline(colour, width * s, points);
    points.clear();
  };
  frame.SetAntialias(true);
  for (int i = 0; i < n; ++i) {
    const TDaysBar& bar = view.Bars[static_cast<size_t>(i)];
    const double x = left + slot * i;
    const int centre = static_cast<int>(std::lround(x + slot / 2));
    if (i % every == 0 || i == n - 1) {
      const T1251String label = ShortDate(bar.First);
      const int w = MeasureText(font, label).Width;
      if (i % every == 0 || x + slot / 2 - w / 2.0 > left + slot * (i - i % every) + labelWidth)
        frame.DrawText(font, o.HorizTextColor, centre - w / 2.0, bottom + 5 * s, label);
    }
    if (!bar.Practised) {
      flush(speedLine, o.AverageSpeedLineColor, 2);
      flush(errorLine, o.ErrorsColor, 1);
      continue;
    }
    const double minutes = static_cast<double>((bar.Stats.Seconds + 59) / 60);
    const double h = height * minutes / static_cast<double>(maxMinutes);
    frame.FillRect(o.SpeedColor, x + slot * 0.15, bottom - h, slot * 0.7, h);
    // The day's evenness over its bar, where a day's bar is wide enough for it.
    const auto evenness = view.ByWeek ? C.Pairs.Days.end() : C.Pairs.Days.find(bar.First);
    if (evenness != C.Pairs.Days.end() && evenness->second.Exercises > 0 && slot >= labelWidth) {
      const T1251String percent = Digits1251(evenness->second.Percent()) + " %";
      frame.DrawText(font, o.VertTextColor, centre - MeasureText(font, percent).Width / 2.0,
                     bottom - h - eight.Height - 2 * s, percent);
    }
    speedLine.push_back({centre, static_cast<int>(std::lround(
                                     bottom - height * bar.Stats.MeanSpeed() / maxSpeed))});
    errorLine.push_back({centre, static_cast<int>(std::lround(
                                     bottom - height * 0.25 * bar.Stats.ErrorShare() / maxShare))});
  }
  flush(speedLine, o.AverageSpeedLineColor, 2);
  flush(errorLine, o.ErrorsColor, 1);
}
