#include "screens/BusyScreen.h"

#include "base/Text.h"
#include "skin/HelpFont.h"

// The logo stands where the splash has it, measured by the help font of the skin on show.
void TBusyScreen::Paint(const TRect& /*clip*/) {
  TCanvas& frame = Painter_.BeginBackgroundFrame();
  const int cw = Painter_.ClientWidth(), ch = Painter_.ClientHeight();
  const int h = MeasureText(HelpFont(Skin_.SkinOptions), Ru("Загрузка...")).Height;
  frame.DrawImage(Logo_, (cw - Logo_.Width()) / 2, (ch / 2 - h - Logo_.Height()) / 2);
  const T1251String wait = Ru("Пожалуйста, подождите...");
  Painter_.DrawGlyphText(frame, gsBlue, BusyText_,
                         (cw - Painter_.GlyphTextWidth(gsBlue, BusyText_)) / 2,
                         ch / 2 - Skin_.BlueGlyphHeight());
  Painter_.DrawGlyphText(frame, gsBlue, wait, (cw - Painter_.GlyphTextWidth(gsBlue, wait)) / 2,
                         ch / 2);
}
