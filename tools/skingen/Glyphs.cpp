/*
 * Renders a skin's character pictures, one PNG for each character of the alphabet in each of three
 * text colours. The text is first measured on a throwaway surface, because the picture's width
 * depends on it. Blurred shadow, outline and gradient fill then go onto the real surface in that
 * order, each over the one before.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

namespace {

constexpr const char* kGlyphFont = "DejaVu Sans";

void DrawGlyph(const TSkinParams& skin, const TSetParams& set, const std::string& utf8,
               const TRgba& color, const std::filesystem::path& file) {
  TPicture probe(1, 1);
  PangoLayout* layout = MakeTextLayout(probe.Cr(), utf8, kGlyphFont, set.GlyphFontPx, true);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  auto px = [](int v) { return v / double(PANGO_SCALE); };
  // Every glyph of the set shares one baseline: the font's line box is centred in the
  // picture's height, whatever the character's own ink.
  double left = set.GlyphPadLeft - std::min(0.0, px(ink.x));
  // Takes the wider of the advance and the ink, so that a stroke reaching past its advance is not
  // cut off.
  double right = std::max(px(logical.width), px(ink.x + ink.width));
  int width = static_cast<int>(std::ceil(left + right)) + set.GlyphPadRight;
  // Rounded down to a whole pixel: a height of 60 and a line box of 47 give 6.5, so 6.
  double top = std::floor((set.GlyphHeight - px(logical.height)) / 2);
  g_object_unref(layout);

  TPicture glyph(width, set.GlyphHeight);
  // A space stays fully transparent, yet its advance still gives the picture a width.
  if (utf8 != " ") {
    TPicture shadow(width, set.GlyphHeight);
    layout = MakeTextLayout(shadow.Cr(), utf8, kGlyphFont, set.GlyphFontPx, true);
    SetColor(shadow.Cr(), skin.GlyphShadow);
    cairo_move_to(shadow.Cr(), left + set.ShadowOffset * 0.6, top + set.ShadowOffset);
    pango_cairo_show_layout(shadow.Cr(), layout);
    PaintBlurred(glyph.Cr(), shadow.Surface(), 0, 0, set.ShadowBlur, 1.0);

    cairo_t* cr = glyph.Cr();
    cairo_move_to(cr, left, top);
    pango_cairo_layout_path(cr, layout);
    if (skin.TextOutline.A > 0) {
      SetColor(cr, skin.TextOutline);
      cairo_set_line_width(cr, set.GlyphHeight / 22.0);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // Keeps the path for the fill below, which then covers the inner half of the outline.
      cairo_stroke_preserve(cr);
    }
    // Lighter at the top, the set's colour from the middle down.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, top + px(logical.height));
    TRgba lift = Mix(color, Hex(0xFFFFFF), skin.TextTopLift);
    cairo_pattern_add_color_stop_rgba(fill, 0.15, lift.R, lift.G, lift.B, 1);
    cairo_pattern_add_color_stop_rgba(fill, 0.6, color.R, color.G, color.B, 1);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, color.R * 0.85, color.G * 0.85, color.B * 0.85, 1);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    g_object_unref(layout);
  }
  glyph.Save(file);
}

}  // namespace

void DrawGlyphSets(const TSkinParams& skin, const TSetParams& set,
                   const std::filesystem::path& dir) {
  const T1251String& alphabet = GlyphAlphabet();
  const std::pair<const char*, TRgba> sets[] = {
      {"blue", skin.TextBlue}, {"red", skin.TextRed}, {"green", skin.TextGreen}};
  for (const auto& [folder, color] : sets) {
    for (size_t k = 0; k < alphabet.size(); ++k) {
      // One byte is one character in this alphabet; files count from 1, so index 0 goes to 1.png.
      DrawGlyph(skin, set, Cp1251ToUtf8(alphabet.substr(k, 1)), color,
                dir / "font" / folder / (std::to_string(k + 1) + ".png"));
    }
  }
}
