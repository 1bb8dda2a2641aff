// Any bytes load as a record per letter pair within its bounds, that saves as a well-formed file
// and loads back the same.
#include <cstdint>
#include <string_view>

#include "userdata/KeysFile.h"
#include "userdata/PairsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPairRecord record;
  ParsePairRecord(bytes, record);
  for (const auto& [code, s] : record.Pairs)
    if (s.Count < 1 || s.Count > MaxKeyCount || s.Recent.size() > PairRecentCount ||
        CostMs(s) < 0 || CostMs(s) > 65535 + DivergenceCostMs)
      __builtin_trap();
  for (const auto& [date, day] : record.Days)
    if (!ValidDate(date) || day.Exercises < 1 || day.Exercises > MaxEvennessExercises ||
        day.Percent() < 0 || day.Percent() > 100)
      __builtin_trap();
  const std::string saved = SerializePairRecord(record);
  if (saved.size() > MaxPairsFileBytes) __builtin_trap();
  TPairRecord again;
  if (ParsePairRecord(saved, again) != TPairsDamage::pdNone || !(again == record) ||
      SerializePairRecord(again) != saved)
    __builtin_trap();
  return 0;
}
