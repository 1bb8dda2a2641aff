#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "render/Painter.h"

namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// How far a glyph moves the pen: its width less the skin's packing, but never backwards, so
// that no text has a negative width and the line it makes always moves the way it is pushed.
int64_t Advance(int glyphWidth, int32_t packing) {
  return std::max<int64_t>(int64_t{glyphWidth} - packing, 0);
}

}  // namespace

// A character outside the alphabet (a skin folder's name may hold one) draws nothing and
// advances like a space, so that measuring and drawing agree and the text keeps its gaps.
void TPainter::DrawGlyphText(TCanvas& c, TGlyphSet set, T1251View text, double x, double y,
                             double scale) {
  const int clientWidth = ClientWidth();
  for (char ch : text) {
    int p = GlyphIndex(ch);
    const TImageEntry& g = Skin_.Glyphs[set + (p == 0 ? 92 : p)];
    // The left edge must lie further right than the glyph's own width, not merely inside.
    if (p != 0 && x - g.Width > 0 && x < clientWidth)
      c.DrawImageScaled(g.Image, x, y, Round(scale * g.Width), Round(scale * g.Height));
    x += std::nearbyint(scale * static_cast<double>(Advance(g.Width, Skin_.TextPacking)));
  }
}

int TPainter::GlyphTextWidth(TGlyphSet set, T1251View text) const {
  int64_t width = 0;
  for (char ch : text) {
    int p = GlyphIndex(ch);
    width += Advance(Skin_.Glyphs[set + (p == 0 ? 92 : p)].Width, Skin_.TextPacking);
  }
  return static_cast<int>(std::min<int64_t>(width, std::numeric_limits<int>::max()));
}

void TPainter::RestoreBackground(TCanvas& frame, const TRect& r) {
  if (!Skin_.BackgroundImage.Empty())
    Skin_.BackgroundImage.DrawPart(frame, r.Left, r.Top, r.Left, r.Top, r.Width(), r.Height());
  else
    frame.FillRect(Options_.BackColor, r.Left, r.Top, r.Width(), r.Height());
}

void TPainter::FillBackground(TCanvas& frame) {
  if (!Skin_.BackgroundImage.Empty())
    Skin_.BackgroundImage.Draw(frame, 0, 0);
  else
    frame.Clear(Options_.BackColor);
}

void TPainter::Begin(TCanvas& window, const TRect& clip) {
  PaintWindow = &window;
  PaintClip = clip;
  NoFileReads_.emplace();
}

void TPainter::End() {
  FrameCanvas_.reset();
  PaintWindow = nullptr;
  NoFileReads_.reset();
}

void TPainter::DrawCentred(TCanvas& c, TGlyphSet set, T1251View text, int y) {
  DrawGlyphText(c, set, text, (ClientWidth() - GlyphTextWidth(set, text)) / 2, y);
}

TCanvas& TPainter::BeginFrame() { return BeginFrame({TRect{0, 0, ClientWidth(), ClientHeight()}}); }

// A screen composes its frame straight on the window image. A separate frame bitmap would
// start transparent and be copied over the window part by part; drawing on the window,
// clipped to those parts, with clears that blend rather than replace, gives the same pixels
// without a second client-sized image in memory and without the copy.
TCanvas& TPainter::BeginFrame(const std::vector<TRect>& parts) {
  FrameCanvas_.reset();
  if (!PaintWindow) {
    // Outside a paint there is no window to draw on: hand out a canvas that draws nothing.
    static TBitmap nowhere = TBitmap::Create(1, 1, true);
    FrameCanvas_ = std::make_unique<TCanvas>(nowhere);
    FrameCanvas_->SetClip(TRect{}, {});
    return *FrameCanvas_;
  }
  // A new canvas, so that no clip, transform or smoothing of an earlier screen carries over.
  // It keeps to the pieces of the window that this paint redraws, as the window's canvas
  // does: what lies between them is neither drawn nor sent.
  std::vector<TRect> pieces;
  const std::vector<TRect> windowClip = PaintWindow->ClipRects();
  for (const TRect& part : parts)
    for (const TRect& w : windowClip) {
      const TRect piece = IntersectRect(part, w);
      if (!piece.IsEmpty()) pieces.push_back(piece);
    }
  FrameCanvas_ = std::make_unique<TCanvas>(PaintWindow->Target());
  FrameCanvas_->SetBlendClears(true);
  FrameCanvas_->SetClip(PaintClip, pieces);
  return *FrameCanvas_;
}

TCanvas& TPainter::BeginBackgroundFrame() {
  TCanvas& frame = BeginFrame();
  FillBackground(frame);
  return frame;
}

void TPainter::PaintSplash(TCanvas& window, const TBitmap& logo) {
  const int cw = ClientWidth(), ch = ClientHeight();
  const TFontFace font{"Arial", Round(ch / 10.0 * 0.5)};
  const T1251String loading = Ru("Загрузка..."), wait = Ru("Пожалуйста, подождите...");
  const int h = MeasureText(font, loading).Height;
  window.DrawImage(logo, (cw - logo.Width()) / 2, (ch / 2 - h - logo.Height()) / 2);
  const int w1 = MeasureText(font, loading).Width;
  const int w2 = MeasureText(font, wait).Width;
  window.DrawText(font, 0xFFFFFFFFu, (cw - w1) / 2.0, ch / 2.0 - h, loading);
  window.DrawText(font, 0xFFFFFFFFu, (cw - w2) / 2.0, ch / 2.0, wait);
}
