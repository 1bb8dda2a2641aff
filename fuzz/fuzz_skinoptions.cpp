// Any text as a skin's options.ini: every key converts or keeps its default with a message,
// the short reading agrees with the full one, and the picture's name survives being stored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileNames.h"
#include "skin/SkinOptions.h"
#include "userdata/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MaxSkinOptionsBytes) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TIniFile ini = TIniFile::Parse(text);
  TSkinOptions full;
  int32_t packing = 0;
  std::vector<std::string> errors;
  TSkinBasics basics = ReadSkinOptionsIni(ini, false, &full, &packing, &errors);
  TSkinBasics shortly = ReadSkinOptionsIni(ini, true, nullptr, nullptr, nullptr);
  if (basics.PictureName != shortly.PictureName || basics.Colour != shortly.Colour)
    __builtin_trap();
  if ((basics.Colour >> 24) != 0xFF) __builtin_trap();  // the background colour has no alpha
  // At most one message for each of the 16 keys that convert.
  if (errors.size() > 16) __builtin_trap();
  if (ini.ReadString("MAIN_OPTIONS", "HelpFontSize").value_or("").empty() &&
      full.HelpFontSize != 14)
    __builtin_trap();
  const auto nothing = [](const std::string&) { return false; };
  if (StoredFileName(FileNameFromStored(basics.PictureName, nothing)) != basics.PictureName)
    __builtin_trap();
  return 0;
}
