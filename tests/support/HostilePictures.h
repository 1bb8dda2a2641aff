#pragma once
// Pictures that a careless loader would choke on, written without ever holding their pixels:
// a valid PNG of any size (one bit a pixel, every pixel black, a few kilobytes on disk) and a
// valid picture cut short.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hostile {

inline void PutBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBe32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A one-bit greyscale PNG of width x height, its rows deflated one at a time.
inline std::string HugePng(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  std::string ihdr;
  PutBe32(ihdr, width);
  PutBe32(ihdr, height);
  // 1 bit, greyscale, deflate, no filter, no interlace.
  ihdr += std::string("\x01\x00\x00\x00\x00", 5);
  PutChunk(png, "IHDR", ihdr);

  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  const std::vector<unsigned char> row(1 + (width + 7) / 8, 0);  // filter 0, black pixels
  std::string idat;
  std::vector<unsigned char> buffer(1 << 16);
  for (uint32_t y = 0; y < height; ++y) {
    z.next_in = const_cast<Bytef*>(row.data());
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      idat.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
  }
  deflateEnd(&z);
  PutChunk(png, "IDAT", idat);
  PutChunk(png, "IEND", "");
  return png;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void WriteHugePng(const std::filesystem::path& path, uint32_t width, uint32_t height) {
  WriteBytes(path, HugePng(width, height));
}

// The first half of the file: the header (and its size) intact, the pixels cut off.
inline void TruncateInHalf(const std::filesystem::path& path) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

}  // namespace hostile
