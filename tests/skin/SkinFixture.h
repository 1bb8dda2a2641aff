#pragma once
// Tiny skins written into a temporary tree for the loader and screen tests.
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Types.h"

namespace skinfixture {

namespace fs = std::filesystem;

// A w x h picture of one straight ARGB colour, with a fully transparent top-left pixel so
// that what lies under it shows through.
inline void WritePng(const fs::path& path, int w, int h, TColor argb, bool holeTopLeft = true) {
  fs::create_directories(path.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
  cairo_paint(cr);
  if (holeTopLeft) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// A picture whose every pixel differs from its neighbours: red = x * 5, green = y * 5.
inline void WriteGradientPng(const fs::path& path, int w, int h) {
  fs::create_directories(path.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(data + y * stride)[x] =
          0xFF000000u | ((x * 5 % 256) << 16) | ((y * 5 % 256) << 8) | 0x40;
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Sizes of the pictures of the fixture set.
constexpr int GlyphW = 4, BlueH = 6, RedH = 5, GreenH = 7;
constexpr int KeyW = 5, KeyH = 5;
constexpr int TallKeyH = 8;  // the Tab key: a row whose first key is taller than the others

// One complete size set in folder (with a trailing '/').
inline void WriteSizeSet(const std::string& folder, bool withBack = true) {
  const char* fonts[3] = {"font/blue/", "font/red/", "font/green/"};
  const int heights[3] = {BlueH, RedH, GreenH};
  for (int c = 0; c < 3; ++c)
    for (int k = 1; k <= 92; ++k)
      WritePng(folder + fonts[c] + std::to_string(k) + ".png", GlyphW, heights[c],
               0xFF000000u | (k << 16) | ((c * 60) << 8) | 0xC8, false);
  for (int p = 1; p <= 60; ++p)
    WritePng(folder + "keyboard/normal/" + std::to_string(p) + ".png", KeyW,
             p == 15 ? TallKeyH : KeyH, 0xFF101010u * 1 + p);
  for (int p = 1; p <= 74; ++p)
    WritePng(folder + "keyboard/light/" + std::to_string(p) + ".png", KeyW, KeyH, 0xFFF0F000u + p);
  for (int k = 1; k <= 21; ++k)
    WritePng(folder + "enter/" + std::to_string(k) + ".png", 8, 4, 0xFF00FF00u);
  for (int k = 1; k <= 3; ++k)
    WritePng(folder + "salut/" + std::to_string(k) + ".png", 2, 2, 0xFFFFFFFFu);
  WritePng(folder + "blue_bottom_line.png", 3, 10, 0x800000FFu);
  WritePng(folder + "red_bottom_line.png", 3, 8, 0x80FF0000u);
  WritePng(folder + "green_bottom_line.png", 3, 8, 0x8000FF00u);
  WritePng(folder + "stop_line.png", 10, 99, 0xFFFFFF00u);
  if (withBack) WriteGradientPng(folder + "back.png", 64, 48);
}

// A temporary program folder: <root>/шкурки/<skin>/{normal,small}/.
struct TTree {
  fs::path Root;
  explicit TTree(const std::string& tag)
      : Root(fs::temp_directory_path() / ("vesko_" + tag + "_" + std::to_string(getpid()))) {
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  ~TTree() { fs::remove_all(Root); }
  std::string ExeDir() const { return Root.string() + "/"; }
  std::string SetFolder(const std::string& skinUtf8, const char* size) const {
    return ExeDir() + "шкурки/" + skinUtf8 + "/" + size + "/";
  }
  void AddSkin(const std::string& skinUtf8, bool withBack = true) const {
    WriteSizeSet(SetFolder(skinUtf8, "small"), withBack);
    fs::copy(SetFolder(skinUtf8, "small"), SetFolder(skinUtf8, "normal"),
             fs::copy_options::recursive);
  }
};

}  // namespace skinfixture
