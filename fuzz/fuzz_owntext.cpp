// Any file a learner picks as their own text is reduced without harm, and its exercises go
// through the whole text and come back to its start.
#include <cstdint>
#include <string_view>

#include "content/OwnText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TOwnTextReduction reduced = ReduceOwnText(bytes);
  if (!reduced.Ok) return 0;
  const T1251String& text = reduced.Text;
  if (text.empty() || text.front() == ' ' || text.back() == ' ' ||
      text.find("  ") != T1251String::npos || text.find('\0') != T1251String::npos)
    __builtin_trap();
  int64_t position = 0;
  for (size_t parts = 0;; ++parts) {
    if (parts > text.size()) __builtin_trap();  // it never gets round
    const TOwnTextPart part = OwnTextPartAt(text, position);
    const int percent = OwnTextPercent(text, position);
    if (part.Text.empty() || percent < 0 || percent > 100) __builtin_trap();
    if (part.Next == 0) break;
    if (part.Next <= position) __builtin_trap();
    position = part.Next;
  }
  return 0;
}
