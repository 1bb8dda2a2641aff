// Any bytes load as a record by day that saves as a well-formed file and loads back the same.
#include <cstdint>
#include <string_view>

#include "userdata/DaysFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TDayRecord record;
  ParseDayRecord(bytes, record);
  const std::string saved = SerializeDayRecord(record);
  if (saved.size() > MaxDaysFileBytes) __builtin_trap();
  TDayRecord again;
  if (ParseDayRecord(saved, again) != TDaysDamage::ddNone || SerializeDayRecord(again) != saved)
    __builtin_trap();
  return 0;
}
