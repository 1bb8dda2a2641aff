// Any bytes load as statistics that save as a well-formed file and load back the same.
#include <cstdint>
#include <string_view>

#include "userdata/StatsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TUserStats stats;
  TExerciseMode mode;
  ParseStats(bytes, stats, mode);
  if (stats.ExerciseCount < 0 || mode > LastExerciseMode) __builtin_trap();
  std::string saved = SerializeStats(stats, mode);
  if (saved.size() != StatsHeadBytes + StatsEntryBytes * static_cast<size_t>(stats.ExerciseCount))
    __builtin_trap();
  TUserStats again;
  TExerciseMode againMode;
  TStatsParse r = ParseStats(saved, again, againMode);
  if (r.Damage != TStatsDamage::sdNone || SerializeStats(again, againMode) != saved)
    __builtin_trap();
  return 0;
}
