#pragma once
// The selection band of the menu screens.
#include "base/Types.h"
#include "canvas/Canvas.h"

// A band of textWidth + 200 by height pixels (the 200 times scale) to be drawn at (left, top):
// the background under that place (or the colour without a picture) with the line picture
// laid over it, its 100 leftmost and 101 rightmost columns (times scale) fading out. Empty
// when the size is.
TBitmap MakeSelectionBand(int textWidth, int height, const TBitmap& background, TColor backColor,
                          const TBitmap& line, int clientWidth, int left, int top, int scale = 1);
// The line picture repeated from the band's left edge, once down and no further right than
// the window is wide: the line as the window's width of it would lie on the band.
void DrawSelectionLine(TCanvas& band, const TBitmap& line, int bandWidth, int bandHeight,
                       int clientWidth);
