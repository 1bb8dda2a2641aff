#pragma once
// An opaque picture kept in three bytes a pixel instead of four. The background is the one
// picture the size of the window, 33 MB at 3840 x 2160 as an image; packed it is a quarter
// smaller. It is only ever copied from, a part at a time: unpacked straight into an image
// clipped to whole-pixel rectangles, otherwise through a small image the rows pass on their
// way.
#include <cstddef>
#include <memory>

#include "canvas/Canvas.h"

class TPackedPicture {
 public:
  TPackedPicture() = default;
  // The colours of an opaque picture; a picture with transparency is taken as opaque.
  static TPackedPicture Pack(const TBitmap& picture);

  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool Empty() const { return !Data_ || Width_ <= 0 || Height_ <= 0; }
  void Reset() { *this = TPackedPicture(); }

  // The same pixels as c.DrawImagePart of the picture as an opaque image: the source
  // rectangle (sx, sy, w, h) unscaled to (dx, dy), what lies outside the picture left alone.
  void DrawPart(TCanvas& c, int dx, int dy, int sx, int sy, int w, int h) const;
  void Draw(TCanvas& c, int x, int y) const { DrawPart(c, x, y, 0, 0, Width_, Height_); }
  // One pixel as straight ARGB; 0 outside.
  uint32_t GetPixel(int x, int y) const;

 private:
  std::shared_ptr<unsigned char> Data_;
  int Width_ = 0, Height_ = 0;
};
