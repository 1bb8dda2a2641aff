/*
 * Wraps cairo and Pango for the picture code: surfaces that own their context, rounded paths,
 * blurred halos and text placed by its ink. PaintBlurred copies its source and runs Blur on the
 * copy, and Blur in turn applies BoxPass along rows and columns of the raw pixels. DrawCentredText
 * measures and draws a layout from MakeTextLayout, then frees it.
 */
#include "tools/skingen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Cr_ is created from Surface_, so Surface_ must stay declared before Cr_ in the class: members
// are initialised in declaration order.
TPicture::TPicture(int width, int height)
    : Surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      Cr_(cairo_create(Surface_)),
      Width_(width),
      Height_(height) {}

TPicture::~TPicture() {
  cairo_destroy(Cr_);
  cairo_surface_destroy(Surface_);
}

void TPicture::Save(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_flush(Surface_);
  if (cairo_surface_write_to_png(Surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path.string());
}

void SetColor(cairo_t* cr, const TRgba& c) { cairo_set_source_rgba(cr, c.R, c.G, c.B, c.A); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half a side would make the corner arcs overlap. At the limit the short sides
  // become half circles.
  r = std::min({r, w / 2, h / 2});
  // Starts a separate subpath, so no line is drawn from an earlier current point to the first arc.
  // The function only adds to the path; the caller fills or strokes it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = stride / 4) over premultiplied
// pixels, which blur correctly channel by channel.
void BoxPass(uint32_t* px, int count, int lines, int step, int lineStep, int r) {
  // Averages are read from this copy because the pixels in place are overwritten as the pass goes
  // along.
  std::vector<uint32_t> line(count);
  for (int l = 0; l < lines; ++l) {
    uint32_t* base = px + static_cast<ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < count; ++i) line[i] = base[static_cast<ptrdiff_t>(i) * step];
    for (int ch = 0; ch < 32; ch += 8) {
      int sum = 0;
      auto at = [&](int i) -> int {
        // Pixels beyond the ends count as transparent, so the blur fades out at the borders.
        return (i < 0 || i >= count) ? 0 : static_cast<int>((line[i] >> ch) & 0xFF);
      };
      for (int i = -r; i <= r; ++i) sum += at(i);
      for (int i = 0; i < count; ++i) {
        // With r = 1 the values 0 0 255 0 0 become 0 85 85 85 0. All channels are divided alike,
        // so a colour never exceeds its alpha, as premultiplied pixels require.
        uint32_t v = static_cast<uint32_t>(sum / (2 * r + 1));
        uint32_t& dst = base[static_cast<ptrdiff_t>(i) * step];
        dst = (dst & ~(0xFFu << ch)) | (v << ch);
        // Slides the window to i + 1 by adding the entering pixel and dropping the leaving one, so
        // the cost per pixel doesn't grow with r.
        sum += at(i + r + 1) - at(i - r);
      }
    }
  }
}

}  // namespace

void Blur(cairo_surface_t* surface, double radius) {
  // A radius of 9 gives r = 5, a box 11 pixels wide. The minimum of 1 means that even a radius of
  // 0 softens slightly.
  int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  // Cairo needs a flush before its pixels are accessed directly and mark_dirty after they change.
  cairo_surface_flush(surface);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  // The stride is in bytes and may include padding, so rows are stepped by it and not by the
  // width.
  int stride = cairo_image_surface_get_stride(surface) / 4;
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(px, w, h, 1, stride, r);
    BoxPass(px, h, w, stride, 1, r);
  }
  cairo_surface_mark_dirty(surface);
}

void PaintBlurred(cairo_t* cr, cairo_surface_t* src, double x, double y, double radius,
                  double alpha) {
  int w = cairo_image_surface_get_width(src);
  int h = cairo_image_surface_get_height(src);
  // The copy keeps src sharp for further use, as when DrawKeyBody blurs one halo twice. It has the
  // size of src, so a halo is cut off at that edge unless the shape leaves a margin.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(copy);
  cairo_set_source_surface(c, src, 0, 0);
  cairo_paint(c);
  cairo_destroy(c);
  Blur(copy, radius);
  // Restoring afterwards gives the caller back its own source colour or pattern.
  cairo_save(cr);
  cairo_set_source_surface(cr, copy, x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(copy);
}

PangoLayout* MakeTextLayout(cairo_t* cr, const std::string& utf8, const char* family, double px,
                            bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted outlines and metrics: the same pictures on every machine with these fonts.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  pango_layout_context_changed(layout);
  cairo_font_options_destroy(fo);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family);
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units, so the screen resolution setting doesn't affect it.
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

void DrawCentredText(cairo_t* cr, const std::string& utf8, const char* family, double px, bool bold,
                     double cx, double cy, const TRgba& color) {
  PangoLayout* layout = MakeTextLayout(cr, utf8, family, px, bold);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  double ix = ink.x / double(PANGO_SCALE), iy = ink.y / double(PANGO_SCALE);
  double iw = ink.width / double(PANGO_SCALE), ih = ink.height / double(PANGO_SCALE);
  cairo_save(cr);
  SetColor(cr, color);
  // The ink's own offset is taken off to centre what is visible. Rounding keeps the text origin on
  // whole pixels, so the centre can be off by up to half a pixel.
  cairo_move_to(cr, std::round(cx - iw / 2 - ix), std::round(cy - ih / 2 - iy));
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}
