#pragma once
// data/stat<N>.dat: little-endian signed 32-bit records. Twenty reserved records, the mode,
// five totals, then four records per history entry.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Types.h"

constexpr size_t StatsHeadBytes = 26 * sizeof(int32_t);
constexpr size_t StatsEntryBytes = 16;
// Far beyond any real history (one exercise a minute for eight years); a count above it
// can only come from a damaged file.
constexpr int32_t MaxStatEntries = 1 << 22;
constexpr size_t MaxStatsFileBytes = StatsHeadBytes + StatsEntryBytes * MaxStatEntries;
// A head may count a few more exercises than the file holds entries (they read as zero
// entries); a count further beyond the entries is damage.
constexpr int32_t MaxMissingStatEntries = 100;

enum class TStatsDamage {
  sdNone,
  sdNegativeCount,  // read as 0, no entry taken
  sdCountTooLarge,  // far more than the entries present: the count becomes their number
  sdPartialEntry,   // the file ends inside an entry; the whole entries are kept
  sdTooLarge,       // more entries than can be real; the first MaxStatEntries are kept
  sdBadMode,        // a mode byte past the last mode (weak spots) reads as syllables
  sdNegativeTime,   // a negative total time reads as 0
  sdShortHead,      // shorter than the head (a copy cut short): the defaults apply
};

struct TStatsParse {
  bool Present = false;  // false: absent (no bytes), the defaults apply
  TStatsDamage Damage = TStatsDamage::sdNone;
};

// Sets stats and mode in every case: from the bytes, or to the defaults.
TStatsParse ParseStats(std::string_view bytes, TUserStats& stats, TExerciseMode& mode);
// At most the newest MaxStatEntries entries are written, so that every file written is
// one that loads back.
std::string SerializeStats(const TUserStats& stats, TExerciseMode mode);
