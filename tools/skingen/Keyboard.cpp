/*
 * Draws each key of the keyboard as a PNG in an unlit and a lit look, plus lit-only pictures for
 * the shifted symbols. DrawKeyboard walks the table from Rows() in order, and its running count
 * gives both the file name and the slot where the key's width is kept. The shifted pictures come
 * second because they take their widths from those slots. A picture is built in layers:
 * DrawKeyBody lays down the halo, the face and the border, and the text goes on top.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tools/skingen/Paint.h"
#include "tools/skingen/Pictures.h"

namespace {

// Selects the branch of DrawKeyLabel; a Blank key gets a body and no text.
enum class TLabel { Letter, TwoLevel, Word, Blank };

struct TKeyShape {
  double Units;       // width in letter-key widths
  // Main and Upper point to string literals, so a shape can be copied without owning any text.
  const char* Main;   // UTF-8
  const char* Upper;  // the shifted symbol of a two-level key
  TLabel Kind;
  bool HomeBump;  // the touch marks of the index fingers
};

// Five rows of 15 units each, in keyboard order (positions 1 to 60).
const std::vector<std::vector<TKeyShape>>& Rows() {
  // Built once, on the first call; later calls return the same table.
  static const std::vector<std::vector<TKeyShape>> rows = [] {
    auto letter = [](const char* s, bool bump = false) {
      return TKeyShape{1, s, "", TLabel::Letter, bump};
    };
    auto two = [](const char* low, const char* up, double units = 1) {
      return TKeyShape{units, low, up, TLabel::TwoLevel, false};
    };
    auto word = [](const char* s, double units) {
      return TKeyShape{units, s, "", TLabel::Word, false};
    };
    // The order of the keys fixes the file numbers: row 0 takes 1 to 14, row 1 takes 15 to 28, and
    // so on. Adding or removing a key renumbers all that follow, and BasePosition in kShifted must
    // then change too. Each row has to add up to 15 units, as in Tab 1.5 + 12 letters + 1.5.
    std::vector<std::vector<TKeyShape>> r(5);
    r[0] = {letter("Ё"),   two("1", "!"), two("2", "\""), two("3", "№"), two("4", ";"),
            two("5", "%"), two("6", ":"), two("7", "?"),  two("8", "*"), two("9", "("),
            two("0", ")"), two("-", "_"), two("=", "+"),  word("←", 2)};
    r[1] = {word("Tab", 1.5)};
    for (const char* s : {"Й", "Ц", "У", "К", "Е", "Н", "Г", "Ш", "Щ", "З", "Х", "Ъ"})
      r[1].push_back(letter(s));
    r[1].push_back(two("\\", "/", 1.5));
    r[2] = {word("Caps", 1.75)};
    // The bump test compares std::string values because == on two const char* compares addresses,
    // not letters.
    for (const char* s : {"Ф", "Ы", "В", "А", "П", "Р", "О", "Л", "Д", "Ж", "Э"})
      r[2].push_back(letter(s, std::string(s) == "А" || std::string(s) == "О"));
    r[2].push_back(word("Enter", 2.25));
    r[3] = {word("Shift", 2.25)};
    for (const char* s : {"Я", "Ч", "С", "М", "И", "Т", "Ь", "Б", "Ю"}) r[3].push_back(letter(s));
    r[3].push_back(two(".", ","));
    r[3].push_back(word("Shift", 2.75));
    r[4] = {word("Ctrl", 1.5), word("Win", 1.25),
            word("Alt", 1.25), TKeyShape{7, "", "", TLabel::Blank, false},
            word("Alt", 1.25), word("Win", 1.25),
            word("Ctrl", 1.5)};
    return r;
  }();
  return rows;
}

// Shifted symbols drawn lit over their base key: symbol, base position.
struct TShifted {
  const char* Symbol;
  const char* Base;
  // Supplies only the width of the picture: position 28, the backslash key, is 1.5 units, so 96
  // pixels at a KeyUnit of 64.
  int BasePosition;
};
const TShifted kShifted[] = {{"!", "1", 2},   {"\"", "2", 3}, {"№", "3", 4},  {";", "4", 5},
                             {"%", "5", 6},   {":", "6", 7},  {"?", "7", 8},  {"*", "8", 9},
                             {"(", "9", 10},  {")", "0", 11}, {"_", "-", 12}, {"+", "=", 13},
                             {"/", "\\", 28}, {",", ".", 52}};

constexpr const char* kKeyFont = "DejaVu Sans";

void DrawKeyBody(const TSkinParams& skin, const TSetParams& set, TPicture& pic, bool lit) {
  cairo_t* cr = pic.Cr();
  // Half the gap on each side puts neighbouring bodies a whole KeyGap apart and leaves room for
  // the halo. A KeyGap of 4 and a KeyHeight of 36 give a body 32 pixels high.
  double m = set.KeyGap / 2.0;
  double x = m, y = m, w = pic.Width() - 2 * m, h = pic.Height() - 2 * m;
  double r = set.KeyRadius;
  const double s = set.Scale;

  // Drop shadow (unlit) or glow (lit) from a blurred copy of the body.
  TPicture halo(pic.Width(), pic.Height());
  // Only the shadow is shifted down; a glow stays centred on the key.
  RoundedRect(halo.Cr(), x, y + (lit ? 0 : 1.5 * s), w, h, r);
  SetColor(halo.Cr(), lit ? skin.LitGlow : skin.KeyShadow);
  cairo_fill(halo.Cr());
  PaintBlurred(cr, halo.Surface(), 0, 0, lit ? m * 1.6 : m, 1.0);
  if (lit) PaintBlurred(cr, halo.Surface(), 0, 0, m * 0.8, 1.0);  // a denser inner rim

  const TRgba& top = lit ? skin.LitFace : skin.KeyFace;
  const TRgba& bottom = lit ? skin.LitFaceBottom : skin.KeyFaceBottom;
  cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(face, 0, top.R, top.G, top.B, top.A);
  cairo_pattern_add_color_stop_rgba(face, 1, bottom.R, bottom.G, bottom.B, bottom.A);
  // Inset by half a unit so that the unlit border, a line of width s centred on this path, ends
  // exactly at the body's edge.
  RoundedRect(cr, x + 0.5 * s, y + 0.5 * s, w - s, h - s, r);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // the face replaces the shadow under it
  cairo_set_source(cr, face);
  // The path is kept because the border is stroked along it below.
  cairo_fill_preserve(cr);
  // Back to OVER before the stroke, so that a translucent border blends with the face instead of
  // replacing it.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(face);
  SetColor(cr, lit ? skin.LitBorder : skin.KeyBorder);
  cairo_set_line_width(cr, (lit ? 1.6 : 1.0) * s);
  cairo_stroke(cr);

  if (lit) {
    // A bright spot in the upper half makes the key look lit from within.
    cairo_pattern_t* shine =
        cairo_pattern_create_radial(x + w / 2, y + h * 0.35, 0, x + w / 2, y + h * 0.35, w * 0.6);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    RoundedRect(cr, x + s, y + s, w - 2 * s, h - 2 * s, r - s);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
  } else {
    // Thin highlight along the top edge.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, y, 0, y + h * 0.45);
    cairo_pattern_add_color_stop_rgba(edge, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(edge, 1, 1, 1, 1, 0);
    // The gradient reaches zero just above the lower edge of this strip, so no seam shows there.
    RoundedRect(cr, x + 1.5 * s, y + 1.5 * s, w - 3 * s, h * 0.45, r - s);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
  }
}

void DrawKeyLabel(const TSkinParams& skin, const TSetParams& set, TPicture& pic,
                  const TKeyShape& key, bool lit) {
  const TRgba& text = lit ? skin.LitText : skin.KeyText;
  // On a lit key the secondary colour is the text moved 35% towards the lower face colour, which
  // keeps it weaker than the main symbol.
  TRgba sub = lit ? Mix(skin.LitText, skin.LitFaceBottom, 0.35) : skin.KeySubText;
  double m = set.KeyGap / 2.0;
  double w = pic.Width() - 2 * m, h = pic.Height() - 2 * m;
  double cx = m + w / 2, cy = m + h / 2;
  // Text sizes follow the key height and not the width, so wide and narrow keys carry equal
  // lettering.
  double hk = set.KeyHeight;
  cairo_t* cr = pic.Cr();
  switch (key.Kind) {
    case TLabel::Letter:
      DrawCentredText(cr, key.Main, kKeyFont, hk * 0.42, true, cx, cy, text);
      if (key.HomeBump) {
        SetColor(cr, lit ? text : sub);
        RoundedRect(cr, cx - hk * 0.12, m + h - hk * 0.16, hk * 0.24, hk * 0.05, hk * 0.025);
        cairo_fill(cr);
      }
      break;
    case TLabel::TwoLevel:
      // The shifted symbol above, the unshifted one below, as printed on real keys.
      DrawCentredText(cr, key.Upper, kKeyFont, hk * 0.30, true, cx - w * 0.18, m + h * 0.30, sub);
      DrawCentredText(cr, key.Main, kKeyFont, hk * 0.36, true, cx + w * 0.14, m + h * 0.66, text);
      break;
    case TLabel::Word: {
      // The arrow is a single glyph, so it is drawn larger than the words and not bold.
      bool arrow = std::string(key.Main) == "←";
      DrawCentredText(cr, key.Main, kKeyFont, hk * (arrow ? 0.46 : 0.27), !arrow, cx, cy, text);
      break;
    }
    case TLabel::Blank: break;
  }
}

void SaveKey(const TSkinParams& skin, const TSetParams& set, int w, const TKeyShape& key, bool lit,
             const std::filesystem::path& file) {
  TPicture pic(w, set.KeyHeight);
  DrawKeyBody(skin, set, pic, lit);
  DrawKeyLabel(skin, set, pic, key, lit);
  pic.Save(file);
}

}  // namespace

void DrawKeyboard(const TSkinParams& skin, const TSetParams& set,
                  const std::filesystem::path& dir) {
  // Positions start at 1, so slot 0 stays unused and 60 keys need 61 slots.
  std::vector<int> widths(61, 0);
  int position = 0;
  for (const auto& row : Rows()) {
    // Widths from rounded running edges: every row ends at exactly 15 units.
    double units = 0;
    for (const TKeyShape& key : row) {
      // A width is the difference of two rounded edges, so rounding errors don't add up along the
      // row. With a KeyUnit of 50, the bottom row's edges at 1.5, 2.75 and 4 units fall on 75, 138
      // and 200, giving widths of 63 and 62 to two keys of 1.25 units.
      int left = static_cast<int>(std::lround(units * set.KeyUnit));
      units += key.Units;
      int w = static_cast<int>(std::lround(units * set.KeyUnit)) - left;
      widths[++position] = w;
      std::string name = std::to_string(position) + ".png";
      SaveKey(skin, set, w, key, false, dir / "keyboard" / "normal" / name);
      SaveKey(skin, set, w, key, true, dir / "keyboard" / "light" / name);
    }
  }
  // Numbering goes on after the 60 keys: the 14 entries of kShifted become 61.png to 74.png in
  // table order, so reordering them changes which file shows which symbol.
  int p = 61;
  for (const TShifted& s : kShifted) {
    TPicture pic(widths[s.BasePosition], set.KeyHeight);
    DrawKeyBody(skin, set, pic, true);
    double m = set.KeyGap / 2.0;
    double w = pic.Width() - 2 * m, h = pic.Height() - 2 * m;
    TRgba sub = Mix(skin.LitText, skin.LitFaceBottom, 0.45);
    // The symbol sits a little left of centre to leave the lower right corner to the small base
    // character.
    DrawCentredText(pic.Cr(), s.Symbol, kKeyFont, set.KeyHeight * 0.44, true, m + w * 0.45,
                    m + h / 2, skin.LitText);
    DrawCentredText(pic.Cr(), s.Base, kKeyFont, set.KeyHeight * 0.22, true, m + w * 0.84,
                    m + h * 0.76, sub);
    pic.Save(dir / "keyboard" / "light" / (std::to_string(p++) + ".png"));
  }
}
