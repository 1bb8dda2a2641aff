/*
 * Checks the text form of the per-key record: what SerializeKeyRecord writes, what ParseKeyRecord
 * makes of good and bad text, and which kind of damage it reports. Helpers build records from
 * ordinary to extreme, and tables pair damaged texts with the level and characters that must
 * remain. One rule runs through the tests: whatever a parse leaves in the record can be saved, and
 * the saved text loads without damage as an equal record. The last test tries that rule on
 * thousands of randomly altered files.
 */
#include "userdata/KeysFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>

namespace {

// As a number this is 224, which is how the character's line begins in the texts below. Being
// unsigned, it is cast to char where a record is indexed.
constexpr unsigned char CyrA = 0xE0;  // "а" in Windows-1251

// The arguments come in the order of the numbers on a character's line after its code: count,
// errors, timed occurrences, total milliseconds, then the recent list.
TKeyStats Stats(int64_t count, int64_t errors, int64_t timed, int64_t totalMs,
                std::vector<TKeyOccurrence> recent) {
  TKeyStats s;
  s.Count = count;
  s.Errors = errors;
  s.Timed = timed;
  s.TotalMs = totalMs;
  s.Recent = std::move(recent);
  return s;
}

// A character counts as having data when its entry differs in some field from a default one, so an
// entry of zeros with an empty list is the same as no entry.
size_t KeysWithData(const TKeyRecord& r) {
  size_t n = 0;
  for (const TKeyStats& s : r.Keys) n += s == TKeyStats{} ? 0 : 1;
  return n;
}

TKeyRecord Typed() {
  // Gathered the way an exercise gathers it: more occurrences of "а" than the record keeps.
  TExerciseKeys keys;
  for (int i = 0; i < 150; ++i) {
    TKeyOccurrence o;
    // Every seventh occurrence, from the first on, has an error: 22 of the 150.
    o.Errors = static_cast<uint8_t>(i % 7 == 0 ? 1 : 0);
    // The first occurrence has time 0, which stands for one that was not timed; the rest run from
    // 101 to 249 ms, so each entry can be told from its neighbours by its time.
    o.Ms = static_cast<uint16_t>(i == 0 ? 0 : 100 + i);
    keys.Occurrences.emplace_back(static_cast<char>(CyrA), o);
    keys.Occurrences.emplace_back(' ', TKeyOccurrence{0, 90});
  }
  TKeyRecord r;
  // Added twice so that the second call meets totals and a recent list that are already filled,
  // not just an empty record.
  AddToRecord(r, keys);
  AddToRecord(r, keys);
  r.LessonLevel = 4;
  return r;
}

TKeyRecord EveryCharacter() {
  TKeyRecord r;
  for (size_t c = 0; c < r.Keys.size(); ++c) {
    const int64_t n = static_cast<int64_t>(c) + 1;
    // The totals are chosen to agree with each other for each n. With c = 0, n is 1: 1 error, 0
    // timed, 0 ms. With c = 1, n is 2: 1 error, 1 timed, 250 ms. The "+ 1" keeps at least one
    // error, which the recent entry of an odd code needs, and that entry has time 0 so that it
    // fits even where nothing was timed.
    r.Keys[c] = Stats(n, n / 3 + 1, n / 2, n / 2 * 250, {{static_cast<uint8_t>(c % 2), 0}});
  }
  return r;
}

// The longest file there can be: every character with every number at its widest.
TKeyRecord Widest() {
  TKeyRecord r;
  // A full list with the largest error count and time one occurrence can hold, each taking the
  // most digits.
  const std::vector<TKeyOccurrence> recent(KeyRecentCount, TKeyOccurrence{255, 65535});
  // The totals are the most that the count allows, 255 errors and 65535 ms for each occurrence.
  // They must stay such products, or the record would contradict itself and not come back as it
  // was written.
  for (TKeyStats& s : r.Keys)
    s = Stats(MaxKeyCount, 255 * MaxKeyCount, MaxKeyCount, 65535 * MaxKeyCount, recent);
  r.LessonLevel = MaxStoredLessonLevel;
  return r;
}

TKeyRecord Extremes() {
  TKeyRecord r;
  // The lowest time three timed occurrences can have, 1 ms each.
  r[static_cast<char>(CyrA)] = Stats(3, 0, 3, 3, {{0, 1}, {0, 1}, {0, 1}});
  r[' '] = Stats(4, 0, 0, 0, {{0, 0}, {0, 0}});  // counted, never timed
  // The other end of the ranges, and code 0: two occurrences of 255 errors make 510, and the only
  // timed one takes the full 65535 ms. A NUL character is written as a number, so it does not end
  // the text.
  r['\0'] = Stats(2, 510, 1, 65535, {{255, 0}, {255, 65535}});
  // The highest code with the largest count and no recent list: a list may be shorter than the
  // count.
  r['\xFF'] = Stats(MaxKeyCount, 0, 1, 1, {});
  r.LessonLevel = 1;
  return r;
}

TEST(KeysFile, TheFormatIsTextWithALinePerCharacter) {
  TKeyRecord r;
  // Three occurrences give one error and two times, 300 + 200 = 500 ms; the untimed one is written
  // 0:0 and does not count as timed. Set before the space here, it still comes after it in the
  // file, as lines go by code, 32 before 224.
  r[static_cast<char>(CyrA)] = Stats(3, 1, 2, 500, {{0, 0}, {1, 300}, {0, 200}});
  r[' '] = Stats(1, 0, 1, 100, {{0, 100}});
  r.LessonLevel = 2;
  const std::string bytes =
      "vesko-keys 1\r\nlevel 2\r\n32 1 0 1 100 0:100\r\n224 3 1 2 500 0:0 1:300 0:200\r\nend\r\n";
  EXPECT_EQ(SerializeKeyRecord(r), bytes);
  // An empty record still has its header, a level of 1 and the end line; characters without data
  // get no line.
  EXPECT_EQ(SerializeKeyRecord(TKeyRecord{}), "vesko-keys 1\r\nlevel 1\r\nend\r\n");

  // Read back with other line endings, spaces and tabs, lines in another order.
  TKeyRecord back;
  // LF, a lone CR, tabs, doubled and trailing spaces are all accepted, and the end line needs no
  // line ending after it.
  EXPECT_EQ(ParseKeyRecord("vesko-keys 1\nlevel 2\r224\t3 1  2 500 0:0 1:300 0:200 \n"
                           "32 1 0 1 100 0:100\nend",
                           back),
            TKeysDamage::kdNone);
  EXPECT_EQ(back, r);
}

TEST(KeysFile, EveryRecordRoundTrips) {
  const struct {
    const char* Name;
    TKeyRecord Record;
  } cases[] = {
      {"empty", TKeyRecord{}},
      {"typed, recent lists full", Typed()},
      {"every character", EveryCharacter()},
      {"every number at its widest", Widest()},
      {"extremes", Extremes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = SerializeKeyRecord(c.Record);
    // Matters most for the widest record: were the limit smaller than that, a file the program
    // wrote itself would be refused as too large.
    EXPECT_LE(bytes.size(), MaxKeysFileBytes);
    TKeyRecord back;
    // The target starts with a level and a count of its own, so a parse that merged into it
    // instead of replacing its contents would fail the comparison.
    back.LessonLevel = 7;
    back[' '].Count = 5;
    EXPECT_EQ(ParseKeyRecord(bytes, back), TKeysDamage::kdNone);
    EXPECT_EQ(back, c.Record);
    // Writing what was read gives the same bytes, so repeated loads and saves do not drift.
    EXPECT_EQ(SerializeKeyRecord(back), bytes);
  }
  // Makes sure that the typed case really reaches the limit of the recent list, as its name says.
  EXPECT_EQ(Typed()[static_cast<char>(CyrA)].Recent.size(), KeyRecentCount);
}

TEST(KeysFile, ARecordNoTypingGivesIsWrittenAsOneThatLoads) {
  // Errors alternate 0 and 1 and the times run from 0 to 149, so the list adds up to 75 errors,
  // 149 timed and 11175 ms, the very totals the case below gives for it.
  const std::vector<TKeyOccurrence> longList = [] {
    std::vector<TKeyOccurrence> v;
    for (int i = 0; i < 150; ++i)
      v.push_back({static_cast<uint8_t>(i % 2), static_cast<uint16_t>(i)});
    return v;
  }();
  // Written is the nearest entry that agrees with itself. Totals rise to cover the recent list,
  // negative ones become 0, and the rest are held to the range the count allows: 5 timed
  // occurrences need at least 5 ms, 1 can take at most 65535 ms, and 2 can hold at most 510
  // errors. Of too long a list the newest end stays. Levels below 1 become 1 and those above the
  // bound become the bound.
  const struct {
    const char* Name;
    TKeyStats Given, Written;
    int32_t Level, WrittenLevel;
  } cases[] = {
      {"recent beyond the count", Stats(0, 0, 0, 0, {{1, 50}}), Stats(1, 1, 1, 50, {{1, 50}}), 1,
       1},
      {"too many recent", Stats(150, 75, 149, 11175, longList),
       Stats(150, 75, 149, 11175,
             std::vector<TKeyOccurrence>(longList.end() - KeyRecentCount, longList.end())),
       1, 1},
      {"negative totals", Stats(-5, -1, -1, -1, {}), TKeyStats{}, 0, 1},
      {"count past its bound", Stats(MaxKeyCount + 1, 0, 0, 0, {}), Stats(MaxKeyCount, 0, 0, 0, {}),
       1, 1},
      {"time under 1 ms each", Stats(5, 0, 5, 2, {}), Stats(5, 0, 5, 5, {}),
       MaxStoredLessonLevel + 1, MaxStoredLessonLevel},
      {"time over 65535 ms each", Stats(5, 0, 1, 65536, {}), Stats(5, 0, 1, 65535, {}), -3, 1},
      {"more errors than 255 each", Stats(2, 511, 0, 0, {}), Stats(2, 510, 0, 0, {}), 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TKeyRecord r;
    r['x'] = c.Given;
    r.LessonLevel = c.Level;
    TKeyRecord back;
    // No damage on reading shows that the writer put the entry right, because the parser would
    // report such totals instead of mending them. The level is different: the parser accepts one
    // out of range, so this check alone does not tell who clamped it.
    EXPECT_EQ(ParseKeyRecord(SerializeKeyRecord(r), back), TKeysDamage::kdNone);
    EXPECT_EQ(back['x'], c.Written);
    EXPECT_EQ(back.LessonLevel, c.WrittenLevel);
  }
}

TEST(KeysFile, DamageIsNamedAndTheLinesThatReadWellStay) {
  // The first 14 bytes are the header line with its CRLF, which is what head.substr(0, 14) takes
  // below to put another level line after it.
  const std::string head = "vesko-keys 1\r\nlevel 2\r\n";
  const std::string good = "224 3 1 2 500 0:0 1:300 0:200\r\n";
  const std::string end = "end\r\n";
  // The line of 'A', code 65, with one recent occurrence more than is kept. The oldest carries all
  // 7 errors, so its loss from the list can be seen.
  std::string tooManyRecent = "65 101 7 0 0 7:0";
  for (size_t i = 0; i < KeyRecentCount; ++i) tooManyRecent += " 0:0";
  // Level and Keys tell what survives. A bad header, another version or too large a file leaves an
  // empty record at level 1; a bad line costs that line alone. A missing end line is reported as
  // kdTruncated even after a bad line; otherwise the first damage is named. The cut "32 1 0 1 10"
  // still reads as a whole line, so its character is kept and Keys is 2. The binary text is given
  // its length, 17, because it starts with a NUL.
  const struct {
    const char* Name;
    std::string Bytes;
    TKeysDamage Damage;
    int32_t Level;
    size_t Keys;  // characters with data that were kept
  } cases[] = {
      {"empty", "", TKeysDamage::kdNoHeader, 1, 0},
      {"another file", "2\r\n0\r\nsky\r\n", TKeysDamage::kdNoHeader, 1, 0},
      {"binary", std::string("\0\xFF\x01vesko-keys 1\r\n", 17), TKeysDamage::kdNoHeader, 1, 0},
      {"a newer version", "vesko-keys 2\r\nlevel 2\r\n" + good + end, TKeysDamage::kdUnknownVersion,
       1, 0},
      {"a version not a number", "vesko-keys one\r\nlevel 2\r\n" + end,
       TKeysDamage::kdUnknownVersion, 1, 0},
      {"too large", head + good + end + std::string(MaxKeysFileBytes, ' '), TKeysDamage::kdTooLarge,
       1, 0},
      {"header only", "vesko-keys 1", TKeysDamage::kdTruncated, 1, 0},
      {"cut before the end line", head + good, TKeysDamage::kdTruncated, 2, 1},
      {"cut inside a line", head + good + "32 1 0 1 10", TKeysDamage::kdTruncated, 2, 2},
      {"cut after a bad line", head + "224 x\r\n" + good, TKeysDamage::kdTruncated, 2, 1},
      {"no level line", "vesko-keys 1\r\n" + good + end, TKeysDamage::kdBadLevel, 1, 1},
      {"level 0", head.substr(0, 14) + "level 0\r\n" + good + end, TKeysDamage::kdNone, 1, 1},
      {"level -2", head.substr(0, 14) + "level -2\r\n" + good + end, TKeysDamage::kdNone, 1, 1},
      {"level past its bound", head.substr(0, 14) + "level 1001\r\n" + end, TKeysDamage::kdNone,
       MaxStoredLessonLevel, 0},
      {"level past 64 bits", head.substr(0, 14) + "level -99999999999999999999\r\n" + good + end,
       TKeysDamage::kdNone, 1, 1},
      {"level not a number", head.substr(0, 14) + "level 2a\r\n" + end, TKeysDamage::kdBadLevel, 1,
       0},
      {"level a lone minus", head.substr(0, 14) + "level -\r\n" + end, TKeysDamage::kdBadLevel, 1,
       0},
      {"negative count", head + "224 -3 1 2 500\r\n" + end, TKeysDamage::kdNegative, 2, 0},
      {"negative time", head + "224 3 1 2 500 0:-5\r\n" + good + end, TKeysDamage::kdNegative, 2,
       1},
      {"negative errors", head + "224 3 1 2 500 -1:5\r\n" + end, TKeysDamage::kdNegative, 2, 0},
      {"code 256", head + "256 3 1 2 500\r\n" + good + end, TKeysDamage::kdOutOfRange, 2, 1},
      {"count past its bound", head + "224 1000000000001 0 0 0\r\n" + end,
       TKeysDamage::kdOutOfRange, 2, 0},
      {"a number past 64 bits", head + "224 3 99999999999999999999 2 500\r\n" + end,
       TKeysDamage::kdOutOfRange, 2, 0},
      {"256 errors at once", head + "224 3 256 2 500 256:0\r\n" + end, TKeysDamage::kdOutOfRange, 2,
       0},
      {"65536 ms at once", head + "224 3 1 2 70000 0:65536\r\n" + end, TKeysDamage::kdOutOfRange, 2,
       0},
      {"more timed than counted", head + "224 3 1 4 500\r\n" + good + end,
       TKeysDamage::kdInconsistent, 2, 1},
      {"more errors than 255 each", head + "224 1 256 0 0\r\n" + end, TKeysDamage::kdInconsistent,
       2, 0},
      {"time under 1 ms each", head + "224 3 1 2 1\r\n" + end, TKeysDamage::kdInconsistent, 2, 0},
      {"time over 65535 ms each", head + "224 3 1 1 65536\r\n" + end, TKeysDamage::kdInconsistent,
       2, 0},
      {"time without a timed one", head + "224 3 1 0 5\r\n" + end, TKeysDamage::kdInconsistent, 2,
       0},
      {"more recent than counted", head + "224 1 1 1 300 0:0 1:300\r\n" + end,
       TKeysDamage::kdInconsistent, 2, 0},
      {"recent errors beyond the total", head + "224 3 0 2 500 0:0 1:300\r\n" + end,
       TKeysDamage::kdInconsistent, 2, 0},
      {"recent times beyond the total", head + "224 3 1 2 500 0:400 1:300\r\n" + end,
       TKeysDamage::kdInconsistent, 2, 0},
      {"recent timed beyond the total", head + "224 3 1 1 500 0:100 1:300\r\n" + end,
       TKeysDamage::kdInconsistent, 2, 0},
      {"a character twice", head + good + "224 1 0 0 0\r\n" + end, TKeysDamage::kdDuplicateKey, 2,
       1},
      {"too many recent", head + tooManyRecent + "\r\n" + end, TKeysDamage::kdTooManyRecent, 2, 1},
      {"too few fields", head + "224 3 1 2\r\n" + good + end, TKeysDamage::kdBadLine, 2, 1},
      {"an occurrence without its colon", head + "224 3 1 2 500 0:0 1300\r\n" + end,
       TKeysDamage::kdBadLine, 2, 0},
      {"an occurrence with two colons", head + "224 3 1 2 500 0:1:2\r\n" + end,
       TKeysDamage::kdBadLine, 2, 0},
      {"a letter in a number", head + "224 3 1 2 5O0\r\n" + end, TKeysDamage::kdBadLine, 2, 0},
      {"a plus sign", head + "+224 3 1 2 500\r\n" + end, TKeysDamage::kdBadLine, 2, 0},
      {"a lone minus", head + "224 - 1 2 500\r\n" + end, TKeysDamage::kdBadLine, 2, 0},
      {"an empty line", head + "\r\n" + good + end, TKeysDamage::kdBadLine, 2, 1},
      {"a line after the end", head + good + end + "32 1 0 1 100\r\n", TKeysDamage::kdBadLine, 2,
       1},
      {"the first damage is named", head + "224 -1 0 0 0\r\n32 x\r\n" + end,
       TKeysDamage::kdNegative, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TKeyRecord r;
    // Contents that no case expects, so anything left over from before the parse shows in the
    // level or in the number of characters.
    r.LessonLevel = 9;
    r['q'].Count = 1;
    EXPECT_EQ(ParseKeyRecord(c.Bytes, r), c.Damage);
    EXPECT_EQ(r.LessonLevel, c.Level);
    EXPECT_EQ(KeysWithData(r), c.Keys);
    TKeyRecord again;
    // What remains after damage must be fit to save: the next load finds no trace of the damage
    // and gives the same record.
    EXPECT_EQ(ParseKeyRecord(SerializeKeyRecord(r), again), TKeysDamage::kdNone);
    EXPECT_EQ(again, r);
  }

  // Of too many recent occurrences the newest stay; the oldest (with its 7 errors) is gone
  // from the list but not from the totals.
  TKeyRecord r;
  ParseKeyRecord(head + tooManyRecent + "\r\n" + end, r);
  EXPECT_EQ(r['A'], Stats(101, 7, 0, 0, std::vector<TKeyOccurrence>(KeyRecentCount)));
  // A character's second line does not replace its first.
  ParseKeyRecord(head + good + "224 1 0 0 0\r\n" + end, r);
  // The first line says 3 and the second 1, so the count tells which of them was kept.
  EXPECT_EQ(r[static_cast<char>(CyrA)].Count, 3);
}

// A level out of range is no damage: the number the file held is told to the caller, which
// says so, and the record keeps its keys.
TEST(KeysFile, ALevelOutOfRangeIsClampedAndTheNumberKept) {
  const std::string good = "224 3 1 2 500 0:0 1:300 0:200\r\n";
  // Written is the number in the file brought into 32 bits, even when it passes 64: 99999999999
  // gives INT32_MAX and -99999999999999999999 gives INT32_MIN. Clamped is the level the record
  // takes, from 1 to MaxStoredLessonLevel.
  const struct {
    const char* Level;
    int32_t Written, Clamped;
  } cases[] = {{"0", 0, 1},
               {"-1", -1, 1},
               {"99", 99, 99},
               {"1001", 1001, MaxStoredLessonLevel},
               {"99999999999", INT32_MAX, MaxStoredLessonLevel},
               {"-99999999999999999999", INT32_MIN, 1},
               {"3", 3, 3}};
  for (const auto& c : cases) {
    TKeyRecord r;
    // A value that is in no case, so a parse that left it unset would be noticed.
    int32_t written = 12345;
    EXPECT_EQ(
        ParseKeyRecord("vesko-keys 1\r\nlevel " + std::string(c.Level) + "\r\n" + good + "end\r\n",
                       r, &written),
        TKeysDamage::kdNone)
        << c.Level;
    EXPECT_EQ(written, c.Written) << c.Level;
    EXPECT_EQ(r.LessonLevel, c.Clamped) << c.Level;
    EXPECT_EQ(KeysWithData(r), 1u) << c.Level;
  }
}

TEST(KeysFile, AnyChangeToAFileLoadsAsARecordThatSavesAndLoadsBack) {
  // Seeded, so that a failure repeats: bytes flipped, inserted, removed and lines cut.
  const std::string original = SerializeKeyRecord(Typed());
  std::mt19937 random(20261215);
  const std::string alphabet = "0123456789 :-\r\nlevendsk\t";
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = original;
    const int changes = 1 + static_cast<int>(random() % 4);
    // A cut or a removal can empty the text before all changes are made; the loop must stop then,
    // as the remainder by a size of 0 is undefined.
    for (int i = 0; i < changes && !bytes.empty(); ++i) {
      const size_t at = random() % bytes.size();
      // One time in four any byte at all, otherwise one the format itself uses, so that many
      // altered files get past the header and reach the deeper checks.
      const char c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()];
      // Overwrites a byte, inserts one before it, removes it, or cuts the text there. A cut at 0
      // leaves nothing.
      switch (random() % 4) {
        case 0: bytes[at] = c; break;
        case 1: bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), c); break;
        case 2: bytes.erase(at, 1); break;
        default: bytes.resize(at); break;
      }
    }
    SCOPED_TRACE(bytes);
    TKeyRecord r;
    // The damage is not checked, since a change may leave a file that is still good, such as one
    // digit for another within range.
    ParseKeyRecord(bytes, r);
    ASSERT_GE(r.LessonLevel, 1);
    const std::string saved = SerializeKeyRecord(r);
    TKeyRecord again;
    // Stops at the first failure; the trace above then shows the exact bytes that led to it.
    ASSERT_EQ(ParseKeyRecord(saved, again), TKeysDamage::kdNone);
    ASSERT_EQ(again, r);
  }
}

}  // namespace
