// Colour notation of skin options: any text gives a colour without faults.
#include <cstdint>
#include <string>
#include <string_view>

#include "skin/SkinOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool withAlpha = data[0] & 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string bad;
  TColor c = ParseColor(text, withAlpha, &bad);
  if (!withAlpha && (c >> 24) != 0xFF) __builtin_trap();
  ParseColor(text, !withAlpha);
  return 0;
}
