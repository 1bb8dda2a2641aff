// The program's PNG reader against Cairo's own: the same format, size and pixels for every
// kind of PNG, so that a skin looks exactly as it always did.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/PixelMemory.h"

namespace {

namespace fs = std::filesystem;

// Whether two surfaces hold the same picture, byte for byte in every row.
::testing::AssertionResult SamePixels(cairo_surface_t* want, const TBitmap& got) {
  if (cairo_surface_status(want) != CAIRO_STATUS_SUCCESS)
    return ::testing::AssertionFailure() << "Cairo cannot read it";
  if (got.Empty()) return ::testing::AssertionFailure() << "no picture";
  cairo_surface_t* g = got.Surface();
  if (cairo_image_surface_get_format(want) != cairo_image_surface_get_format(g))
    return ::testing::AssertionFailure() << "formats differ";
  const int w = cairo_image_surface_get_width(want), h = cairo_image_surface_get_height(want);
  if (w != got.Width() || h != got.Height()) return ::testing::AssertionFailure() << "sizes differ";
  cairo_surface_flush(g);
  for (int y = 0; y < h; ++y) {
    const unsigned char* a =
        cairo_image_surface_get_data(want) + y * cairo_image_surface_get_stride(want);
    const unsigned char* b =
        cairo_image_surface_get_data(g) + y * cairo_image_surface_get_stride(g);
    if (std::memcmp(a, b, static_cast<size_t>(w) * 4) != 0)
      return ::testing::AssertionFailure() << "row " << y << " differs";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DecodesAsCairoDoes(const std::string& path) {
  cairo_surface_t* want = cairo_image_surface_create_from_png(path.c_str());
  // Opaque pictures as RGB, as the skin keeps its opaque pictures.
  ::testing::AssertionResult same = SamePixels(want, TBitmap::LoadFromFile(path, true));
  cairo_surface_destroy(want);
  return same << " (" << path << ")";
}

// A PNG written by libpng in the colour type and depth given, with a pattern of values that
// runs through the whole range of each channel.
struct TPngKind {
  const char* Name;
  int ColourType;
  int Depth;
  bool Interlaced = false;
  bool Transparent = false;  // a tRNS chunk: a palette's alpha or a colour key
};

void WritePng(const std::string& path, const TPngKind& kind, int width, int height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, kind.Depth, kind.ColourType,
               kind.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (kind.ColourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(static_cast<size_t>(1) << kind.Depth);
    std::vector<png_byte> alpha(palette.size());
    for (size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                    static_cast<png_byte>(i * 101)};
      alpha[i] = static_cast<png_byte>(i * 53);
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (kind.Transparent)
      png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  } else if (kind.Transparent) {
    png_color_16 key{};
    key.red = key.green = key.blue = key.gray = 1;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_byte> image(rowBytes * height);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<png_byte>(i * 7 + i / 13);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = image.data() + y * rowBytes;
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

TEST(PngDecode, EveryKindOfPngGivesCairosPixels) {
  const TPngKind kinds[] = {
      {"rgb", PNG_COLOR_TYPE_RGB, 8},
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
      {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16},
      {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"rgb with a colour key", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
      {"grey 4-bit interlaced", PNG_COLOR_TYPE_GRAY, 4, true},
      {"grey 16-bit with a key", PNG_COLOR_TYPE_GRAY, 16, false, true},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2},
      {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
  };
  const fs::path dir = fs::temp_directory_path() / ("vesko-png-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const TPngKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    const std::string path = (dir / "p.png").string();
    WritePng(path, kind, 37, 23);
    EXPECT_TRUE(DecodesAsCairoDoes(path));
  }
  // Large enough to be mapped on its own.
  WritePng((dir / "big.png").string(), {"big", PNG_COLOR_TYPE_RGB_ALPHA, 8}, 1200, 700);
  EXPECT_TRUE(DecodesAsCairoDoes((dir / "big.png").string()));
  fs::remove_all(dir);
}

// The pictures the program ships, background included.
TEST(PngDecode, TheShippedSkinGivesCairosPixels) {
  const fs::path skin = fs::path(VESKO_TREE) / "шкурки" / "стандартная";
  if (!fs::exists(skin)) GTEST_SKIP() << "the built skins are missing";
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(skin)) {
    const std::string path = e.path().string();
    const bool normalSet = path.find("/normal/") != std::string::npos;
    if (e.path().extension() != ".png" || (!normalSet && e.path().filename() != "back.png"))
      continue;
    EXPECT_TRUE(DecodesAsCairoDoes(path));
    ++count;
  }
  EXPECT_GT(count, 400);
}

TEST(PngDecode, LargeBitmapsStartClearAndDrawLikeSmallOnes) {
  // Above and below the size that gets a mapping of its own.
  for (int side : {64, 1100}) {
    SCOPED_TRACE(side);
    TBitmap argb = TBitmap::Create(side, side, true), rgb = TBitmap::Create(side, side, false);
    EXPECT_EQ(argb.GetPixel(side - 1, side - 1), 0u);
    EXPECT_EQ(rgb.GetPixel(side - 1, side - 1), 0xFF000000u);
    TCanvas(rgb).FillRect(0xFF123456u, 1, 1, side - 2, side - 2);
    EXPECT_EQ(rgb.GetPixel(side / 2, side / 2), 0xFF123456u);
    EXPECT_EQ(rgb.GetPixel(0, side / 2), 0xFF000000u);
    TBitmap copy = rgb;  // shared, and released once, by the last holder
    rgb.Reset();
    EXPECT_EQ(copy.GetPixel(side - 2, side - 2), 0xFF123456u);
  }
  static_assert(1100 * 1100 * 4 >= OwnMappingBytes);
}

}  // namespace
