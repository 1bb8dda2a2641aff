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

// A picture decoded ahead is the one a decode now would give, with the same verdict, and
// only for the file and screen it was started for.
TEST(PicturePrefetch, GivesWhatADecodeNowWouldOnlyForItsFileAndScreen) {
  TPictures files;
  const std::string a = files.Write("a.png", 40, 30, 0xFF336699u);
  const std::string b = files.Write("b.png", 40, 30, 0xFF996633u);
  const TPictureScreen screen = PictureScreen(1024, 768, 1);
  TBitmap picture;
  TPictureLoad load;

  TPicturePrefetch prefetch;
  prefetch.Start(a, screen);
  ASSERT_TRUE(prefetch.Take(a, screen, picture, load));
  EXPECT_EQ(picture.Width(), 40);
  EXPECT_EQ(picture.GetPixel(39, 29), 0xFF336699u);
  EXPECT_EQ(load.Fault, TPictureFault::pfNone);
  EXPECT_FALSE(prefetch.Take(a, screen, picture, load)) << "taken once";

  prefetch.Start(a, screen);
  EXPECT_FALSE(prefetch.Take(b, screen, picture, load)) << "another file";
  prefetch.Start(a, screen);
  EXPECT_FALSE(prefetch.Take(a, PictureScreen(3840, 2160, 2), picture, load)) << "another screen";

  // A picture over the background's limit is refused ahead as it would be now.
  const std::string huge = (files.Dir / "huge.png").string();
  hostile::WriteHugePng(huge, 30000, 30000);
  prefetch.Start(huge, screen);
  ASSERT_TRUE(prefetch.Take(huge, screen, picture, load));
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(load.Fault, TPictureFault::pfTooLarge);

  // Left untaken, it is waited for and dropped.
  prefetch.Start(b, screen);
}

}  // namespace
