/*
 * Builds statistics files byte by byte and checks how ParseStats reads them and how SerializeStats
 * writes them back. Small helpers lay out a 104-byte head followed by 16-byte entries, so a case
 * can cut, extend or patch a file at a known offset. The tests cover the rules for the entry
 * count, the saved form of a loaded file, round trips, damaged input and the size limits. The
 * bytes go straight from string to parser, with no file on disk.
 */
#include "userdata/StatsFile.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Each value becomes four bytes, lowest first, so 5000 (0x1388) gives 88 13 00 00. The cast to
// unsigned keeps sign bits out of the shift of a negative value.
std::string Records(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}

// A head: twenty reserved records, mode, record, averages, seconds, count.
std::string Head(int32_t mode, int32_t count, int32_t reserved = 0) {
  // Twenty-six records make 104 bytes, with the mode at byte 80, the seconds at 96 and the count
  // at 100. The count is written as given, whatever entries follow, which lets a case make the two
  // disagree.
  std::string out;
  for (int i = 0; i < 20; ++i) out += Records({reserved});
  return out + Records({mode, 5000, 4000, 250, 600, count});
}

// Numbering starts at 1, so no generated entry is all zeros and each can be told from padding.
// History[1] should therefore read {2000, 1800, 2, 20}.
std::string Entries(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += Records({i * 1000, i * 900, i, i * 10});
  return out;
}

struct TCase {
  const char* Name;
  std::string Bytes;
  bool Present;
  TExerciseMode Mode;
  int32_t Count;
  int EntriesWithData;  // entries 0..this-1 hold Entries() data, the rest up to Count zeros
  TStatsDamage Damage;
};

// Extra entries raise the count: 5 counted with 7 present gives 7. A shortfall of up to
// MaxMissingStatEntries is filled with zeros, so 5 counted with 3 present stays 5, while a larger
// one cuts the count to the entries present. A count of 0 is the exception and drops what follows.
// The mode comes from the low byte alone: 258 is 0x102, which reads as 2, emSentences.
TEST(StatsFile, LoadsByTheCountRules) {
  const TCase cases[] = {
      {"empty", "", false, emSyllables, 0, 0, TStatsDamage::sdNone},
      {"103 bytes", Head(1, 0).substr(0, 103), true, emSyllables, 0, 0, TStatsDamage::sdShortHead},
      {"head only", Head(1, 0), true, emWords, 0, 0, TStatsDamage::sdNone},
      {"head and 3 trailing bytes", Head(2, 0) + "abc", true, emSentences, 0, 0,
       TStatsDamage::sdNone},
      {"lessons", Head(3, 2) + Entries(2), true, emLessons, 2, 2, TStatsDamage::sdNone},
      {"own text", Head(4, 1) + Entries(1), true, emOwnText, 1, 1, TStatsDamage::sdNone},
      {"weak spots", Head(5, 1) + Entries(1), true, emWeakSpots, 1, 1, TStatsDamage::sdNone},
      {"mode 6", Head(6, 0), true, emSyllables, 0, 0, TStatsDamage::sdBadMode},
      {"exact", Head(1, 3) + Entries(3), true, emWords, 3, 3, TStatsDamage::sdNone},
      {"more entries than counted", Head(0, 5) + Entries(7), true, emSyllables, 7, 7,
       TStatsDamage::sdNone},
      {"fewer entries than counted", Head(0, 5) + Entries(3), true, emSyllables, 5, 3,
       TStatsDamage::sdNone},
      {"count 0 with entries", Head(0, 0) + Entries(4), true, emSyllables, 0, 0,
       TStatsDamage::sdNone},
      {"mode 258", Head(258, 0), true, emSentences, 0, 0, TStatsDamage::sdNone},
      {"reserved head ignored", Head(1, 2, -1) + Entries(2), true, emWords, 2, 2,
       TStatsDamage::sdNone},
      {"a short tail of entries missing", Head(0, 2 + MaxMissingStatEntries) + Entries(2), true,
       emSyllables, 2 + MaxMissingStatEntries, 2, TStatsDamage::sdNone},
      {"more missing than a short tail", Head(0, 3 + MaxMissingStatEntries) + Entries(2), true,
       emSyllables, 2, 2, TStatsDamage::sdCountTooLarge},
      {"entries and 2 trailing bytes", Head(0, 2) + Entries(2) + "xy", true, emSyllables, 2, 2,
       TStatsDamage::sdNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUserStats stats;
    // The stale count and mode show that the parser resets both, even for an empty file, which
    // must give 0 and emSyllables.
    stats.ExerciseCount = 99;
    TExerciseMode mode = emWords;
    TStatsParse r = ParseStats(c.Bytes, stats, mode);
    EXPECT_EQ(r.Present, c.Present);
    EXPECT_EQ(r.Damage, c.Damage);
    EXPECT_EQ(mode, c.Mode);
    EXPECT_EQ(stats.ExerciseCount, c.Count);
    // The history keeps at least one entry even when no exercise is counted, hence the bound of 1
    // for a count of 0.
    ASSERT_GE(stats.History.size(), static_cast<size_t>(c.Count) + (c.Count == 0 ? 1 : 0));
    std::string expected = Entries(c.EntriesWithData);
    for (int i = 0; i < c.Count; ++i) {
      const TStatEntry& e = stats.History[i];
      TStatEntry want = i < c.EntriesWithData
                            ? TStatEntry{(i + 1) * 1000, (i + 1) * 900, i + 1, (i + 1) * 10}
                            : TStatEntry{};
      EXPECT_EQ(e, want) << "entry " << i;
    }
    // A bad mode costs the mode alone, and the other head values are still read. An empty file or
    // a short head gives nothing, so the defaults must stand.
    if (c.Present && c.Damage != TStatsDamage::sdShortHead) {
      EXPECT_EQ(stats.RecordSpeed, 5000);
      EXPECT_EQ(stats.TotalSeconds, 600);
    } else {
      EXPECT_EQ(stats.RecordSpeed, 0);
      EXPECT_EQ(stats.History.size(), 1u);
    }
  }
}

// The entries a short file lacks are written out as zeros: 5 counted with 3 present adds two
// entries, 32 bytes. Reserved values of 7 come back as 0, and mode 258 as 2.
TEST(StatsFile, SavingWritesTheCountedEntriesAfterAZeroedHead) {
  struct {
    const char* Name;
    std::string Loaded;
    std::string Saved;
  } cases[] = {
      {"more entries than counted", Head(0, 5) + Entries(7), Head(0, 7) + Entries(7)},
      {"fewer entries than counted", Head(0, 5) + Entries(3),
       Head(0, 5) + Entries(3) + std::string(32, '\0')},
      {"count 0 drops entries", Head(1, 0) + Entries(4), Head(1, 0)},
      {"reserved and mode high bytes", Head(258, 1, 7) + Entries(1), Head(2, 1) + Entries(1)},
      {"trailing bytes", Head(0, 1) + Entries(1) + "z", Head(0, 1) + Entries(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TUserStats stats;
    TExerciseMode mode;
    ParseStats(c.Loaded, stats, mode);
    EXPECT_EQ(SerializeStats(stats, mode), c.Saved);
  }
}

TEST(StatsFile, AFileWeWroteRoundTripsByteForByte) {
  for (TExerciseMode written :
       {emSyllables, emWords, emSentences, emLessons, emOwnText, emWeakSpots}) {
    TUserStats loaded;
    TExerciseMode mode = emSyllables;
    EXPECT_EQ(ParseStats(SerializeStats(TUserStats{}, written), loaded, mode).Damage,
              TStatsDamage::sdNone);
    EXPECT_EQ(mode, written);
  }
  TUserStats stats;
  stats.History.clear();
  // The values mix signs and sizes. The shift count wraps at 31, so the largest value is 1 << 30
  // and the sign bit is not reached.
  for (int i = 0; i < 40; ++i) stats.History.push_back({i * 1234, -i, i % 7, 1 << (i % 31)});
  stats.RecordSpeed = 345;
  stats.AverageSpeed = -2;
  stats.AverageErrors = 10000;
  stats.TotalSeconds = INT32_MAX;
  stats.ExerciseCount = 40;
  std::string written = SerializeStats(stats, emSentences);
  ASSERT_EQ(written.size(), 104u + 16u * 40u);
  TUserStats loaded;
  TExerciseMode mode;
  ParseStats(written, loaded, mode);
  // Comparing the second save with the first covers every stored field without naming them one by
  // one.
  EXPECT_EQ(SerializeStats(loaded, mode), written);
}

// A count that the file cannot back is cut to the whole entries present. The garbage case has both
// a mode past the last and a count of -1, and the negative count is the damage reported.
TEST(StatsFile, DamagedFilesLoadWithoutHugeAllocations) {
  struct {
    const char* Name;
    std::string Bytes;
    int32_t Count;
    int EntriesWithData;
    TStatsDamage Damage;
  } cases[] = {
      {"negative count", Head(0, -5) + Entries(3), 0, 0, TStatsDamage::sdNegativeCount},
      {"count 2^31-1 with few entries", Head(0, INT32_MAX) + Entries(3), 3, 3,
       TStatsDamage::sdCountTooLarge},
      {"a million with two entries", Head(0, 1000000) + Entries(2), 2, 2,
       TStatsDamage::sdCountTooLarge},
      {"a million with no entry", Head(0, 1000000), 0, 0, TStatsDamage::sdCountTooLarge},
      {"count just past the limit", Head(0, MaxStatEntries + 1), 0, 0,
       TStatsDamage::sdCountTooLarge},
      {"ends inside an entry", Head(0, 3) + Entries(2) + Records({1, 2}), 3, 2,
       TStatsDamage::sdPartialEntry},
      {"mode past the last", Head(9, 1) + Entries(1), 1, 1, TStatsDamage::sdBadMode},
      {"garbage", std::string(200, '\xFF'), 0, 0, TStatsDamage::sdNegativeCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TUserStats stats;
    TExerciseMode mode;
    TStatsParse r = ParseStats(c.Bytes, stats, mode);
    EXPECT_EQ(r.Damage, c.Damage);
    EXPECT_EQ(stats.ExerciseCount, c.Count);
    // The history is bounded by the file's size, not by the count it claims. Three entries make
    // 152 bytes, so at most 11 entries may exist even when the count says INT32_MAX.
    EXPECT_LE(stats.History.size(), c.Bytes.size() / 16 + 2);
    for (int i = 0; i < c.EntriesWithData; ++i) EXPECT_EQ(stats.History[i].Seconds, (i + 1) * 10);
    EXPECT_LE(mode, LastExerciseMode);
    // Whatever was read saves as a well-formed file.
    EXPECT_EQ(SerializeStats(stats, mode).size(),
              104u + 16u * static_cast<size_t>(stats.ExerciseCount));
  }
}

TEST(StatsFile, ANegativeTotalTimeReadsAsZero) {
  std::string bytes = Head(0, 1) + Entries(1);
  // Byte 96 is the total time, after 24 records of 4 bytes. Damage there must not cost the entry
  // that follows.
  bytes.replace(96, 4, Records({-60}));
  TUserStats stats;
  TExerciseMode mode;
  EXPECT_EQ(ParseStats(bytes, stats, mode).Damage, TStatsDamage::sdNegativeTime);
  EXPECT_EQ(stats.TotalSeconds, 0);
  EXPECT_EQ(stats.ExerciseCount, 1);
}

TEST(StatsFile, TheLargestFileWrittenLoadsBackWithTheNewestEntries) {
  TUserStats stats;
  stats.ExerciseCount = MaxStatEntries + 1;
  stats.History.assign(static_cast<size_t>(MaxStatEntries) + 1, TStatEntry{});
  // The history is one entry over the limit, so the save has to drop the oldest, entry 0. This
  // mark then moves to index 0, and the one on the last entry to MaxStatEntries - 1.
  stats.History[1].Seconds = 11;
  stats.History.back().Seconds = 22;
  std::string written = SerializeStats(stats, emWords);
  EXPECT_EQ(written.size(), MaxStatsFileBytes);
  TUserStats loaded;
  TExerciseMode mode;
  EXPECT_EQ(ParseStats(written, loaded, mode).Damage, TStatsDamage::sdNone);
  EXPECT_EQ(loaded.ExerciseCount, MaxStatEntries);
  EXPECT_EQ(loaded.History[0].Seconds, 11);
  EXPECT_EQ(loaded.History[MaxStatEntries - 1].Seconds, 22);
}

TEST(StatsFile, OversizedFilesKeepOnlyTheEntriesThatCanBeReal) {
  // The head counts one entry, but the file holds two more than the limit. The count grows to the
  // limit and stops there.
  std::string bytes = Head(0, 1) + std::string(StatsEntryBytes * (MaxStatEntries + 2), '\0');
  TUserStats stats;
  TExerciseMode mode;
  TStatsParse r = ParseStats(bytes, stats, mode);
  EXPECT_EQ(r.Damage, TStatsDamage::sdTooLarge);
  EXPECT_EQ(stats.ExerciseCount, MaxStatEntries);
}

}  // namespace
