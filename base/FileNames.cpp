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
    out += Cp1251ToUtf8(As1251(bytes.substr(start, i - start)));
    if (i < bytes.size()) out += kUnassignedUtf8;
    start = i + 1;
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  uint32_t cp = 0;
  for (size_t i = 0, len = 0; i < text.size(); i += len)
    if ((len = DecodeUtf8(text, i, cp)) == 0) return false;
  return true;
}

std::optional<T1251String> FileNameTo1251(std::string_view name) {
  if (!IsValidUtf8(name)) return std::nullopt;
  T1251String out;
  size_t start = 0;
  for (;;) {
    size_t at = name.find(kUnassignedUtf8, start);
    std::string_view piece = name.substr(start, at == std::string_view::npos ? at : at - start);
    T1251String converted = Utf8ToCp1251(piece);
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
  if (std::optional<T1251String> text = FileNameTo1251(name)) return BytesString(*text);
  return std::string(name);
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
  return IsValidUtf8(name) ? std::string(name) : Cp1251ToUtf8(As1251(name));
}
