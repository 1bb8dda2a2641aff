// Any bytes as a skin picture: the program's PNG reader, or the JPEG or BMP loader its first
// bytes name, either gives a picture of a sane size or nothing with a reason, and a packed
// copy of an opaque one draws the same pixels.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "canvas/Canvas.h"
#include "canvas/PackedPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static const std::string path = "/tmp/vesko-fuzz-png-" + std::to_string(getpid()) + ".png";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TPictureLoad load;
  // Pictures of up to a million pixels, as a glyph's limit would refuse larger ones.
  const TBitmap picture = TBitmap::LoadFromFile(
      path, true, [](int w, int h) { return int64_t{w} * h <= (1 << 20); }, &load);
  if (picture.Empty()) {
    if (load.Fault == TPictureFault::pfNone) __builtin_trap();
    return 0;
  }
  if (int64_t{picture.Width()} * picture.Height() > (1 << 20)) __builtin_trap();
  if (!picture.HasAlpha()) {
    const TPackedPicture packed = TPackedPicture::Pack(picture);
    for (int y = 0; y < picture.Height(); y += 7)
      for (int x = 0; x < picture.Width(); x += 5)
        if (packed.GetPixel(x, y) != picture.GetPixel(x, y)) __builtin_trap();
  }
  return 0;
}
