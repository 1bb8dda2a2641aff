#include "skin/PicturePrefetch.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/HostilePictures.h"

namespace {

namespace fs = std::filesystem;

struct TPictures {
  fs::path Dir = fs::temp_directory_path() / ("vesko-prefetch-" + std::to_string(getpid()));
  TPictures() { fs::create_directories(Dir); }
  ~TPictures() { fs::remove_all(Dir); }
  std::string Write(const char* name, int width, int height, uint32_t colour) {
    TBitmap b = TBitmap::Create(width, height, false);
    TCanvas(b).Clear(colour);
    const std::string path = (Dir / name).string();
    cairo_surface_write_to_png(b.Surface(), path.c_str());
    return path;
  }
};

constexpr auto kBack = TPictureRole::prBackground;
constexpr auto kGlyph = TPictureRole::prGlyph;

// A picture decoded ahead is the one a decode now would give, with the same verdict, and
// only when it is asked for as it was started: the same file, role, form and screen.
TEST(PicturePrefetch, GivesWhatADecodeNowWouldOnlyAsItWasAskedFor) {
  TPictures files;
  const std::string a = files.Write("a.png", 40, 30, 0xFF336699u);
  const std::string b = files.Write("b.png", 20, 10, 0xFF996633u);
  const std::string huge = (files.Dir / "huge.png").string();
  hostile::WriteHugePng(huge, 30000, 30000);
  const TPictureScreen screen = PictureScreen(1024, 768, 1);
  TBitmap picture;
  TPictureLoad load;

  TPicturePrefetch prefetch;
  prefetch.Start(screen, {{a, kBack, true}, {b, kGlyph, false}, {huge, kGlyph, false}});
  ASSERT_TRUE(prefetch.Take(a, kBack, true, screen, picture, load));
  EXPECT_EQ(picture.Width(), 40);
  EXPECT_FALSE(picture.HasAlpha());
  EXPECT_EQ(picture.GetPixel(39, 29), 0xFF336699u);
  EXPECT_EQ(load.Fault, TPictureFault::pfNone);
  EXPECT_FALSE(prefetch.Take(a, kBack, true, screen, picture, load)) << "taken once";
  EXPECT_FALSE(prefetch.Take(b, kBack, false, screen, picture, load)) << "another role";
  EXPECT_FALSE(prefetch.Take(b, kGlyph, false, PictureScreen(3840, 2160, 2), picture, load))
      << "another screen";
  EXPECT_FALSE(prefetch.Take(files.Dir.string() + "/c.png", kGlyph, false, screen, picture, load))
      << "never started";
  // A picture over its role's limit is refused ahead as it would be now.
  ASSERT_TRUE(prefetch.Take(huge, kGlyph, false, screen, picture, load));
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(load.Fault, TPictureFault::pfTooLarge);
  ASSERT_TRUE(prefetch.Take(b, kGlyph, false, screen, picture, load));
  EXPECT_EQ(picture.GetPixel(0, 0), 0xFF996633u);

  // Left untaken, they are dropped; started again, the new ones count.
  prefetch.Start(screen, {{b, kGlyph, false}});
  prefetch.Start(screen, {{a, kGlyph, false}});
  EXPECT_FALSE(prefetch.Take(b, kGlyph, false, screen, picture, load));
  EXPECT_TRUE(prefetch.Take(a, kGlyph, false, screen, picture, load));
}

// Through the skin's loader, a picture decoded ahead still counts in the skin's budget and
// is refused with the same words when it breaks it.
TEST(PicturePrefetch, TheLoaderKeepsTheBudgetForPicturesDecodedAhead) {
  TPictures files;
  const TPictureScreen screen = PictureScreen(1024, 768, 1);
  const TPictureSize limit = PictureLimit(kGlyph, screen);
  const std::string filler = files.Write("filler.png", limit.Width, limit.Height, 0xFF102030u);
  const std::string big = files.Write("big.png", limit.Width, limit.Height, 0xFF102030u);
  const int64_t each = int64_t{limit.Width} * limit.Height * 4;
  const int fit = static_cast<int>(SkinPictureBudget(screen) / each);
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "decoded now");
    TPicturePrefetch prefetch;
    TSkinPictureLoader loader(screen, false);
    if (ahead) {
      prefetch.Start(screen, {{big, kGlyph, false}});
      loader.UsePrefetch(&prefetch);
    }
    for (int k = 0; k < fit; ++k) EXPECT_FALSE(loader.Load(filler, kGlyph).Empty());
    EXPECT_FALSE(loader.Failed());
    EXPECT_TRUE(loader.Load(big, kGlyph).Empty());
    ASSERT_EQ(loader.Problems.size(), 1u);
    EXPECT_NE(loader.Problems[0].find("предел превышен на картинке " + big), std::string::npos)
        << loader.Problems[0];
    EXPECT_EQ(loader.Spent(), fit * each);
  }
}

}  // namespace
