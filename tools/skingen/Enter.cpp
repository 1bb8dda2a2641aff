/*
 * Draws the lit Enter key as 21 separate pictures, enter/1.png to enter/21.png. Each is built from
 * nothing in the same order: blurred halo, face, border, shine and label. One value, t, rises from
 * 0 on the first frame to 1 on the last and drives everything that changes between them.
 */
#include <cmath>
#include <initializer_list>
#include <string>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

// Frames 1 to 21 go from a calm key to a fully lit one; the program plays them forth and
// back, so the key breathes.
void DrawEnterFrames(const TSkinParams& skin, const TSetParams& set,
                     const std::filesystem::path& dir) {
  const int w = set.EnterWidth, h = set.EnterHeight;
  // Room around the key for the halo, whose blur grows with t from 0.6 to 1.1 of this margin.
  const double margin = h * 0.13;
  const double bx = margin, by = margin, bw = w - 2 * margin, bh = h - 2 * margin;
  const double r = bh * 0.18;
  for (int k = 1; k <= 21; ++k) {
    // Half a cosine wave: frame 1 gives 0, frame 11 gives 0.5 and frame 21 gives 1. It is slowest
    // at both ends, so turning back there shows no jerk.
    double t = 0.5 - 0.5 * std::cos(M_PI * (k - 1) / 20.0);
    TPicture pic(w, h);
    cairo_t* cr = pic.Cr();

    TPicture halo(w, h);
    RoundedRect(halo.Cr(), bx, by, bw, bh, r);
    TRgba glow = skin.LitGlow;
    glow.A *= 0.25 + 0.75 * t;
    SetColor(halo.Cr(), glow);
    cairo_fill(halo.Cr());
    PaintBlurred(cr, halo.Surface(), 0, 0, margin * (0.6 + 0.5 * t), 1.0);

    // The face keeps the lit colours and only dims, so the label reads on every frame.
    const double dim = 0.72 + 0.28 * t;
    TRgba top = skin.LitFace, bottom = skin.LitFaceBottom;
    for (TRgba* c : {&top, &bottom}) *c = {c->R * dim, c->G * dim, c->B * dim, 1};
    cairo_pattern_t* face = cairo_pattern_create_linear(0, by, 0, by + bh);
    cairo_pattern_add_color_stop_rgba(face, 0, top.R, top.G, top.B, 1);
    cairo_pattern_add_color_stop_rgba(face, 1, bottom.R, bottom.G, bottom.B, 1);
    RoundedRect(cr, bx, by, bw, bh, r);
    cairo_set_source(cr, face);
    // Keeps the outline as the current path, which the stroke below uses for the border.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    SetColor(cr, Mix(skin.LitFaceBottom, skin.LitBorder, 0.4 + 0.6 * t));
    cairo_set_line_width(cr, (1.5 + t) * set.Scale);
    cairo_stroke(cr);

    cairo_pattern_t* shine = cairo_pattern_create_radial(bx + bw / 2, by + bh * 0.3, 0, bx + bw / 2,
                                                         by + bh * 0.3, bw * 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.05 + 0.5 * t);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    const double s = set.Scale;
    // Inset by one scale unit on each side, with the corner radius reduced by as much, so the
    // shine's corners stay parallel to the key's.
    RoundedRect(cr, bx + s, by + s, bw - 2 * s, bh - 2 * s, r - s);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);

    DrawCentredText(cr, "Enter ↵", "DejaVu Sans", bh * 0.36, true, w / 2.0, h / 2.0, skin.LitText);
    pic.Save(dir / "enter" / (std::to_string(k) + ".png"));
  }
}
