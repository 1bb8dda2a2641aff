#include <cmath>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

namespace {

// A band picture, the same in every column so that it tiles: a faint wash behind the
// glyphs and a glowing rule just under them.
void DrawBand(const TSkinParams& skin, const TSetParams& set, const TRgba& color,
              const std::filesystem::path& file) {
  TPicture pic(set.LineTileWidth, set.LineHeight);
  cairo_t* cr = pic.Cr();
  const double rule = set.GlyphHeight + set.GlyphHeight * 0.12;
  const double spread = set.GlyphHeight * 0.16;
  for (int y = 0; y < set.LineHeight; ++y) {
    double a = 0;
    if (y < rule) a += skin.LineWash * (0.3 + 0.7 * y / rule);
    double d = (y + 0.5 - rule) / spread;
    double core = std::exp(-d * d * 6);
    double halo = std::exp(-d * d * 0.8) * 0.35;
    a = std::min(1.0, a + core * 0.9 + halo);
    TRgba c = Mix(color, Hex(0xFFFFFF), core * 0.45);
    cairo_set_source_rgba(cr, c.R, c.G, c.B, a);
    cairo_rectangle(cr, 0, y, set.LineTileWidth, 1);
    cairo_fill(cr);
  }
  pic.Save(file);
}

// The marker of the typing point: a glowing vertical bar fading out at both ends.
void DrawStopLine(const TSkinParams& skin, const TSetParams& set,
                  const std::filesystem::path& file) {
  TPicture pic(set.StopLineWidth, set.StopLineHeight);
  cairo_t* cr = pic.Cr();
  const double mid = set.StopLineWidth / 2.0;
  for (int y = 0; y < set.StopLineHeight; ++y) {
    double v = (y + 0.5) / set.StopLineHeight;
    double ends = std::min(1.0, std::min(v, 1 - v) * 6);
    for (int x = 0; x < set.StopLineWidth; ++x) {
      double d = (x + 0.5 - mid) / mid;
      double a = std::min(1.0, std::exp(-d * d * 2.5) * 1.2) * ends;
      TRgba c = Mix(skin.StopColor, Hex(0xFFFFFF), std::exp(-d * d * 8) * 0.7);
      cairo_set_source_rgba(cr, c.R, c.G, c.B, a);
      cairo_rectangle(cr, x, y, 1, 1);
      cairo_fill(cr);
    }
  }
  pic.Save(file);
}

}  // namespace

void DrawLines(const TSkinParams& skin, const TSetParams& set, const std::filesystem::path& dir) {
  DrawBand(skin, set, skin.TextBlue, dir / "blue_bottom_line.png");
  DrawBand(skin, set, skin.TextRed, dir / "red_bottom_line.png");
  DrawBand(skin, set, skin.TextGreen, dir / "green_bottom_line.png");
  DrawStopLine(skin, set, dir / "stop_line.png");
}
