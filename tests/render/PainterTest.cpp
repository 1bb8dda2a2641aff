#include <gtest/gtest.h>

#include <utility>

#include "base/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Painter.h"
#include "tests/skin/SkinFixture.h"

namespace {

TBitmap Solid(int w, int h, TColor argb) {
  TBitmap b = TBitmap::Create(w, h, true);
  TCanvas c(b);
  c.Clear(argb);
  return b;
}

// Glyph k of a set is 4 x 6 pixels of colour 0xFF<k><set>00; the space is 7 wide.
TColor GlyphColour(int set, int k) { return 0xFF000000u | (k << 16) | (set << 8); }

// A painter with everything it reads. The platform, skin and options are declared before the
// painter because members are built in that order and destroyed in reverse, so the painter never
// outlives what it refers to.
struct TFrameApp {
  THeadlessPlatform Platform;
  TSkin Skin;
  TOptions Options;
  // The size is asked for through a function that captures this, so a TFrameApp must stay where it
  // was built and not be copied or moved.
  TPainter Painter{[this] {
                     return TClientSize{Platform.ClientWidth(), Platform.ClientHeight()};
                   },
                   Skin, Options};
  std::string ExeDir;
  // Starts transparent, so a pixel of 0 means that nothing was drawn there.
  TBitmap Target = TBitmap::Create(200, 50, true);

  explicit TFrameApp(int w = 200, int h = 50, std::string exeDir = "/nonexistent/")
      : Platform(w, h), ExeDir(std::move(exeDir)) {
    // The sets share one array: a set's value is the offset to which the glyph number, from 1 to
    // 92, is added.
    for (int set : {gsBlue, gsRed, gsGreen})
      for (int k = 1; k <= 92; ++k) {
        // Glyph 92 is the space. Its width differs from the others so that a test can tell an
        // advance by a space from an advance by a letter.
        int width = k == 92 ? 7 : 4;
        Skin.Glyphs[set + k] = {Solid(width, 6, GlyphColour(set, k)), width, 6};
      }
  }
};

TEST(GlyphText, DrawsGlyphsLeftToRightWithPacking) {
  struct {
    int Packing;
    int SecondX;
  } cases[] = {{0, 14}, {1, 13}, {-2, 16}};
  const T1251String text = Ru("АБ");
  for (auto c : cases) {
    TFrameApp app;
    app.Skin.TextPacking = c.Packing;
    {
      TCanvas canvas(app.Target);
      app.Painter.DrawGlyphText(canvas, gsRed, text, 10, 2);
    }
    EXPECT_EQ(app.Target.GetPixel(10, 2), GlyphColour(gsRed, 1)) << c.Packing;
    EXPECT_EQ(app.Target.GetPixel(c.SecondX - 1, 7), c.Packing >= 0 ? GlyphColour(gsRed, 1) : 0u)
        << c.Packing;
    EXPECT_EQ(app.Target.GetPixel(c.SecondX, 2), GlyphColour(gsRed, 2)) << c.Packing;
    EXPECT_EQ(app.Target.GetPixel(c.SecondX + 3, 7), GlyphColour(gsRed, 2)) << c.Packing;
    EXPECT_EQ(app.Target.GetPixel(c.SecondX + 4, 2), 0u) << c.Packing;
    EXPECT_EQ(app.Target.GetPixel(10, 8), 0u);  // the line is 6 high
    EXPECT_EQ(app.Painter.GlyphTextWidth(gsRed, text), 8 - 2 * c.Packing);
  }
}

// Packing at or beyond a glyph's width stacks the glyphs instead of running the text
// backwards; a packing that spreads them past any screen still sums without overflow.
TEST(GlyphText, PackingNeverGivesANegativeOrOverflowingWidth) {
  // Each glyph advances by 4 - Packing, but not below 0, and the sum stops at INT32_MAX. Packing
  // -1000 gives 2 * 1004 = 2008; INT32_MIN needs more than 32 bits for a single advance.
  struct {
    int32_t Packing;
    int Width;
  } cases[] = {{4, 0}, {5, 0}, {INT32_MAX, 0}, {INT32_MIN, INT32_MAX}, {-1000, 2008}};
  for (auto c : cases) {
    TFrameApp app;
    app.Skin.TextPacking = c.Packing;
    EXPECT_EQ(app.Painter.GlyphTextWidth(gsRed, Ru("АБ")), c.Width) << c.Packing;
    {
      TCanvas canvas(app.Target);
      app.Painter.DrawGlyphText(canvas, gsRed, Ru("АБ"), 10, 2);
    }
    // At width 0 both glyphs stand at x = 10 and the later one covers the first. Otherwise the
    // second is far off the target and the first stays visible.
    EXPECT_EQ(app.Target.GetPixel(10, 2), GlyphColour(gsRed, c.Width == 0 ? 2 : 1)) << c.Packing;
  }
}

TEST(GlyphText, SkipsGlyphsNotFullyRightOfTheirWidthOrBeyondTheWindow) {
  TFrameApp app;
  const T1251String a = Ru("А");
  {
    TCanvas canvas(app.Target);
    app.Painter.DrawGlyphText(canvas, gsBlue, a, 4, 0);     // x = w: skipped
    app.Painter.DrawGlyphText(canvas, gsBlue, a, 5, 10);    // x = w + 1: drawn
    app.Painter.DrawGlyphText(canvas, gsBlue, a, -3, 20);   // left of the window: skipped
    app.Painter.DrawGlyphText(canvas, gsBlue, a, 199, 30);  // last column: drawn
  }
  EXPECT_EQ(app.Target.GetPixel(4, 0), 0u);
  EXPECT_EQ(app.Target.GetPixel(7, 0), 0u);
  EXPECT_EQ(app.Target.GetPixel(5, 10), GlyphColour(gsBlue, 1));
  EXPECT_EQ(app.Target.GetPixel(0, 20), 0u);
  EXPECT_EQ(app.Target.GetPixel(199, 30), GlyphColour(gsBlue, 1));
  // A glyph skipped at the left still advances: the second one lands where it belongs.
  {
    TCanvas canvas(app.Target);
    app.Painter.DrawGlyphText(canvas, gsGreen, Ru("АБ"), 2, 40);
  }
  EXPECT_EQ(app.Target.GetPixel(5, 40), 0u);
  EXPECT_EQ(app.Target.GetPixel(6, 40), GlyphColour(gsGreen, 2));
}

TEST(GlyphText, CharactersOutsideTheAlphabetDrawNothingAndAdvanceLikeASpace) {
  for (int packing : {0, 1}) {
    TFrameApp app;
    app.Skin.TextPacking = packing;
    const T1251String text = Ru("АZБ"), spaced = Ru("А Б");
    {
      TCanvas canvas(app.Target);
      app.Painter.DrawGlyphText(canvas, gsBlue, text, 10, 0);
    }
    int second = 10 + (4 - packing) + (7 - packing);
    for (int x = 14; x < second; ++x) EXPECT_EQ(app.Target.GetPixel(x, 3), 0u) << x;
    EXPECT_EQ(app.Target.GetPixel(second, 0), GlyphColour(gsBlue, 2));
    EXPECT_EQ(app.Painter.GlyphTextWidth(gsBlue, text), app.Painter.GlyphTextWidth(gsBlue, spaced));
    EXPECT_EQ(app.Painter.GlyphTextWidth(gsBlue, text), 15 - 3 * packing);
  }
  TFrameApp app;
  EXPECT_EQ(app.Painter.GlyphTextWidth(gsBlue, ""), 0);
}

TEST(Frame, BackgroundIsThePictureOrTheColour) {
  TFrameApp app(40, 30);
  TFrameApp& f = app;
  f.Options.BackColor = 0xFF204060u;
  TBitmap frameBitmap = TBitmap::Create(40, 30, true);
  {
    TCanvas frame(frameBitmap);
    f.Painter.FillBackground(frame);
  }
  EXPECT_EQ(frameBitmap.GetPixel(39, 29), 0xFF204060u);

  TBitmap picture = TBitmap::Create(40, 30, false);
  // Each pixel stores its own x in red and y in blue, so a picture drawn out of place shows up:
  // (39, 29) must read 0xFF27001D.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, 0xFF000000u | x << 16 | y);
  f.Skin.BackgroundImage = TPackedPicture::Pack(picture);
  {
    TCanvas frame(frameBitmap);
    frame.Clear(0);
    // Copies the picture's same area to the same place. Right and bottom are exclusive, so (14, 8)
    // is the last pixel restored.
    f.Painter.RestoreBackground(frame, {5, 6, 15, 9});
  }
  EXPECT_EQ(frameBitmap.GetPixel(5, 6), 0xFF050006u);
  EXPECT_EQ(frameBitmap.GetPixel(14, 8), 0xFF0E0008u);
  EXPECT_EQ(frameBitmap.GetPixel(15, 8), 0u);
  EXPECT_EQ(frameBitmap.GetPixel(14, 9), 0u);
  {
    TCanvas frame(frameBitmap);
    f.Painter.FillBackground(frame);
  }
  EXPECT_EQ(frameBitmap.GetPixel(39, 29), 0xFF27001Du);

  // With the picture gone, restoring falls back to the BackColor set at the start.
  f.Skin.BackgroundImage.Reset();
  {
    TCanvas frame(frameBitmap);
    frame.Clear(0);
    f.Painter.RestoreBackground(frame, {1, 1, 3, 3});
  }
  EXPECT_EQ(frameBitmap.GetPixel(2, 2), 0xFF204060u);
  EXPECT_EQ(frameBitmap.GetPixel(3, 3), 0u);
}

// The frame draws on the window as a transparent layer would: only inside the paint's area and
// the parts asked for, with clears that leave the window showing through.
TEST(Frame, DrawsOnTheWindowOnlyWhereAsked) {
  TFrameApp app(40, 30);
  TFrameApp& f = app;
  TBitmap window = TBitmap::Create(40, 30, false);
  TCanvas w(window);
  w.Clear(0xFF0000FFu);
  f.Painter.PaintWindow = &w;
  f.Painter.PaintClip = {0, 0, 20, 30};

  TCanvas& first = f.Painter.BeginFrame({{0, 0, 8, 8}, {10, 10, 30, 12}});
  first.Clear(0);  // transparent: nothing changes
  EXPECT_EQ(window.GetPixel(1, 1), 0xFF0000FFu);
  first.Clear(0x80FF0000u);  // blends over the window
  EXPECT_EQ(window.GetPixel(1, 1), 0xFF80007Fu);
  first.FillRect(0xFF00FF00u, 0, 0, 40, 30);
  EXPECT_EQ(window.GetPixel(7, 7), 0xFF00FF00u);
  EXPECT_EQ(window.GetPixel(15, 11), 0xFF00FF00u);
  EXPECT_EQ(window.GetPixel(8, 8), 0xFF0000FFu);    // outside both parts
  EXPECT_EQ(window.GetPixel(25, 11), 0xFF0000FFu);  // outside the paint's area
  first.SetClip({30, 20, 40, 30});
  first.SetAntialias(true);

  // The next frame starts without the old clip and smoothing.
  TCanvas& second = f.Painter.BeginFrame();
  second.FillRect(0xFFFFFFFFu, 2.5, 20, 1, 1);
  EXPECT_EQ(window.GetPixel(2, 20), 0xFFFFFFFFu);  // whole pixels, no smoothing
  EXPECT_EQ(window.GetPixel(19, 29), 0xFF0000FFu);

  // Outside a paint a frame draws nowhere.
  f.Painter.PaintWindow = nullptr;
  f.Painter.BeginFrame().Clear(0xFFFFFFFFu);
  EXPECT_EQ(window.GetPixel(19, 29), 0xFF0000FFu);
}

TEST(Splash, ShowsTheLogoAndTheTwoTexts) {
  skinfixture::TTree tree("splash");
  // The logo must be opaque at its top-left corner, which is the pixel read at (190, logoY).
  skinfixture::WritePng(tree.Root / "data" / "logo.png", 20, 10, 0xFFFF0000u, false);
  for (bool withLogo : {true, false}) {
    // The pass with the logo has to come first, since this removes the file for good. Loading it
    // then gives an empty bitmap, and the texts must still appear.
    if (!withLogo) std::filesystem::remove(tree.Root / "data" / "logo.png");
    TFrameApp app(400, 300, tree.ExeDir());
    TBitmap window = TBitmap::Create(400, 300, false);
    {
      TCanvas w(window);
      app.Painter.PaintSplash(w, TBitmap::LoadFromFile(app.ExeDir + "data/logo.png"));
    }
    int h = MeasureText(TFontFace{"Arial", 15}, Ru("Загрузка...")).Height;
    // The upper text fills the h rows above the middle, 150, and the logo, 10 high, is centred in
    // what is left. With h = 18 it starts at 61. Across, it is centred at (400 - 20) / 2 = 190.
    int logoY = (150 - h - 10) / 2;
    EXPECT_EQ(window.GetPixel(190, logoY), withLogo ? 0xFFFF0000u : 0xFF000000u);
    EXPECT_EQ(window.GetPixel(209, logoY + 9), withLogo ? 0xFFFF0000u : 0xFF000000u);
    EXPECT_EQ(window.GetPixel(189, logoY), 0xFF000000u);
    int white[2] = {0, 0};
    // Only pure white is counted, so smoothed edges are left out. Rows above 150 count for the
    // first text, the rest for the second.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (window.GetPixel(x, y) == 0xFFFFFFFFu) ++white[y < 150 ? 0 : 1];
    EXPECT_GT(white[0], 20) << withLogo;  // "Загрузка..." ends at the middle
    EXPECT_GT(white[1], 20) << withLogo;  // "Пожалуйста, подождите..." starts there
  }
}

}  // namespace

// A paint draws from memory: a picture read between Begin and End stops a debug build, and is
// counted in any build, whether or not the file is there; before and after the paint reading
// is free.
TEST(Frame, APaintThatReadsAFileIsCaught) {
  TFrameApp f;
  TCanvas window(f.Target);
  const std::string missing = "/nonexistent/keyboard/normal/1.png";
  const int before = FileReadsWhileForbidden();
  EXPECT_TRUE(TBitmap::LoadFromFile(missing).Empty());
  EXPECT_EQ(FileReadsWhileForbidden(), before);
  f.Painter.Begin(window, {0, 0, 200, 50});
#ifdef NDEBUG
  TBitmap::LoadFromFile(missing);
  ReadFileBytes(VESKO_SOURCE_DIR "/CMakeLists.txt");
  EXPECT_EQ(FileReadsWhileForbidden(), before + 2);
#else
  EXPECT_DEATH(TBitmap::LoadFromFile(missing), "A file was read during a paint: " + missing);
#endif
  f.Painter.End();
  const int after = FileReadsWhileForbidden();
  EXPECT_TRUE(ReadFileBytes(VESKO_SOURCE_DIR "/CMakeLists.txt").Ok());
  EXPECT_EQ(FileReadsWhileForbidden(), after);
}
