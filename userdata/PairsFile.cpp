/*
 * Reads and writes a user's letter pairs and evenness days as text. ParsePairRecord hands each
 * line between header and end to ReadDayLine or ReadPairLine, which check it whole before storing
 * it, so a rejected line leaves no trace in the record. A pair's numbers are read, bounded and
 * written by the key file's functions, and FromKeys translates their damage. SerializePairRecord
 * brings its values within the limits the readers test, so both sides must change together.
 */
#include "userdata/PairsFile.h"

#include <algorithm>
#include <vector>

#include "userdata/KeysFile.h"
#include "userdata/TextLines.h"

namespace {

constexpr std::string_view Magic = "vesko-pairs ";
constexpr std::string_view DayWord = "day";
constexpr std::string_view EndWord = "end";
constexpr int64_t MaxPercent = 100;

TPairsDamage FromKeys(TKeysDamage d) {
  switch (d) {
    case TKeysDamage::kdNone: return TPairsDamage::pdNone;
    case TKeysDamage::kdNegative: return TPairsDamage::pdNegative;
    case TKeysDamage::kdOutOfRange: return TPairsDamage::pdOutOfRange;
    case TKeysDamage::kdInconsistent: return TPairsDamage::pdInconsistent;
    case TKeysDamage::kdTooManyRecent: return TPairsDamage::pdTooManyRecent;
    // Of the damages that ReadBoundedNumber and ReadKeyStats return, only kdBadLine arrives here;
    // a new one would also come out as pdBadLine until it gets its own case.
    default: return TPairsDamage::pdBadLine;
  }
}

TPairsDamage ReadPairLine(const std::vector<std::string_view>& tokens, TPairRecord& record) {
  if (tokens.size() < 6) return TPairsDamage::pdBadLine;
  int64_t first = 0, second = 0;
  TKeysDamage d = ReadBoundedNumber(tokens[0], UINT8_MAX, first);
  if (d == TKeysDamage::kdNone) d = ReadBoundedNumber(tokens[1], UINT8_MAX, second);
  TKeyStats s;
  if (d == TKeysDamage::kdNone) d = ReadKeyStats(tokens, 2, PairRecentCount, s);
  if (d != TKeysDamage::kdNone && d != TKeysDamage::kdTooManyRecent) return FromKeys(d);
  // The record holds only pairs that came.
  if (s.Count < 1) return TPairsDamage::pdInconsistent;
  const TPairCode code = PairCode(static_cast<char>(first), static_cast<char>(second));
  // try_emplace leaves the first line's stats in place, and a repeated pair is named pdDuplicate
  // even if its line also had too many occurrences.
  if (!record.Pairs.try_emplace(code, std::move(s)).second) return TPairsDamage::pdDuplicate;
  return FromKeys(d);
}

TPairsDamage ReadDayLine(const std::vector<std::string_view>& tokens, TPairRecord& record) {
  if (tokens.size() != 4) return TPairsDamage::pdBadLine;
  int64_t date = 0;
  TEvennessDay day;
  TKeysDamage d = ReadBoundedNumber(tokens[1], 99999999, date);
  if (d == TKeysDamage::kdNone)
    d = ReadBoundedNumber(tokens[2], MaxEvennessExercises, day.Exercises);
  if (d == TKeysDamage::kdNone)
    d = ReadBoundedNumber(tokens[3], MaxPercent * MaxEvennessExercises, day.PercentSum);
  if (d != TKeysDamage::kdNone) return FromKeys(d);
  if (!ValidDate(static_cast<TDate>(date))) return TPairsDamage::pdBadDate;
  // The limits on both numbers above keep this product from overflowing. Three exercises allow a
  // sum of 0 to 300.
  if (day.Exercises < 1 || day.PercentSum > MaxPercent * day.Exercises)
    return TPairsDamage::pdInconsistent;
  if (!record.Days.try_emplace(static_cast<TDate>(date), day).second)
    return TPairsDamage::pdDuplicate;
  return TPairsDamage::pdNone;
}

}  // namespace

TPairsDamage ParsePairRecord(std::string_view bytes, TPairRecord& record) {
  record = TPairRecord{};
  if (bytes.size() > MaxPairsFileBytes) return TPairsDamage::pdTooLarge;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  if (lines.empty() || lines[0].substr(0, Magic.size()) != Magic) return TPairsDamage::pdNoHeader;
  if (lines[0].substr(Magic.size()) != std::to_string(PairsFileVersion))
    return TPairsDamage::pdUnknownVersion;

  TPairsDamage damage = TPairsDamage::pdNone;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == EndWord) {
      if (i + 1 < lines.size() && damage == TPairsDamage::pdNone) damage = TPairsDamage::pdBadLine;
      return damage;
    }
    const std::vector<std::string_view> tokens = SplitAtBlanks(lines[i]);
    // The first word decides: a pair line starts with a number, so it cannot be taken for a day. A
    // line without tokens goes to ReadPairLine, which rejects it.
    const TPairsDamage d = !tokens.empty() && tokens[0] == DayWord ? ReadDayLine(tokens, record)
                                                                   : ReadPairLine(tokens, record);
    if (damage == TPairsDamage::pdNone) damage = d;
  }
  return TPairsDamage::pdTruncated;
}

std::string SerializePairRecord(const TPairRecord& record) {
  std::string out = std::string(Magic) + std::to_string(PairsFileVersion) + "\r\n";
  for (const auto& [code, stats] : record.Pairs) {
    const TKeyStats s = StorableKeyStats(stats, PairRecentCount);
    if (s == TKeyStats{}) continue;
    // Converted through unsigned char, since where char is signed the code 224 would print as -32
    // and be refused as negative on reading.
    out += std::to_string(static_cast<unsigned char>(PairFirst(code)));
    out += ' ';
    out += std::to_string(static_cast<unsigned char>(PairSecond(code)));
    AppendKeyStats(out, s);
    out += "\r\n";
  }
  for (const auto& [date, day] : record.Days) {
    if (!ValidDate(date) || day.Exercises < 1) continue;
    // The exercises are cut first because the limit of the sum depends on them: 2 exercises with a
    // sum of 250 are written with 200.
    const int64_t exercises = std::min(day.Exercises, MaxEvennessExercises);
    const int64_t percentSum = std::clamp<int64_t>(day.PercentSum, 0, MaxPercent * exercises);
    out += std::string(DayWord) + ' ' + std::to_string(date) + ' ' + std::to_string(exercises) +
           ' ' + std::to_string(percentSum) + "\r\n";
  }
  out += std::string(EndWord) + "\r\n";
  return out;
}
