// The skins and the logo that the build draws into the run tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "canvas/Canvas.h"
#include "screens/ReadySummary.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"

namespace {

namespace fs = std::filesystem;

// The zero defaults also stand for a picture that could not be read, so a check for a size above 0
// catches a missing file.
struct TSize {
  int W = 0, H = 0;
};

// The size from the PNG header; 0 x 0 when the file is missing or not a PNG.
TSize PngSize(const fs::path& file) {
  // A PNG file has an 8-byte signature, then the IHDR chunk's length and type, then the width at
  // offset 16 and the height at 20. The first 24 bytes are therefore enough, and no picture has to
  // be decoded.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  // A file shorter than 24 bytes fails the read and gives 0 x 0, as a missing one does.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N') return {};
  // PNG numbers are stored with the highest byte first: 0, 0, 4, 1 is 4 x 256 + 1 = 1025.
  auto be = [&h](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
  return {be(16), be(20)};
}

// The path ends in a slash, because callers append file names to it directly.
std::string SetDir(const std::string& skin, const std::string& set) {
  return std::string(VESKO_TREE) + "/шкурки/" + skin + "/" + set + "/";
}

TSize Png(const std::string& dir, const std::string& name) { return PngSize(dir + name); }

const std::string kSkins[] = {"стандартная", "светлая"};
// The number of the last key in each row: the rows are 1 to 14, 15 to 28, 29 to 41, 42 to 53 and
// 54 to 60.
const int kRowEnds[] = {14, 28, 41, 53, 60};

TEST(ShippedSkins, EverySetIsCompleteAndConsistent) {
  for (const std::string& skin : kSkins) {
    for (const std::string set : {"normal", "small", "large"}) {
      SCOPED_TRACE(skin + "/" + set);
      const std::string dir = SetDir(skin, set);
      const int scale = SkinSetScale(dir);
      ASSERT_TRUE(ValidateSkin(dir));
      // The background picture belongs to one of the two skins. The other must not have the file
      // at all.
      EXPECT_EQ(fs::exists(dir + "back.png"), skin == "стандартная");

      // The first blue glyph sets the height for the glyphs of all three colours, so a line keeps
      // its height when a character changes colour. Widths may differ from glyph to glyph.
      const int lineHeight = Png(dir, "font/blue/1.png").H;
      EXPECT_GT(lineHeight, 0);
      for (const char* colour : {"blue", "red", "green"})
        for (int k = 1; k <= 92; ++k) {
          TSize g = Png(dir, std::string("font/") + colour + "/" + std::to_string(k) + ".png");
          EXPECT_EQ(g.H, lineHeight) << colour << " " << k;
          EXPECT_GT(g.W, 0) << colour << " " << k;
        }

      // Rows of equal width; a lit key covers its unlit one exactly.
      int first = 1;
      std::vector<int> rowWidths;
      for (int end : kRowEnds) {
        int width = 0;
        for (int p = first; p <= end; ++p) {
          TSize n = Png(dir, "keyboard/normal/" + std::to_string(p) + ".png");
          TSize l = Png(dir, "keyboard/light/" + std::to_string(p) + ".png");
          EXPECT_TRUE(n.W == l.W && n.H == l.H) << p;
          width += n.W;
        }
        rowWidths.push_back(width);
        // The next row starts at the key after this row's last one, so no number is skipped or
        // counted twice.
        first = end + 1;
      }
      // All five widths must equal the first one. The layout test below relies on this when it
      // takes the keyboard's width from the top row alone.
      EXPECT_EQ(std::count(rowWidths.begin(), rowWidths.end(), rowWidths[0]), 5);
      // Lit pictures 61 to 74 are measured against the unlit picture of another number: 61 to 72
      // map to 2 to 13, 73 to 28 and 74 to 52. For example, 65 is compared with 65 - 59 = 6.
      auto base = [](int p) { return p <= 72 ? p - 59 : (p == 73 ? 28 : 52); };
      for (int p = 61; p <= 74; ++p) {
        TSize s = Png(dir, "keyboard/light/" + std::to_string(p) + ".png");
        TSize b = Png(dir, "keyboard/normal/" + std::to_string(base(p)) + ".png");
        EXPECT_TRUE(s.W == b.W && s.H == b.H) << p;
      }

      for (int k = 1; k <= 3; ++k) {
        TSize s = Png(dir, "salut/" + std::to_string(k) + ".png");
        EXPECT_TRUE(s.W == 50 * scale && s.H == 50 * scale) << k;
      }
      // The frames of the Enter picture replace one another in one place, so the other 20 must
      // have the size of the first.
      TSize enter = Png(dir, "enter/1.png");
      for (int k = 2; k <= 21; ++k) {
        TSize e = Png(dir, "enter/" + std::to_string(k) + ".png");
        EXPECT_TRUE(e.W == enter.W && e.H == enter.H) << k;
      }
      // These limits are the area the layout test below reserves for the stop line, so a larger
      // picture would make that test's result meaningless.
      EXPECT_LE(Png(dir, "stop_line.png").H, 99 * scale);
      EXPECT_LE(Png(dir, "stop_line.png").W, 300 * scale);

      std::vector<std::string> errors;
      TSkinOptions options;
      int32_t packing = 0;
      // Problems found while reading are gathered in errors, so an empty list means that the
      // options file was read without complaint.
      ReadSkinOptions(dir, false, &options, &packing, &errors);
      EXPECT_TRUE(errors.empty());
    }
  }
  EXPECT_GT(PngSize(std::string(VESKO_TREE) + "/data/logo.png").W, 0);
}

// Right and Bottom lie just outside a rectangle, so two that merely touch do not overlap: one
// ending at y = 20 and another starting at 20 are apart.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The screen regions of the typing, ready and result screens on the smallest and a large
// screen of each set: all inside the screen, none over another.
TEST(ShippedSkins, LayoutFitsEveryScreenOfItsSet) {
  struct TScreen {
    const char* Set;
    int W, H;
  };
  // The first screen of each set is its smallest, where space is shortest; the second is a larger
  // one, where positions taken as a share of the height spread out.
  const TScreen screens[] = {{"normal", 1025, 769}, {"normal", 1920, 1080}, {"small", 800, 600},
                             {"small", 1024, 768},  {"large", 2560, 1440},  {"large", 3840, 2160}};
  for (const std::string& skin : kSkins) {
    for (const TScreen& s : screens) {
      SCOPED_TRACE(skin + " " + s.Set + " " + std::to_string(s.W) + "x" + std::to_string(s.H));
      const std::string dir = SetDir(skin, s.Set);
      TSkinOptions options;
      int32_t packing = 0;
      std::vector<std::string> readErrors;
      ReadSkinOptions(dir, false, &options, &packing, &readErrors);
      // The program's own distances and the help font grow with the large set.
      const int scale = SkinSetScale(dir);
      const TFontFace help{options.HelpFontName, options.HelpFontSize * scale};
      const int th = MeasureText(help, Ru("FН")).Height;
      const int th2 = MeasureText(help, Ru("FВКП")).Height;
      const int h = Png(dir, "font/blue/1.png").H;
      const TSize enter = Png(dir, "enter/1.png");
      int kw = 0, kh = 0;
      // The rows are equally wide, so the top row gives the keyboard's width. The first key of
      // each row gives that row's height.
      for (int p = 1; p <= 14; ++p)
        kw += Png(dir, "keyboard/normal/" + std::to_string(p) + ".png").W;
      for (int p : {1, 15, 29, 42, 54})
        kh += Png(dir, "keyboard/normal/" + std::to_string(p) + ".png").H;
      const int cw = s.W, ch = s.H;
      // Halves go to the even neighbour, as in the program's own rounding: on a screen 769 high,
      // 0.5 x 769 = 384.5 becomes 384. Rounding up instead would move a region by a pixel.
      auto round = [](double v) { return static_cast<int>(RoundHalfEven(v)); };

      const int textTop = round(0.3 * ch), typedTop = round(0.5 * ch);
      const TRect errors{0, 0, cw, h}, speed{0, h, cw, 2 * h};
      // The stop line covers 300 x 99 from the top of the text band, whatever the band's height.
      const TRect text{0, textTop, cw,
                       textTop + std::max(99 * scale, Png(dir, "blue_bottom_line.png").H)};
      const TRect typed{0, typedTop, cw, typedTop + Png(dir, "green_bottom_line.png").H};
      const TRect helpLine{0, ch - th2 - 10 * scale, cw, ch};
      const int b = typed.Bottom, t = helpLine.Top;
      // The keyboard is centred between the typed line and the help line. With b = 400, t = 700
      // and kh = 200 it runs from 450 to 650. If the keys were taller than the gap, it would spill
      // over both neighbours and the overlap check would fail.
      const TRect keyboard{(cw - kw) / 2, b + (t - b - kh) / 2, (cw + kw) / 2,
                           b + (t - b + kh) / 2};
      const std::vector<TRect> typing = {errors, speed, text, typed, keyboard, helpLine};
      for (size_t i = 0; i < typing.size(); ++i) {
        const TRect& r = typing[i];
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= cw && r.Bottom <= ch) << i;
        // Starting at i + 1 compares each pair once and never a region with itself.
        for (size_t j = i + 1; j < typing.size(); ++j)
          EXPECT_FALSE(Overlap(r, typing[j])) << i << " " << j;
      }
      // The red line is not a region of its own in this list; it must fit within the height
      // reserved for the green one.
      EXPECT_LE(Png(dir, "red_bottom_line.png").H, typed.Height());

      // On the ready screen the Enter picture starts below five text lines and a gap of 50 scaled
      // pixels. It must end above the mode line, which sits just over the help line.
      const int readyTop = 5 * h + 50 * scale;
      const TRect readyEnter{(cw - enter.W) / 2, readyTop, (cw + enter.W) / 2, readyTop + enter.H};
      const TRect mode{0, ch - th - h - 10 * scale, cw, ch - th - 10 * scale};
      EXPECT_FALSE(Overlap(readyEnter, mode));
      // On the result screen the picture starts a text line and 30 scaled pixels below the middle,
      // so the bottom edge of the screen is what it could cross.
      const int resultTop = ch / 2 + h + 30 * scale;
      const TRect resultEnter{(cw - enter.W) / 2, resultTop, (cw + enter.W) / 2,
                              resultTop + enter.H};
      EXPECT_LE(resultEnter.Bottom, ch);
    }
  }
}

// The help lines in the skin's help font on the smallest screen of each set: the ready
// screen's commands stand apart by at least the 20 pixels that part them from the screen's
// edges, and the typing screen's two halves stay on the screen.
TEST(ShippedSkins, HelpLinesFitTheSmallestScreenOfTheirSet) {
  struct TScreen {
    const char* Set;
    int W;
  };
  // Only widths matter here, because the help commands stand side by side on one line.
  const TScreen screens[] = {{"normal", 1025}, {"small", 800}, {"large", 2560}};
  for (const std::string& skin : kSkins) {
    for (const TScreen& s : screens) {
      SCOPED_TRACE(skin + " " + s.Set);
      TSkinOptions options;
      int32_t packing = 0;
      std::vector<std::string> readErrors;
      ReadSkinOptions(SetDir(skin, s.Set), false, &options, &packing, &readErrors);
      const int scale = SkinSetScale(SetDir(skin, s.Set));
      const TFontFace help{options.HelpFontName, options.HelpFontSize * scale};
      std::array<int, 5> widths{};
      for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = MeasureText(help, ReadyHelpCommands()[i]).Width;
      // The positions depend on the measured widths, so all five texts are measured before they
      // are laid out.
      const std::array<int, 5> xs = ReadyHelpPositions(widths, s.W, scale);
      // The gap runs from the end of one command, its position plus its width, to the start of the
      // next. A command at 20 that is 100 wide lets the next begin at 140 or later at scale 1.
      for (size_t i = 0; i + 1 < xs.size(); ++i)
        EXPECT_GE(xs[i + 1] - (xs[i] + widths[i]), 20 * scale) << i;
      EXPECT_LE(xs[4] + widths[4], s.W);
      // In lessons mode the bar names two commands more; they still stand apart.
      const TLessonHelpLine lesson = LayLessonHelpLine(
          [&](const T1251String& text) { return MeasureText(help, text).Width; }, s.W, scale);
      const std::array<int, 7>& lessonWidths = lesson.Widths;
      const std::array<int, 7>& lessonXs = lesson.Xs;
      // The line starts at the left margin however wide the seven commands are, so a font that is
      // too wide shows up in the gaps or at the right edge.
      EXPECT_EQ(lessonXs[0], 20 * scale);
      // Seven commands have to share the width that five had, so a gap of 10 scaled pixels is
      // accepted here instead of 20.
      for (size_t i = 0; i + 1 < lessonXs.size(); ++i)
        EXPECT_GE(lessonXs[i + 1] - (lessonXs[i] + lessonWidths[i]), 10 * scale) << "lessons " << i;
      EXPECT_LE(lessonXs[6] + lessonWidths[6], s.W);
      // Each text has half of the screen, less a margin of 10 scaled pixels. At scale 1 a screen
      // 800 wide leaves 400 - 10 = 390 pixels for it.
      for (const char* typing : {"F2 - Вкл/Выкл Подсветку", "F3 - Вкл/Выкл Клавиатуру"})
        EXPECT_LE(MeasureText(help, Ru(typing)).Width + 10 * scale, s.W / 2) << typing;
    }
  }
}

}  // namespace
