#include "canvas/PackedPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "canvas/PixelMemory.h"

namespace {

// The rows a part passes through at a time: about a megabyte of image at any width.
constexpr int64_t StripPixels = int64_t{256} * 1024;

// The image the rows pass through, kept for the next part while it is large enough.
TBitmap& StripImage(int width, int rows) {
  thread_local TBitmap strip;
  if (strip.Width() < width || strip.Height() < rows)
    strip = TBitmap::Create(std::max(width, strip.Width()), std::max(rows, strip.Height()), false);
  return strip;
}

}  // namespace

TPackedPicture TPackedPicture::Pack(const TBitmap& picture) {
  TPackedPicture p;
  if (picture.Empty()) return p;
  const size_t bytes = size_t{3} * picture.Width() * picture.Height();
  std::shared_ptr<unsigned char> data = MapPixels(bytes);
  if (!data) return p;
  cairo_surface_t* s = picture.Surface();
  cairo_surface_flush(s);
  const unsigned char* src = cairo_image_surface_get_data(s);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(s));
  unsigned char* out = data.get();
  for (int y = 0; y < picture.Height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(src + y * stride);
    for (int x = 0; x < picture.Width(); ++x, out += 3) {
      const uint32_t v = row[x];
      out[0] = static_cast<unsigned char>(v);
      out[1] = static_cast<unsigned char>(v >> 8);
      out[2] = static_cast<unsigned char>(v >> 16);
    }
  }
  p.Data_ = std::move(data);
  p.Width_ = picture.Width();
  p.Height_ = picture.Height();
  return p;
}

// Three bytes a pixel to opaque XRGB words, four pixels from three loads at a time.
static void UnpackRow(const unsigned char* in, uint32_t* out, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4, in += 12) {
    uint32_t w0, w1, w2;
    std::memcpy(&w0, in, 4);
    std::memcpy(&w1, in + 4, 4);
    std::memcpy(&w2, in + 8, 4);
    out[x] = 0xFF000000u | (w0 & 0xFFFFFFu);
    out[x + 1] = 0xFF000000u | (w0 >> 24) | ((w1 & 0xFFFFu) << 8);
    out[x + 2] = 0xFF000000u | (w1 >> 16) | ((w2 & 0xFFu) << 16);
    out[x + 3] = 0xFF000000u | (w2 >> 8);
  }
  for (; x < width; ++x, in += 3)
    out[x] = 0xFF000000u | (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
}

void TPackedPicture::DrawPart(TCanvas& c, int dx, int dy, int sx, int sy, int w, int h) const {
  if (Empty() || !c.Target() || w <= 0 || h <= 0) return;
  // The part inside the picture, where it lands; then only what each piece of the canvas's
  // clip shows of it is unpacked.
  const TRect part = IntersectRect({sx, sy, sx + w, sy + h}, {0, 0, Width_, Height_});
  if (part.IsEmpty()) return;
  const TRect landing{part.Left + dx - sx, part.Top + dy - sy, part.Right + dx - sx,
                      part.Bottom + dy - sy};
  // A small part is unpacked whole within the clip's extents; a large one only where the
  // pieces of the clip show it (a frame restored under a few sparks).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(c.Context(), &x1, &y1, &x2, &y2);
  const TRect extents{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                      static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
  const TRect shown = IntersectRect(landing, extents);
  if (shown.IsEmpty()) return;
  // Straight into an image's pixels where the clip is whole rectangles: an opaque picture
  // drawn over anything replaces it, so the words are the ones Cairo's copy would write.
  cairo_surface_t* target = c.Target();
  const cairo_format_t format = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE
                                    ? cairo_image_surface_get_format(target)
                                    : CAIRO_FORMAT_INVALID;
  cairo_matrix_t m;
  cairo_get_matrix(c.Context(), &m);
  const bool identity = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0;
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(target, &ox, &oy);
  if ((format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) && identity && ox == 0 &&
      oy == 0) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(c.Context());
    // Rectangles on whole pixels only: an edge within a pixel blends, and Cairo does that.
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; whole && i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
              r.height == std::floor(r.height);
    }
    if (whole) {
      cairo_surface_flush(target);
      unsigned char* data = cairo_image_surface_get_data(target);
      const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(target));
      const TRect bounds{0, 0, cairo_image_surface_get_width(target),
                         cairo_image_surface_get_height(target)};
      for (int i = 0; i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        const TRect piece{static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)),
                          static_cast<int>(std::floor(r.x + r.width)),
                          static_cast<int>(std::floor(r.y + r.height))};
        const TRect d = IntersectRect(IntersectRect(piece, shown), bounds);
        if (d.IsEmpty()) continue;
        const unsigned char* in =
            Data_.get() + size_t{3} * ((d.Top - dy + sy) * size_t{static_cast<unsigned>(Width_)} +
                                       (d.Left - dx + sx));
        for (int y = d.Top; y < d.Bottom; ++y, in += size_t{3} * Width_)
          UnpackRow(in, reinterpret_cast<uint32_t*>(data + y * stride) + d.Left, d.Width());
        cairo_surface_mark_dirty_rectangle(target, d.Left, d.Top, d.Width(), d.Height());
      }
      cairo_rectangle_list_destroy(list);
      return;
    }
    cairo_rectangle_list_destroy(list);
  }
  std::vector<TRect> pieces{shown};
  if (int64_t{shown.Width()} * shown.Height() > StripPixels) pieces = c.ClipRects();
  for (const TRect& piece : pieces) {
    const TRect d = IntersectRect(piece, shown);
    if (d.IsEmpty()) continue;
    const int left = d.Left - dx + sx, top = d.Top - dy + sy;
    const int width = d.Width(), height = d.Height();
    const int rows = static_cast<int>(std::clamp<int64_t>(StripPixels / width, 1, height));
    TBitmap& strip = StripImage(width, rows);
    if (strip.Empty()) return;
    cairo_surface_t* s = strip.Surface();
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(s));
    const size_t packedStride = size_t{3} * Width_;
    for (int y0 = 0; y0 < height; y0 += rows) {
      const int n = std::min(rows, height - y0);
      cairo_surface_flush(s);
      unsigned char* out = cairo_image_surface_get_data(s);
      for (int y = 0; y < n; ++y)
        UnpackRow(Data_.get() + (top + y0 + y) * packedStride + size_t{3} * left,
                  reinterpret_cast<uint32_t*>(out + y * stride), width);
      cairo_surface_mark_dirty(s);
      c.DrawImagePart(strip, d.Left, d.Top + y0, 0, 0, width, n);
    }
  }
}

uint32_t TPackedPicture::GetPixel(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= Width_ || y >= Height_) return 0;
  const unsigned char* p = Data_.get() + (size_t{3} * Width_ * y) + size_t{3} * x;
  return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
