/*
 * Composes the selection band as a bitmap of its own: the background first, the line picture over
 * it, then the alpha of the edge columns.
 */
#include "screens/SelectionBand.h"

#include "screens/UserListLogic.h"

void DrawSelectionLine(TCanvas& band, const TBitmap& line, int bandWidth, int bandHeight,
                       int clientWidth) {
  band.FillRectTexture(line, 0, 0, std::min(bandWidth, clientWidth),
                       std::min(bandHeight, line.Height()));
}

#include <algorithm>

TBitmap MakeSelectionBand(int textWidth, int height, const TBitmap& background, TColor backColor,
                          const TBitmap& line, int clientWidth, int left, int top, int scale) {
  TBitmap band = TBitmap::Create(textWidth + 200 * scale, height, true);
  if (band.Empty()) return band;
  {
    // The canvas lives only in this block, so drawing has ended before the columns' alpha is
    // changed in the same bitmap.
    TCanvas c(band);
    if (!background.Empty())
      c.DrawImagePart(background, 0, 0, left, top, band.Width(), height);
    else
      c.Clear(backColor);
    DrawSelectionLine(c, line, band.Width(), height, clientWidth);
  }
  // A negative result from SelectionBandAlpha means the column keeps the alpha it has.
  for (int x = band.Width() - 1; x >= 0; --x) {
    int alpha = SelectionBandAlpha(x, band.Width(), scale);
    if (alpha >= 0) band.SetColumnAlpha(x, static_cast<uint8_t>(alpha));
  }
  return band;
}
