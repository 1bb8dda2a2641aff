/*
 * Checks bitmaps, drawing and text by drawing on small bitmaps in memory and reading single pixels
 * back. Colours are written 0xAARRGGBB. Blended or half-transparent results are compared channel
 * by channel with a small tolerance, while pixels that must stay untouched are compared exactly.
 * Several tests read a bitmap while its canvas is still alive, so drawing has to reach the pixels
 * at once and not when the canvas goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Text.h"
#include "render/Canvas.h"
#include "tests/skin/SkinFixture.h"

namespace {

// Channels are compared one by one because a single step of alpha changes the whole number by
// 0x01000000, which no tolerance on the full value could allow for.
void ExpectNear(uint32_t got, uint32_t want, int tolerance, const char* what) {
  for (int shift : {0, 8, 16, 24})
    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                tolerance)
        << what << std::hex << " got " << got << " want " << want;
}

TEST(Canvas, NewBitmapsAndEmptyOnes) {
  TBitmap argb = TBitmap::Create(3, 2, true), rgb = TBitmap::Create(3, 2, false);
  // A bitmap with alpha starts fully transparent, one without starts opaque black.
  EXPECT_EQ(argb.GetPixel(2, 1), 0u);
  EXPECT_EQ(rgb.GetPixel(2, 1), 0xFF000000u);
  EXPECT_TRUE(TBitmap::Create(0, 5).Empty());
  // A canvas on an empty bitmap (a picture that failed to load) draws nothing and holds up.
  TBitmap empty;
  {
    TCanvas c(empty);
    c.Clear(0xFFFFFFFFu);
    c.DrawImage(argb, 0, 0);
    c.FillRect(0xFFFFFFFFu, 0, 0, 2, 2);
  }
  TCanvas c(argb);
  c.DrawImage(empty, 0, 0);
  c.DrawImageScaled(empty, 0, 0, 3, 2);
  EXPECT_EQ(argb.GetPixel(0, 0), 0u);
}

TEST(Canvas, LoadsPicturesAndGivesEmptyImagesForBadFiles) {
  skinfixture::TTree tree("canvas");
  std::string half = (tree.Root / "half.png").string();
  skinfixture::WritePng(half, 5, 3, 0x80C86432u);
  TBitmap img = TBitmap::LoadFromFile(half);
  ASSERT_EQ(img.Width(), 5);
  ASSERT_EQ(img.Height(), 3);
  EXPECT_EQ(img.GetPixel(0, 0), 0u);  // the fixture's transparent corner
  ExpectNear(img.GetPixel(4, 2), 0x80C86432u, 1, "half-transparent pixel");

  std::string back = (tree.Root / "фон.png").string();
  skinfixture::WriteGradientPng(back, 10, 10);
  // The Cyrillic file name also checks that a path outside ASCII can be opened.
  EXPECT_EQ(TBitmap::LoadFromFile(back).GetPixel(3, 4), 0xFF0F1440u);

  std::ofstream(tree.Root / "bad.png") << "PNG? no";
  // Three ways to fail, a file that is no picture, a missing one and a folder, all end in an empty
  // bitmap and not in an exception.
  EXPECT_TRUE(TBitmap::LoadFromFile((tree.Root / "bad.png").string()).Empty());
  EXPECT_TRUE(TBitmap::LoadFromFile((tree.Root / "missing.png").string()).Empty());
  EXPECT_TRUE(TBitmap::LoadFromFile(tree.Root.string()).Empty());
}

TEST(Canvas, ColumnAlphaKeepsTheColour) {
  TBitmap b = TBitmap::Create(4, 3, true);
  {
    TCanvas c(b);
    c.Clear(0xFFC86432u);
  }
  struct {
    uint8_t Alpha;
    // The tolerance allows for colour kept multiplied by its alpha. At alpha 25 a channel then has
    // only 26 levels, about 10 apart, so reading it back can be off by 5.
    int Tolerance;
  } cases[] = {{255, 0}, {229, 1}, {128, 1}, {25, 5}};
  for (auto k : cases) {
    b.SetColumnAlpha(1, k.Alpha);
    ExpectNear(b.GetPixel(1, 2), (uint32_t{k.Alpha} << 24) | 0xC86432u, k.Tolerance, "column");
    EXPECT_EQ(b.GetPixel(0, 2), 0xFFC86432u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFFC86432u);
    // Puts the column back to opaque, so that each case starts from alpha 255.
    b.SetColumnAlpha(1, 255);
  }
}

TEST(Canvas, ImagesBlendByAlphaAndClearReplaces) {
  TBitmap target = TBitmap::Create(6, 6, true);
  TBitmap red = TBitmap::Create(2, 2, true);
  {
    TCanvas c(red);
    c.Clear(0x80FF0000u);
  }
  TCanvas c(target);
  c.Clear(0xFF0000FFu);
  c.DrawImage(red, 1, 1);
  // Alpha 0x80 is 128 of 255: red gives 128 (0x80) and the blue below keeps 127 (0x7F).
  ExpectNear(target.GetPixel(1, 1), 0xFF80007Fu, 1, "blend");
  EXPECT_EQ(target.GetPixel(3, 3), 0xFF0000FFu);
  // Clearing replaces pixels, so 0 leaves them transparent where drawing with 0 would change
  // nothing. Right and bottom are exclusive, which is why (2, 2) keeps its blend.
  c.ClearRect({0, 0, 2, 2}, 0);
  EXPECT_EQ(target.GetPixel(1, 1), 0u);
  ExpectNear(target.GetPixel(2, 2), 0xFF80007Fu, 1, "outside the cleared rectangle");
  // The 2 x 2 image is stretched over columns and rows 2 to 5. Pixel (5, 5) was still plain blue,
  // so it shows a single blend.
  c.DrawImageScaled(red, 2, 2, 4, 4);
  EXPECT_EQ(target.GetPixel(1, 3), 0xFF0000FFu);
  ExpectNear(target.GetPixel(5, 5), 0xFF80007Fu, 1, "scaled");
  c.DrawImagePart(red, 0, 4, 1, 1, 1, 1);
  ExpectNear(target.GetPixel(0, 4), 0xFF80007Fu, 1, "part");
  EXPECT_EQ(target.GetPixel(1, 4), 0xFF0000FFu);
}

TEST(Canvas, TextureIsTiledFromTheOrigin) {
  TBitmap tile = TBitmap::Create(3, 1, true);
  tile.SetPixel(0, 0, 0xFFFF0000u);
  tile.SetPixel(1, 0, 0xFF00FF00u);
  tile.SetPixel(2, 0, 0xFF0000FFu);
  TBitmap target = TBitmap::Create(10, 2, true);
  TCanvas c(target);
  // The pattern counts from the bitmap's origin and not from the rectangle's left edge: x = 4
  // takes tile column 4 % 3 = 1, green, and x = 6 takes column 0, red.
  c.FillRectTexture(tile, 4, 0, 5, 2);
  EXPECT_EQ(target.GetPixel(3, 0), 0u);
  EXPECT_EQ(target.GetPixel(4, 0), 0xFF00FF00u);
  EXPECT_EQ(target.GetPixel(6, 1), 0xFFFF0000u);
  EXPECT_EQ(target.GetPixel(8, 1), 0xFF0000FFu);
  EXPECT_EQ(target.GetPixel(9, 1), 0u);
}

TEST(Canvas, ShapesAndLines) {
  TBitmap b = TBitmap::Create(40, 40, true);
  TCanvas c(b);
  const TColor ink = 0xFFFFFFFFu;
  // A five-pointed star drawn as one crossing outline: the middle is outside (alternate fill).
  c.FillPolygon(ink, {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}});
  EXPECT_EQ(b.GetPixel(20, 20), 0u);
  EXPECT_EQ(b.GetPixel(20, 5), ink);
  c.Clear(0);
  // The numbers are left, top, width and height: the centre is (20, 15), and the box's corner lies
  // outside the curve.
  c.FillEllipse(ink, 10, 10, 20, 10);
  EXPECT_EQ(b.GetPixel(20, 15), ink);
  EXPECT_EQ(b.GetPixel(10, 10), 0u);
  EXPECT_EQ(b.GetPixel(20, 21), 0u);

  // One-pixel pens on whole coordinates cover exactly one row, with or without smoothing.
  for (bool smooth : {false, true}) {
    // Wipes the lines of the pass before, which would otherwise hide a line the smoothed pass
    // failed to draw.
    c.Clear(0);
    c.SetAntialias(smooth);
    c.DrawLine(ink, 1, 2, 10, 30, 10);
    c.DrawPolyline(ink, 1, {{2, 20}, {30, 20}});
    for (int y : {10, 20}) {
      EXPECT_EQ(b.GetPixel(15, y), ink) << smooth << y;
      EXPECT_EQ(b.GetPixel(15, y - 1), 0u) << smooth << y;
      EXPECT_EQ(b.GetPixel(15, y + 1), 0u) << smooth << y;
    }
  }
  c.SetAntialias(false);
  c.Clear(0);
  c.DrawLine(ink, 1, 2, 5, 39, 5, true);  // dashes of 8 on, 4 off
  // The dashes count from the line's start: 2 to 9 are drawn, 10 to 13 are not, and 14 begins the
  // next dash.
  for (int x = 2; x < 34; ++x) EXPECT_EQ(b.GetPixel(x, 5), (x - 2) % 12 < 8 ? ink : 0u) << x;
}

TEST(Canvas, TextIsDrawnAndMeasured) {
  TFontFace font{"Verdana", 14};
  TTextSize one = MeasureText(font, Ru("FН")), two = MeasureText(font, Ru("FВКП"));
  // Sizes depend on the fonts installed, so the checks use limits and comparisons instead of exact
  // numbers.
  EXPECT_GT(one.Height, 10);
  EXPECT_GT(two.Width, one.Width);
  EXPECT_EQ(MeasureText(font, "").Width, 0);
  EXPECT_GT(MeasureText(TFontFace{"", 14}, "W").Width, 0);  // no family: sans-serif

  TBitmap b = TBitmap::Create(100, 40, true);
  {
    TCanvas c(b);
    c.DrawText(font, 0xFFFFFFFFu, 5, 5, Ru("Шрифт"));
  }
  int ink = 0, outside = 0;
  TTextSize size = MeasureText(font, Ru("Шрифт"));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      // Even a faint smoothed pixel counts, so the measured size must hold the text's softest
      // edges too.
      if (b.GetPixel(x, y) == 0) continue;
      bool inside = x >= 5 && x < 5 + size.Width && y >= 5 && y < 5 + size.Height;
      ++(inside ? ink : outside);
    }
  EXPECT_GT(ink, 30);
  EXPECT_EQ(outside, 0);
}

}  // namespace
