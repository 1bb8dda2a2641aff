/*
 * Paints the busy screen as a whole, ignoring the clip: background, logo, then the current busy
 * text just above the middle and a fixed request to wait below it.
 */
#include "screens/BusyScreen.h"

#include "base/Text.h"

void TBusyScreen::Paint(const TRect& /*clip*/) { PaintLoading(); }

void TBusyScreen::PaintLoading() {
  TCanvas& frame = C.Painter.BeginBackgroundFrame();
  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight();
  {
    TBitmap logo = TBitmap::LoadFromFile(C.Folders.Logo);
    // This height only places the logo; the lines themselves are drawn with glyphs.
    const int h = MeasureText(C.Painter.CanvasFont, Ru("Загрузка...")).Height;
    frame.DrawImage(logo, (cw - logo.Width()) / 2, (ch / 2 - h - logo.Height()) / 2);
  }
  const std::string wait = Ru("Пожалуйста, подождите...");
  C.Painter.DrawGlyphText(frame, gsBlue, BusyText,
                          (cw - C.Painter.GlyphTextWidth(gsBlue, BusyText)) / 2,
                          ch / 2 - C.Skin.BlueGlyphHeight());
  C.Painter.DrawGlyphText(frame, gsBlue, wait, (cw - C.Painter.GlyphTextWidth(gsBlue, wait)) / 2,
                          ch / 2);
}
