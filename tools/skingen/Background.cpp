/*
 * Paints a skin's background in layers on one cairo picture, each over the ones before, then
 * flattens the result onto black and saves it as back.png. Positions and sizes are fractions of
 * the picture's width and height, so the composition follows the size asked for. A skin without a
 * picture gets any existing file removed instead.
 */
#include <cmath>
#include <cstdint>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

namespace {

// A fixed-seed generator: the picture is the same on every build.
struct TLcg {
  uint32_t State = 20240917u;
  // The state wraps modulo 2^32. Its upper 24 bits divided by 2^24 give a value from 0 up to but
  // not including 1; the low 8 bits are dropped because they repeat with short periods in such a
  // generator.
  double Next() {
    State = State * 1664525u + 1013904223u;
    return (State >> 8) / double(1u << 24);
  }
};

// Opacity falls to 40% at half the radius and to zero at the rim. Beyond the rim the last stop
// continues, so painting the whole surface changes nothing there.
void Glow(cairo_t* cr, double x, double y, double radius, const TRgba& c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, c.A);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.R, c.G, c.B, c.A * 0.4);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// Dark, quiet and brightest away from the text bands: a vertical gradient, a few wide
// coloured glows, soft light streaks and out-of-focus specks, then a vignette.
void DrawBackground(const TSkinParams& skin, const TSetParams& set,
                    const std::filesystem::path& dir) {
  if (!skin.Picture) {
    std::filesystem::remove(dir / "back.png");  // left over from an earlier look
    return;
  }
  const double w = set.BackWidth, h = set.BackHeight;
  TPicture pic(set.BackWidth, set.BackHeight);
  cairo_t* cr = pic.Cr();

  cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, h);
  TRgba mid = Mix(skin.BackTop, skin.BackBottom, 0.35);
  cairo_pattern_add_color_stop_rgb(base, 0, skin.BackTop.R, skin.BackTop.G, skin.BackTop.B);
  cairo_pattern_add_color_stop_rgb(base, 0.45, mid.R, mid.G, mid.B);
  cairo_pattern_add_color_stop_rgb(base, 1, skin.BackBottom.R, skin.BackBottom.G,
                                   skin.BackBottom.B);
  cairo_set_source(cr, base);
  cairo_paint(cr);
  cairo_pattern_destroy(base);

  // Each row is x as a part of the width, then y and radius as parts of the height. Glows after
  // the third are ignored, and fewer leave the later spots unused.
  const double spots[][3] = {{0.12, 0.10, 0.75}, {0.88, 0.85, 0.70}, {0.60, 0.05, 0.55}};
  for (size_t i = 0; i < skin.BackGlows.size() && i < 3; ++i)
    Glow(cr, spots[i][0] * w, spots[i][1] * h, spots[i][2] * h, skin.BackGlows[i]);

  // Diagonal streaks of faint light.
  for (int i = 0; i < 4; ++i) {
    double x0 = w * (0.1 + 0.22 * i);
    cairo_save(cr);
    cairo_translate(cr, x0, 0);
    cairo_rotate(cr, -0.35);
    cairo_pattern_t* s = cairo_pattern_create_linear(-h * 0.05, 0, h * 0.05, 0);
    cairo_pattern_add_color_stop_rgba(s, 0, 0.6, 0.8, 1, 0);
    cairo_pattern_add_color_stop_rgba(s, 0.5, 0.6, 0.8, 1, 0.025 + 0.01 * (i % 2));
    cairo_pattern_add_color_stop_rgba(s, 1, 0.6, 0.8, 1, 0);
    cairo_set_source(cr, s);
    // In the turned coordinates the band is a tenth of the height wide and runs from -h to 2h,
    // long enough to cross the picture from top to bottom despite the tilt.
    cairo_rectangle(cr, -h * 0.05, -h, h * 0.1, h * 3);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
  }

  TLcg rnd;
  for (int i = 0; i < 28; ++i) {
    // The order of these calls is part of the picture: one more or one fewer shifts every later
    // speck. The radius runs from 0.4% to 2.4% of the height.
    double x = rnd.Next() * w, y = rnd.Next() * h, r = (0.004 + rnd.Next() * 0.02) * h;
    double a = 0.03 + rnd.Next() * 0.05;
    Glow(cr, x, y, r, {0.55, 0.75, 1.0, a});
  }

  // Clear within 0.35 of the height from the centre, then darker up to 0.55 black exactly at the
  // corners, which lie half a diagonal away.
  cairo_pattern_t* vignette =
      cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, std::hypot(w, h) / 2);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, vignette);
  cairo_paint(cr);
  cairo_pattern_destroy(vignette);

  // The saved picture carries no alpha worth keeping.
  TPicture opaque(set.BackWidth, set.BackHeight);
  cairo_set_source_rgb(opaque.Cr(), 0, 0, 0);
  cairo_paint(opaque.Cr());
  cairo_set_source_surface(opaque.Cr(), pic.Surface(), 0, 0);
  cairo_paint(opaque.Cr());
  opaque.Save(dir / "back.png");
}
