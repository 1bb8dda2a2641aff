/*
 * Paints a 400 x 150 logo in layers and saves it as one PNG. A single text layout serves the
 * word's shadow, its glow and its gradient fill, so the three line up. The row of key caps
 * follows, with the halo of the lit cap painted just before its face.
 */
#include <cmath>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

// The product name over a strip of keys with one key lit, on a transparent ground; the
// splash shows it on black.
void DrawLogo(const std::filesystem::path& file) {
  const int w = 400, h = 150;
  TPicture pic(w, h);
  cairo_t* cr = pic.Cr();
  const char* font = "DejaVu Sans";

  // The word: measured once so the gradient and the shadow sit on its ink.
  PangoLayout* word = MakeTextLayout(cr, "Vesko", font, 78, true);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(word, &ink, nullptr);
  // Ink offsets are subtracted because Pango places the layout's origin, not its visible ink. The
  // ink is thus centred across the picture and its top lands on y = 8, where the fill gradient
  // also starts.
  const double wx = std::round((w - ink.width) / 2.0 - ink.x), wy = 8 - ink.y;

  // The shadow and the glow each get a surface of their own, so the blur doesn't touch what is
  // already on the logo.
  TPicture shadow(w, h);
  cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 0.8);
  cairo_move_to(shadow.Cr(), wx + 2, wy + 3);
  pango_cairo_show_layout(shadow.Cr(), word);
  PaintBlurred(cr, shadow.Surface(), 0, 0, 4, 1.0);

  TPicture glow(w, h);
  cairo_set_source_rgba(glow.Cr(), 0.31, 0.70, 1.0, 0.55);
  cairo_move_to(glow.Cr(), wx, wy);
  pango_cairo_show_layout(glow.Cr(), word);
  PaintBlurred(cr, glow.Surface(), 0, 0, 9, 1.0);

  cairo_move_to(cr, wx, wy);
  pango_cairo_layout_path(cr, word);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 8, 0, 8 + ink.height);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.93, 0.97, 1.0);
  cairo_pattern_add_color_stop_rgb(fill, 0.55, 0.55, 0.80, 1.0);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.24, 0.55, 0.95);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Released only here, since the shadow, the glow and the fill all use the layout.
  g_object_unref(word);

  // A row of eleven key caps under the word; the fourth one glows.
  const int keys = 11, lit = 3;
  const double kw = 26, kh = 24, gap = 5;
  // 11 caps of 26 and 10 gaps of 5 make 336, which leaves 32 pixels free on each side.
  const double rowWidth = keys * kw + (keys - 1) * gap;
  const double ky = h - kh - 10;
  for (int i = 0; i < keys; ++i) {
    double kx = (w - rowWidth) / 2 + i * (kw + gap);
    if (i == lit) {
      TPicture halo(w, h);
      RoundedRect(halo.Cr(), kx, ky, kw, kh, 5);
      cairo_set_source_rgba(halo.Cr(), 1.0, 0.76, 0.24, 0.9);
      cairo_fill(halo.Cr());
      PaintBlurred(cr, halo.Surface(), 0, 0, 6, 1.0);
    }
    cairo_pattern_t* face = cairo_pattern_create_linear(0, ky, 0, ky + kh);
    if (i == lit) {
      cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.89, 0.48);
      cairo_pattern_add_color_stop_rgb(face, 1, 1.0, 0.66, 0.16);
    } else {
      cairo_pattern_add_color_stop_rgba(face, 0, 0.20, 0.26, 0.40, 0.95);
      cairo_pattern_add_color_stop_rgba(face, 1, 0.11, 0.14, 0.23, 0.95);
    }
    // The half-pixel inset puts the one-pixel border on whole pixels along the straight sides.
    RoundedRect(cr, kx + 0.5, ky + 0.5, kw - 1, kh - 1, 5);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    if (i == lit)
      cairo_set_source_rgba(cr, 1.0, 0.96, 0.82, 1);
    else
      cairo_set_source_rgba(cr, 0.40, 0.50, 0.68, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  pic.Save(file);
}
