/*
 * Turns the bytes of a statistics file into a user's totals, history and exercise mode, and back.
 * ParseStats resets its outputs, checks the head, then settles how many history entries to believe
 * before it fills History; SerializeStats writes the same records in the same order. RecordAt and
 * PutRecord are the two halves of the number format, so a change to one needs the other.
 */
#include "userdata/StatsFile.h"

#include <algorithm>

namespace {

// There is no bounds check here: the caller makes sure that record * 4 + 4 bytes exist. Reading
// through unsigned char keeps a byte such as 0xFF from being sign-extended over the higher bytes.
int32_t RecordAt(std::string_view bytes, size_t record) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + record * 4;
  uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return static_cast<int32_t>(v);
}

void PutRecord(std::string& out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

TStatsParse ParseStats(std::string_view bytes, TUserStats& stats, TExerciseMode& mode) {
  stats = TUserStats{};
  mode = emSyllables;
  TStatsParse result;
  size_t records = bytes.size() / 4;
  if (bytes.empty()) return result;
  result.Present = true;
  // Every file this program writes holds the whole head; less is what is left of one.
  if (records < 26) {
    result.Damage = TStatsDamage::sdShortHead;
    return result;
  }

  // Byte 80 is the low byte of record 20 (20 * 4). Damage holds a single value, so a later finding
  // replaces this one.
  uint8_t modeByte = static_cast<uint8_t>(bytes[80]);
  if (modeByte <= LastExerciseMode)
    mode = static_cast<TExerciseMode>(modeByte);
  else
    result.Damage = TStatsDamage::sdBadMode;
  stats.RecordSpeed = RecordAt(bytes, 21);
  stats.AverageSpeed = RecordAt(bytes, 22);
  stats.AverageErrors = RecordAt(bytes, 23);
  stats.TotalSeconds = RecordAt(bytes, 24);
  stats.ExerciseCount = RecordAt(bytes, 25);

  if (stats.TotalSeconds < 0) {
    stats.TotalSeconds = 0;
    result.Damage = TStatsDamage::sdNegativeTime;
  }
  if (stats.ExerciseCount < 0) {
    stats.ExerciseCount = 0;
    result.Damage = TStatsDamage::sdNegativeCount;
  }
  if (stats.ExerciseCount == 0) return result;

  size_t present = (records - 26) / 4;
  if ((records - 26) % 4 != 0) result.Damage = TStatsDamage::sdPartialEntry;
  if (present > static_cast<size_t>(MaxStatEntries)) {
    present = MaxStatEntries;
    result.Damage = TStatsDamage::sdTooLarge;
  }
  // The head's count is believed when only a short tail of entries is missing (they stay
  // zero); a count far beyond the entries cannot be real and would only fill memory and the
  // graph with empty exercises, so then only the entries present count.
  const size_t believable =
      std::min<size_t>(present + MaxMissingStatEntries, static_cast<size_t>(MaxStatEntries));
  // With 10 entries present, a count of 110 is kept, while 111 falls back to 10.
  if (static_cast<size_t>(stats.ExerciseCount) > believable) {
    stats.ExerciseCount = static_cast<int32_t>(present);
    result.Damage = TStatsDamage::sdCountTooLarge;
  }
  size_t count = static_cast<size_t>(stats.ExerciseCount);
  // With a count of 12 and 10 entries present this makes 13 slots: 0 to 9 are filled below, 10 and
  // 11 stay zero, and one spare zero slot follows.
  stats.History.assign(std::max(count, present) + 1, TStatEntry{});
  for (size_t i = 0; i < present; ++i) {
    size_t r = 26 + 4 * i;
    stats.History[i] = {RecordAt(bytes, r), RecordAt(bytes, r + 1), RecordAt(bytes, r + 2),
                        RecordAt(bytes, r + 3)};
  }
  if (present >= count) stats.ExerciseCount = static_cast<int32_t>(present);
  return result;
}

std::string SerializeStats(const TUserStats& stats, TExerciseMode mode) {
  size_t count = stats.ExerciseCount > 0 ? static_cast<size_t>(stats.ExerciseCount) : 0;
  // The oldest entries are dropped: 4194306 exercises give first = 2, so entries 2 to 4194305 are
  // written.
  const size_t first = count > static_cast<size_t>(MaxStatEntries) ? count - MaxStatEntries : 0;
  count -= first;
  std::string out;
  out.reserve(StatsHeadBytes + StatsEntryBytes * count);
  for (int i = 0; i < 20; ++i) PutRecord(out, 0);
  PutRecord(out, static_cast<uint8_t>(mode));
  PutRecord(out, stats.RecordSpeed);
  PutRecord(out, stats.AverageSpeed);
  PutRecord(out, stats.AverageErrors);
  PutRecord(out, stats.TotalSeconds);
  PutRecord(out, first > 0 ? static_cast<int32_t>(count) : stats.ExerciseCount);
  for (size_t i = first; i < first + count; ++i) {
    TStatEntry e = i < stats.History.size() ? stats.History[i] : TStatEntry{};
    PutRecord(out, e.Speed);
    PutRecord(out, e.AverageSpeed);
    PutRecord(out, e.Errors);
    PutRecord(out, e.Seconds);
  }
  return out;
}
