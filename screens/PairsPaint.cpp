#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "screens/PairsView.h"
#include "screens/StatisticsScreen.h"
#include "skin/HelpFont.h"

namespace {

// The columns of a list, as fractions of its width: the right edges of the figures.
constexpr double kMsRight = 0.42, kSpeedRight = 0.72, kErrorsRight = 1.0;

}  // namespace

// A title, then the two lists side by side on the graph's backing, each a small table of the
// pair, its mean time, its speed and its error share, and under them what "_" means.
void TStatisticsScreen::PaintPairsView(TCanvas& frame) {
  const TSkinOptions& o = C.Skin.SkinOptions;
  const int s = C.Skin.PictureScale;
  const int cw = C.Painter.ClientWidth();
  const TRect& region = C.Layout.StatGraphRegion;
  const TPairsView view = BuildPairsView(C.Pairs);
  const TFontFace font = HelpFont(o);
  const int lineHeight = MeasureText(font, Ru("Пр")).Height + 4 * s;
  const int h = C.Skin.BlueGlyphHeight();

  C.Painter.DrawCentred(frame, gsBlue, Ru("Трудные пары букв"), region.Top);
  if (!view.Note.empty()) {
    // The note's head in the skin's letters, the reason under it.
    const size_t colon = view.Note.find(':');
    const T1251String reason =
        colon == T1251String::npos ? T1251String() : view.Note.substr(colon + 2);
    C.Painter.DrawCentred(frame, gsGreen, view.Note.substr(0, colon),
                          (region.Top + region.Bottom) / 2);
    frame.DrawText(font, o.HorizTextColor, (cw - MeasureText(font, reason).Width) / 2.0,
                   (region.Top + region.Bottom) / 2 + C.Skin.GreenGlyphHeight() + 10 * s, reason);
    return;
  }

  const int rows = static_cast<int>(std::max(view.Slowest.size(), view.Mistaken.size()));
  // The tables and the legend in the middle of the room under the title.
  const int block = (rows + 3) * lineHeight + 40 * s;
  const int top = std::max(region.Top + h + 20 * s, (region.Top + h + region.Bottom - block) / 2);
  const int gap = 40 * s;
  const int width = std::min((region.Width() - gap) / 2, 420 * s);
  const int left = (cw - 2 * width - gap) / 2;
  if (o.StatGraphicBackColor != 0)
    frame.FillRect(o.StatGraphicBackColor, left - 20 * s, top - 10 * s, 2 * width + gap + 40 * s,
                   (rows + 2) * lineHeight + 20 * s);

  auto right = [&](int x0, double edge, const T1251String& text, TColor colour, int y) {
    frame.DrawText(font, colour, x0 + width * edge - MeasureText(font, text).Width, y, text);
  };
  auto table = [&](int x0, const T1251String& title, const std::vector<TPairsViewRow>& list,
                   const T1251String& none) {
    frame.DrawText(font, o.TextSpeedColor, x0, top, title);
    int y = top + lineHeight;
    if (list.empty()) {
      frame.DrawText(font, o.HorizTextColor, x0, y, none);
      return;
    }
    frame.DrawText(font, o.VertTextColor, x0, y, Ru("пара"));
    right(x0, kMsRight, Ru("мс"), o.VertTextColor, y);
    right(x0, kSpeedRight, Ru("зн/мин"), o.VertTextColor, y);
    right(x0, kErrorsRight, Ru("ошибки"), o.VertTextColor, y);
    for (const TPairsViewRow& row : list) {
      y += lineHeight;
      if (y + lineHeight > region.Bottom) break;
      frame.DrawText(font, o.HorizTextColor, x0, y, row.Pair);
      right(x0, kMsRight, Digits1251(row.MeanMs), o.HorizTextColor, y);
      right(x0, kSpeedRight, Digits1251(row.SpeedCpm), o.HorizTextColor, y);
      right(x0, kErrorsRight, PairErrorsText(row.ErrorShare), o.HorizTextColor, y);
    }
  };
  table(left, Ru("Самые медленные"), view.Slowest, Ru("нет"));
  table(left + width + gap, Ru("Чаще всего с ошибками"), view.Mistaken, Ru("Пар с ошибками нет"));

  const T1251String legend = Ru("_ - начало слова; пары не реже ") +
                             Digits1251(static_cast<int64_t>(PairsViewMinRecent)) +
                             Ru(" раз, по последним ") +
                             Digits1251(static_cast<int64_t>(PairRecentCount)) + Ru(" наборам");
  const int y = std::min(top + (rows + 2) * lineHeight + 20 * s, region.Bottom - lineHeight);
  frame.DrawText(font, o.HorizTextColor, (cw - MeasureText(font, legend).Width) / 2.0, y, legend);
}
