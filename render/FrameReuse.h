#pragma once
// Keeping the one client-size frame between paints of the exercise and result screens.
#include <cairo.h>

#include <vector>

#include "app/frmMain.h"

// The frame as the last paint left it; a fresh transparent one when the size changed.
// Callers clear what they will copy, so the window gets exactly what a fresh frame would give.
inline TCanvas& ReusedFrame(TfrmMain& f) {
  if (!f.FrameCanvas || f.FrameBitmap.Width() != f.ClientWidth() ||
      f.FrameBitmap.Height() != f.ClientHeight())
    return f.BeginFrame();
  // A new canvas, so that no clip, transform or smoothing of another screen carries over.
  f.FrameCanvas = std::make_unique<TCanvas>(f.FrameBitmap);
  return *f.FrameCanvas;
}

// A frame with the screen's background over all of it.
inline TCanvas& BackgroundFrame(TfrmMain& f) {
  TCanvas& frame = ReusedFrame(f);
  // An opaque picture or a cleared colour replaces every pixel by itself.
  if (!f.Skin.BackgroundImage.Empty() && f.Skin.BackgroundImage.HasAlpha()) frame.Clear(0);
  f.FillBackground(frame);
  return frame;
}

inline void ClearRects(TCanvas& frame, const std::vector<TRect>& rects) {
  for (const TRect& r : rects) frame.ClearRect(r, 0);
}

// The image stretched over the rectangle, replacing what the frame held there: the same as
// drawing it over a transparent rectangle, without blending.
inline void ReplaceWithImage(TCanvas& frame, const TBitmap& img, const TRect& r) {
  if (img.Empty() || img.Width() != r.Width() || img.Height() != r.Height()) {
    frame.ClearRect(r, 0);
    frame.DrawImageScaled(img, r.Left, r.Top, r.Width(), r.Height());
    return;
  }
  cairo_t* cr = frame.Context();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, img.Surface(), r.Left, r.Top);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
  cairo_restore(cr);
}
