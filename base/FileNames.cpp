#include "base/FileNames.h"

#include <cstdint>

#include "base/Text.h"

namespace {

// Windows-1251 leaves the byte 0x98 unassigned. Names read it as U+0098 and write U+0098 back
// as 0x98, so that every stored text has a reading that stores as the same bytes.
constexpr char kUnassigned = '\x98';
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";

std::string Decode1251(std::string_view bytes) {
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != kUnassigned) continue;
    out += Cp1251ToUtf8(bytes.substr(start, i - start));
    if (i < bytes.size()) out += kUnassignedUtf8;
    start = i + 1;
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t len;
    uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      len = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

std::optional<std::string> FileNameTo1251(std::string_view name) {
  if (!IsValidUtf8(name)) return std::nullopt;
  std::string out;
  size_t start = 0;
  for (;;) {
    size_t at = name.find(kUnassignedUtf8, start);
    std::string_view piece = name.substr(start, at == std::string_view::npos ? at : at - start);
    std::string converted = Utf8ToCp1251(piece);
    // A character without a Windows-1251 form came out as '?'.
    if (Cp1251ToUtf8(converted) != piece) return std::nullopt;
    out += converted;
    if (at == std::string_view::npos) break;
    out += kUnassigned;
    start = at + kUnassignedUtf8.size();
  }
  return out;
}

std::string StoredFileName(std::string_view name) {
  return FileNameTo1251(name).value_or(std::string(name));
}

std::string FileNameFromStored(std::string_view stored, const TNameExists& exists) {
  std::string read = Decode1251(stored);
  if (exists(read)) return read;
  std::string own(stored);
  if (own != read && exists(own)) return own;
  if (IsValidUtf8(own) && !FileNameTo1251(own)) return own;
  return read;
}

std::string ShownFileName(std::string_view name) {
  return IsValidUtf8(name) ? std::string(name) : Cp1251ToUtf8(name);
}
