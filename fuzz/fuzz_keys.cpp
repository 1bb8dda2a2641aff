// Any bytes load as a per-key record that saves as a well-formed file and loads back the same.
#include <cstdint>
#include <string_view>

#include "userdata/KeysFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TKeyRecord record;
  ParseKeyRecord(bytes, record);
  if (record.LessonLevel < 1 || record.LessonLevel > MaxStoredLessonLevel) __builtin_trap();
  for (const TKeyStats& s : record.Keys)
    if (s.Count < 0 || s.Count > MaxKeyCount || s.Recent.size() > KeyRecentCount ||
        ErrorShare(s) > 255 || SpeedCpm(s) < 0 || SpeedCpm(s) > 60000)
      __builtin_trap();
  std::string saved = SerializeKeyRecord(record);
  if (saved.size() > MaxKeysFileBytes) __builtin_trap();
  TKeyRecord again;
  if (ParseKeyRecord(saved, again) != TKeysDamage::kdNone || !(again == record) ||
      SerializeKeyRecord(again) != saved)
    __builtin_trap();
  return 0;
}
