#pragma once
// What every screen paints with: the frame on the window image, the skin's glyph text and the
// background under it. One painter serves the window; a paint hands it the window's canvas.
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "platform/Platform.h"
#include "render/Canvas.h"
#include "skin/Skin.h"

class TPainter {
 public:
  TPainter(const IPlatform& platform, const TSkin& skin, const TOptions& options)
      : Platform_(platform), Skin_(skin), Options_(options) {}

  // The window's canvas and the area a paint covers; End forgets them.
  void Begin(TCanvas& window, const TRect& clip);
  void End();

  int ClientWidth() const { return Platform_.ClientWidth(); }
  int ClientHeight() const { return Platform_.ClientHeight(); }

  void DrawGlyphText(TCanvas& c, TGlyphSet set, const std::string& text, double x, double y,
                     double scale = 1.0);
  int GlyphTextWidth(TGlyphSet set, const std::string& text) const;
  // Text in a glyph set centred on the client width.
  void DrawCentred(TCanvas& c, TGlyphSet set, const std::string& text, int y);
  void RestoreBackground(TCanvas& frame, const TRect& r);
  void FillBackground(TCanvas& frame);
  // The canvas a screen paints its frame on: the window itself, clipped to the paint's area
  // and, with `parts`, to those rectangles, so that what a paint leaves undrawn stays as the
  // window shows it. Only valid inside a paint.
  TCanvas& BeginFrame();
  TCanvas& BeginFrame(const std::vector<TRect>& parts);
  // The same with the screen's background laid over the whole frame.
  TCanvas& BeginBackgroundFrame();
  // The splash shown while the program loads its data.
  void PaintSplash(TCanvas& window, const std::string& logoPath);

  // The font the window canvas measures with: the last one a screen drew or measured with.
  TFontFace CanvasFont{"Arial", 10};
  TCanvas* PaintWindow = nullptr;  // the window's canvas during a paint, null outside one
  TRect PaintClip;

 private:
  const IPlatform& Platform_;
  const TSkin& Skin_;
  const TOptions& Options_;
  std::unique_ptr<TCanvas> FrameCanvas_;
};
