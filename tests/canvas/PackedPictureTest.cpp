#include "canvas/PackedPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// An opaque picture whose every pixel differs from its neighbours.
TBitmap Pattern(int w, int h) {
  TBitmap b = TBitmap::Create(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y,
                 0xFF000000u | (x * 7 & 0xFF) << 16 | (y * 13 & 0xFF) << 8 | ((x ^ y) & 0xFF));
  return b;
}

int Differences(const TBitmap& a, const TBitmap& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
  return n;
}

// A packed picture draws exactly what the picture itself draws: any part, reaching out of the
// picture or not, under any clip, on either kind of target, across many strips of rows.
TEST(PackedPicture, DrawsWhatThePictureWould) {
  const TBitmap picture = Pattern(1500, 700);  // wide enough that a part takes several strips
  const TPackedPicture packed = TPackedPicture::Pack(picture);
  ASSERT_EQ(packed.Width(), 1500);
  EXPECT_EQ(packed.GetPixel(1499, 699), picture.GetPixel(1499, 699));
  EXPECT_EQ(packed.GetPixel(1500, 0), 0u);
  struct {
    int Dx, Dy, Sx, Sy, W, H;
  } parts[] = {{0, 0, 0, 0, 1500, 700},      {10, 20, 0, 0, 1500, 700},
               {0, 0, 300, 200, 50, 40},     {5, 7, -20, -30, 100, 100},
               {0, 0, 1450, 650, 200, 200},  {900, 500, 0, 0, 2000, 2000},
               {-40, -10, 100, 100, 60, 60}, {3, 3, 10, 10, 0, 5}};
  const std::vector<std::vector<TRect>> clips = {
      {}, {{0, 0, 1600, 800}}, {{0, 0, 40, 30}, {1000, 400, 1100, 650}, {7, 500, 1600, 503}}};
  for (bool alpha : {false, true})
    for (size_t k = 0; k < clips.size(); ++k)
      for (const auto& p : parts) {
        SCOPED_TRACE(testing::Message()
                     << "alpha " << alpha << " clip " << k << " part " << p.Dx << "," << p.Dy << " "
                     << p.Sx << "," << p.Sy << " " << p.W << "x" << p.H);
        TBitmap want = TBitmap::Create(1600, 800, alpha), got = TBitmap::Create(1600, 800, alpha);
        for (TBitmap* b : {&want, &got}) {
          TCanvas c(*b);
          c.Clear(0x80402010u);
          if (!clips[k].empty()) c.SetClip({0, 0, 1600, 800}, clips[k]);
          if (b == &want)
            c.DrawImagePart(picture, p.Dx, p.Dy, p.Sx, p.Sy, p.W, p.H);
          else
            packed.DrawPart(c, p.Dx, p.Dy, p.Sx, p.Sy, p.W, p.H);
        }
        EXPECT_EQ(Differences(want, got), 0);
      }
  // A clip that is no set of whole-pixel rectangles takes the way through a small image.
  for (const auto& p : parts) {
    TBitmap want = TBitmap::Create(1600, 800, true), got = TBitmap::Create(1600, 800, true);
    for (TBitmap* b : {&want, &got}) {
      TCanvas c(*b);
      if (&p == &parts[0]) {
        // A rectangle with edges within pixels.
        cairo_rectangle(c.Context(), 10.5, 20.25, 900.5, 300.75);
      } else {
        cairo_arc(c.Context(), 700, 400, 333.3, 0, 6.3);
      }
      cairo_clip(c.Context());
      if (b == &want)
        c.DrawImagePart(picture, p.Dx, p.Dy, p.Sx, p.Sy, p.W, p.H);
      else
        packed.DrawPart(c, p.Dx, p.Dy, p.Sx, p.Sy, p.W, p.H);
    }
    EXPECT_EQ(Differences(want, got), 0) << p.Dx << "," << p.Dy << " " << p.Sx << "," << p.Sy;
  }
  EXPECT_TRUE(TPackedPicture::Pack(TBitmap()).Empty());
}

}  // namespace
