#pragma once
// What every screen paints with: the frame on the window image, the skin's glyph text and the
// background under it. One painter serves the window; a paint hands it the window's canvas.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileRead.h"
#include "base/Text.h"
#include "base/Types.h"
#include "canvas/Canvas.h"
#include "skin/Skin.h"

// The window's client size in device pixels, asked for at the moment it is needed.
struct TClientSize {
  int Width = 0, Height = 0;
  bool operator==(const TClientSize&) const = default;
};
using TClientSizeSource = std::function<TClientSize()>;

class TPainter {
 public:
  TPainter(TClientSizeSource clientSize, const TSkin& skin, const TOptions& options)
      : ClientSize_(std::move(clientSize)), Skin_(skin), Options_(options) {}

  // The window's canvas and the area a paint covers; End forgets them. No file is read in
  // between (base/FileRead.h).
  void Begin(TCanvas& window, const TRect& clip);
  void End();

  int ClientWidth() const { return ClientSize_().Width; }
  int ClientHeight() const { return ClientSize_().Height; }

  void DrawGlyphText(TCanvas& c, TGlyphSet set, T1251View text, double x, double y,
                     double scale = 1.0);
  int GlyphTextWidth(TGlyphSet set, T1251View text) const;
  // Text in a glyph set centred on the client width.
  void DrawCentred(TCanvas& c, TGlyphSet set, T1251View text, int y);
  void RestoreBackground(TCanvas& frame, const TRect& r);
  void FillBackground(TCanvas& frame);
  // The canvas a screen paints its frame on: the window itself, clipped to the paint's area
  // and, with `parts`, to those rectangles, so that what a paint leaves undrawn stays as the
  // window shows it. Only valid inside a paint.
  TCanvas& BeginFrame();
  TCanvas& BeginFrame(const std::vector<TRect>& parts);
  // The same with the screen's background laid over the whole frame.
  TCanvas& BeginBackgroundFrame();
  // The splash shown while the program loads its data, with the program's logo.
  void PaintSplash(TCanvas& window, const TBitmap& logo);

  TCanvas* PaintWindow = nullptr;  // the window's canvas during a paint, null outside one
  TRect PaintClip;

 private:
  TClientSizeSource ClientSize_;
  const TSkin& Skin_;
  const TOptions& Options_;
  std::unique_ptr<TCanvas> FrameCanvas_;
  std::optional<TNoFileReads> NoFileReads_;
};
