// Any text reads as options; writing them back keeps them, every other line and the
// picture's path as it was stored.
#include <cstdint>
#include <string_view>

#include "userdata/Ini.h"
#include "userdata/OptionsFile.h"

namespace {

bool Same(const TOptions& a, const TOptions& b) {
  return a.SkinName == b.SkinName && a.ShowKeyboard == b.ShowKeyboard && a.Lighting == b.Lighting &&
         a.Background == b.Background && a.BackColor == b.BackColor && a.BackImage == b.BackImage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MaxOptionsFileBytes) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TIniFile ini = TIniFile::Parse(text);
  TOptions options = ReadOptions(ini);
  std::optional<std::string> other = ini.ReadString("MAIN_OPTIONS", "TextPacking");
  std::optional<std::string> picture = ini.ReadString(OptionsSection, "BackImage");
  ini.ReadInteger("MAIN_OPTIONS", "TextPacking", 0);
  WriteOptions(ini, options);
  // Whatever the picture's path holds, a save keeps it byte for byte.
  if (picture && ini.ReadString(OptionsSection, "BackImage") != picture) __builtin_trap();
  TIniFile again = TIniFile::Parse(ini.Serialize());
  if (!Same(ReadOptions(again), options)) __builtin_trap();
  if (again.ReadString("MAIN_OPTIONS", "TextPacking") != other) __builtin_trap();
  // Writing the same values again changes nothing.
  std::string saved = again.Serialize();
  WriteOptions(again, options);
  if (again.Serialize() != saved) __builtin_trap();
  return 0;
}
