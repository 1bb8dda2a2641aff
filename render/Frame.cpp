#include <cmath>
#include <cstring>

#include "app/frmMain.h"
#include "base/Text.h"
#include "content/GlyphAlphabet.h"

namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// A character outside the alphabet (a skin folder's name may hold one) draws nothing and
// advances like a space, so that measuring and drawing agree and the text keeps its gaps.
void TfrmMain::DrawGlyphText(TCanvas& c, TGlyphSet set, const std::string& text, double x, double y,
                             double scale) {
  const int clientWidth = ClientWidth();
  for (char ch : text) {
    int p = GlyphIndex(ch);
    const TImageEntry& g = Skin.Glyphs[set + (p == 0 ? 92 : p)];
    // The left edge must lie further right than the glyph's own width, not merely inside.
    if (p != 0 && x - g.Width > 0 && x < clientWidth)
      c.DrawImageScaled(g.Image, x, y, Round(scale * g.Width), Round(scale * g.Height));
    x += Round(scale * (g.Width - Skin.TextPacking));
  }
}

int TfrmMain::GlyphTextWidth(TGlyphSet set, const std::string& text) const {
  int width = 0;
  for (char ch : text) {
    int p = GlyphIndex(ch);
    width += Skin.Glyphs[set + (p == 0 ? 92 : p)].Width - Skin.TextPacking;
  }
  return width;
}

void TfrmMain::RestoreBackground(TCanvas& frame, const TRect& r) {
  if (!Skin.BackgroundImage.Empty())
    frame.DrawImagePart(Skin.BackgroundImage, r.Left, r.Top, r.Left, r.Top, r.Width(), r.Height());
  else
    frame.FillRect(Options.BackColor, r.Left, r.Top, r.Width(), r.Height());
}

void TfrmMain::FillBackground(TCanvas& frame) {
  if (!Skin.BackgroundImage.Empty())
    frame.DrawImage(Skin.BackgroundImage, 0, 0);
  else
    frame.Clear(Options.BackColor);
}

void TfrmMain::CopyToWindow(TCanvas& window, const TRect& r) {
  window.DrawImagePart(FrameBitmap, r.Left, r.Top, r.Left, r.Top, r.Width(), r.Height());
}

TCanvas& TfrmMain::BeginFrame() { return BeginFrame(TRect{0, 0, ClientWidth(), ClientHeight()}); }

// The frame bitmap lives across paints; only the part that this paint can copy out needs to
// start transparent, since the window clips every copy to the paint's area. The canvas is new
// each time, so no clip, transform or smoothing of an earlier screen carries over.
TCanvas& TfrmMain::BeginFrame(const TRect& clip) {
  FrameCanvas.reset();
  if (FrameBitmap.Width() != ClientWidth() || FrameBitmap.Height() != ClientHeight()) {
    FrameBitmap = TBitmap::Create(ClientWidth(), ClientHeight(), true);
    FrameCanvas = std::make_unique<TCanvas>(FrameBitmap);
    return *FrameCanvas;
  }
  FrameCanvas = std::make_unique<TCanvas>(FrameBitmap);
  FrameCanvas->ClearRect(clip, 0);
  return *FrameCanvas;
}

void TfrmMain::PaintSplash(TCanvas& window) {
  const int cw = ClientWidth(), ch = ClientHeight();
  CanvasFont = TFontFace{"Arial", Round(ch / 10.0 * 0.5)};
  const std::string loading = Ru("Загрузка..."), wait = Ru("Пожалуйста, подождите...");
  const int h = MeasureText(CanvasFont, loading).Height;
  {
    TBitmap logo = TBitmap::LoadFromFile(ExeDir + "data/logo.png");
    window.DrawImage(logo, (cw - logo.Width()) / 2, (ch / 2 - h - logo.Height()) / 2);
  }
  const int w1 = MeasureText(CanvasFont, loading).Width;
  const int w2 = MeasureText(CanvasFont, wait).Width;
  window.DrawText(CanvasFont, 0xFFFFFFFFu, (cw - w1) / 2.0, ch / 2.0 - h, loading);
  window.DrawText(CanvasFont, 0xFFFFFFFFu, (cw - w2) / 2.0, ch / 2.0, wait);
}
