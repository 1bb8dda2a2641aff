/*
 * Draws three firework sparks and saves each as a square PNG. Spark works in fixed 50 x 50
 * coordinates around (25, 25), and DrawSalut scales the context first, so ray lengths and line
 * widths grow with the set.
 */
#include <cmath>
#include <string>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

namespace {

void Spark(cairo_t* cr, const TRgba& c, int rays, double rayLength, double rotation) {
  const double cx = 25, cy = 25;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 24);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.12, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, c.R, c.G, c.B, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 0.6, c.R, c.G, c.B, 0.25);
  cairo_pattern_add_color_stop_rgba(glow, 1, c.R, c.G, c.B, 0);
  cairo_set_source(cr, glow);
  // Paints the whole surface; beyond radius 24 the gradient continues its last stop, which is
  // fully transparent.
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  for (int i = 0; i < rays; ++i) {
    double a = rotation + 2 * M_PI * i / rays;
    // Long and short rays alternate. This needs an even count, or the last ray and the first would
    // both be long.
    double len = (i % 2 == 0) ? rayLength : rayLength * 0.6;
    double ex = cx + std::cos(a) * len, ey = cy + std::sin(a) * len;
    // The gradient runs from the centre to this ray's own tip, so long and short rays alike fade
    // to nothing at the end.
    cairo_pattern_t* ray = cairo_pattern_create_linear(cx, cy, ex, ey);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(ray, 0.4, c.R, c.G, c.B, 0.8);
    cairo_pattern_add_color_stop_rgba(ray, 1, c.R, c.G, c.B, 0);
    cairo_set_source(cr, ray);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, ex, ey);
    cairo_stroke(cr);
    cairo_pattern_destroy(ray);
  }
}

}  // namespace

// Three sparks of different colours and shapes, 50 x 50 times the set's scale, as the
// fireworks draw them.
void DrawSalut(const TSetParams& set, const std::filesystem::path& dir) {
  struct TSpark {
    unsigned Color;
    int Rays;
    double Length, Rotation;
  };
  const TSpark sparks[] = {
      {0xFFC83D, 8, 23, 0}, {0xFF4FA8, 6, 21, M_PI / 6}, {0x4FD8FF, 10, 22, M_PI / 10}};
  int k = 1;
  for (const TSpark& s : sparks) {
    const int side = static_cast<int>(std::lround(50 * set.Scale));
    TPicture pic(side, side);
    // Must come before Spark: at a Scale of 2 the picture is 100 pixels wide, and the centre (25,
    // 25) lands on pixel 50.
    cairo_scale(pic.Cr(), set.Scale, set.Scale);
    Spark(pic.Cr(), Hex(s.Color), s.Rays, s.Length, s.Rotation);
    pic.Save(dir / "salut" / (std::to_string(k++) + ".png"));
  }
}
