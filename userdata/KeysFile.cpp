/*
 * Reads and writes a user's record per key as text. ParseKeyRecord splits the bytes into lines and
 * checks header and level, ReadKeyLine takes one line and ReadKeyStats its totals and occurrences;
 * damage codes travel back up, so one bad line does not cost the others. Writing goes through
 * StorableKeyStats, which forces the totals into the bounds that Consistent tests on reading, so
 * those two must change together. The functions keep no state between calls.
 */
#include "userdata/KeysFile.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "userdata/TextLines.h"

namespace {

constexpr std::string_view Magic = "vesko-keys ";
constexpr std::string_view LevelWord = "level ";
constexpr std::string_view EndWord = "end";
constexpr int64_t MaxOccurrenceErrors = UINT8_MAX;
constexpr int64_t MaxOccurrenceMs = UINT16_MAX;

// A decimal number with an optional minus sign; a magnitude past int64 is out of range.
TKeysDamage ReadNumber(std::string_view text, int64_t& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return TKeysDamage::kdBadLine;
  uint64_t magnitude = 0;
  bool tooLarge = false;
  for (char c : text) {
    if (c < '0' || c > '9') return TKeysDamage::kdBadLine;
    // Tested before multiplying, so that magnitude cannot pass INT64_MAX: at 922337203685477580 a
    // next digit of 7 still fits and 8 does not. The loop goes on after that, since a later
    // non-digit makes the text kdBadLine instead.
    if (magnitude > (static_cast<uint64_t>(INT64_MAX) - static_cast<uint64_t>(c - '0')) / 10)
      tooLarge = true;
    else
      magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  // A minus before zero passes as 0; before anything larger it gives kdNegative, even when the
  // magnitude is out of range too. value is set only on success.
  if (negative && (tooLarge || magnitude > 0)) return TKeysDamage::kdNegative;
  if (tooLarge) return TKeysDamage::kdOutOfRange;
  value = static_cast<int64_t>(magnitude);
  return TKeysDamage::kdNone;
}

// Splits at the first colon: "2:350" is 2 errors and 350 ms. A second colon falls into the ms part
// and fails there as a non-digit.
TKeysDamage ReadOccurrence(std::string_view text, TKeyOccurrence& o) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return TKeysDamage::kdBadLine;
  int64_t errors = 0, ms = 0;
  TKeysDamage d = ReadBoundedNumber(text.substr(0, colon), MaxOccurrenceErrors, errors);
  if (d == TKeysDamage::kdNone) d = ReadBoundedNumber(text.substr(colon + 1), MaxOccurrenceMs, ms);
  if (d != TKeysDamage::kdNone) return d;
  o.Errors = static_cast<uint8_t>(errors);
  o.Ms = static_cast<uint16_t>(ms);
  return TKeysDamage::kdNone;
}

struct TRecentSums {
  int64_t Errors = 0, Timed = 0, Ms = 0;
};

TRecentSums SumRecent(const std::vector<TKeyOccurrence>& recent) {
  TRecentSums sums;
  for (const TKeyOccurrence& o : recent) {
    sums.Errors += o.Errors;
    // An Ms of 0 marks an occurrence without a time: its errors count, but it adds to neither
    // Timed nor Ms.
    if (o.Ms > 0) {
      ++sums.Timed;
      sums.Ms += o.Ms;
    }
  }
  return sums;
}

// What AddToRecord gives from an empty record, whatever the occurrences: every occurrence
// counted, at most 255 errors and, when timed, 1 to 65535 ms each, and the recent ones among
// them. Count is within MaxKeyCount already, so none of the products overflow.
bool Consistent(const TKeyStats& s) {
  const TRecentSums recent = SumRecent(s.Recent);
  // The order of the tests matters: Timed is read without a limit of its own, so it must be found
  // within Count before it is multiplied. Count 3 and Timed 2 allow Errors up to 765 and TotalMs
  // from 2 to 131070.
  return static_cast<int64_t>(s.Recent.size()) <= s.Count && s.Timed <= s.Count &&
         s.Errors <= MaxOccurrenceErrors * s.Count && s.TotalMs >= s.Timed &&
         s.TotalMs <= MaxOccurrenceMs * s.Timed && recent.Errors <= s.Errors &&
         recent.Timed <= s.Timed && recent.Ms <= s.TotalMs;
}

// One key line into record; the first damage it shows, if any.
TKeysDamage ReadKeyLine(std::string_view line, TKeyRecord& record, std::vector<bool>& seen) {
  const std::vector<std::string_view> tokens = SplitAtBlanks(line);
  if (tokens.size() < 5) return TKeysDamage::kdBadLine;
  int64_t code = 0;
  TKeyStats s;
  TKeysDamage d = ReadBoundedNumber(tokens[0], UINT8_MAX, code);
  if (d == TKeysDamage::kdNone) d = ReadKeyStats(tokens, 1, KeyRecentCount, s);
  if (d != TKeysDamage::kdNone && d != TKeysDamage::kdTooManyRecent) return d;
  const size_t index = static_cast<size_t>(code);
  // A code is marked only when its line read well, so a damaged line does not block a later good
  // one for the same character. Of two good lines the first stays.
  if (seen[index]) return TKeysDamage::kdDuplicateKey;
  seen[index] = true;
  record.Keys[index] = std::move(s);
  return d;
}

}  // namespace

TKeysDamage ReadBoundedNumber(std::string_view text, int64_t max, int64_t& value) {
  TKeysDamage d = ReadNumber(text, value);
  if (d == TKeysDamage::kdNone && value > max) return TKeysDamage::kdOutOfRange;
  return d;
}

TKeysDamage ReadKeyStats(const std::vector<std::string_view>& tokens, size_t first,
                         size_t recentCount, TKeyStats& s) {
  if (tokens.size() < first + 4) return TKeysDamage::kdBadLine;
  TKeysDamage d = ReadBoundedNumber(tokens[first], MaxKeyCount, s.Count);
  if (d == TKeysDamage::kdNone) d = ReadNumber(tokens[first + 1], s.Errors);
  if (d == TKeysDamage::kdNone) d = ReadNumber(tokens[first + 2], s.Timed);
  if (d == TKeysDamage::kdNone) d = ReadNumber(tokens[first + 3], s.TotalMs);
  // Cannot wrap below zero, thanks to the size test above. With recentCount 2 and 5 occurrences,
  // skipped is 3 and the last two are kept.
  const size_t occurrences = tokens.size() - first - 4;
  const size_t skipped = occurrences > recentCount ? occurrences - recentCount : 0;
  s.Recent.clear();
  s.Recent.reserve(occurrences - skipped);
  for (size_t i = first + 4; i < tokens.size() && d == TKeysDamage::kdNone; ++i) {
    TKeyOccurrence o;
    d = ReadOccurrence(tokens[i], o);
    if (i - first - 4 >= skipped) s.Recent.push_back(o);
  }
  if (d != TKeysDamage::kdNone) return d;
  if (!Consistent(s)) return TKeysDamage::kdInconsistent;
  return skipped > 0 ? TKeysDamage::kdTooManyRecent : TKeysDamage::kdNone;
}

TKeyStats StorableKeyStats(const TKeyStats& from, size_t recentCount) {
  TKeyStats s;
  const size_t first =
      from.Recent.size() > recentCount ? from.Recent.size() - recentCount : 0;
  s.Recent.assign(from.Recent.begin() + static_cast<ptrdiff_t>(first), from.Recent.end());
  const TRecentSums recent = SumRecent(s.Recent);
  // Each lower bound is at most its upper bound: the recent ones are at most recentCount,
  // each within its type.
  s.Count = std::clamp<int64_t>(from.Count, static_cast<int64_t>(s.Recent.size()), MaxKeyCount);
  // Timed and Errors are bounded by the Count just set, and TotalMs by Timed, so this order must
  // stay. One recent occurrence of 1 error and 200 ms under totals of zero raises them to Count 1,
  // Timed 1, Errors 1 and TotalMs 200.
  s.Timed = std::clamp<int64_t>(from.Timed, recent.Timed, s.Count);
  s.Errors = std::clamp<int64_t>(from.Errors, recent.Errors, MaxOccurrenceErrors * s.Count);
  s.TotalMs =
      std::clamp<int64_t>(from.TotalMs, std::max(recent.Ms, s.Timed), MaxOccurrenceMs * s.Timed);
  return s;
}

void AppendKeyStats(std::string& out, const TKeyStats& s) {
  for (int64_t total : {s.Count, s.Errors, s.Timed, s.TotalMs}) {
    out += ' ';
    out += std::to_string(total);
  }
  for (const TKeyOccurrence& o : s.Recent) {
    out += ' ';
    out += std::to_string(o.Errors);
    out += ':';
    out += std::to_string(o.Ms);
  }
}

TKeysDamage ParseKeyRecord(std::string_view bytes, TKeyRecord& record, int32_t* levelAsWritten) {
  // Reset before any check, so that a return for size, header or version leaves an empty record
  // and not the caller's old one.
  record = TKeyRecord{};
  if (levelAsWritten) *levelAsWritten = record.LessonLevel;
  if (bytes.size() > MaxKeysFileBytes) return TKeysDamage::kdTooLarge;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  if (lines.empty() || lines[0].substr(0, Magic.size()) != Magic) return TKeysDamage::kdNoHeader;
  if (lines[0].substr(Magic.size()) != std::to_string(KeysFileVersion))
    return TKeysDamage::kdUnknownVersion;

  TKeysDamage damage = TKeysDamage::kdNone;
  auto note = [&damage](TKeysDamage d) {
    if (damage == TKeysDamage::kdNone) damage = d;
  };
  // Without its level line the file's key lines are still read.
  size_t first = 1;
  if (lines.size() > 1 && lines[1].substr(0, LevelWord.size()) == LevelWord) {
    first = 2;
    // Any integer is a level: one out of range is clamped, and the record stays.
    std::string_view text = lines[1].substr(LevelWord.size());
    // The sign is taken off here because ReadNumber would answer kdNegative and drop the value.
    // "-3" is reported as -3 and stored as level 1; "--5" still reaches ReadNumber with a minus
    // and is a bad level.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int64_t magnitude = 0;
    const TKeysDamage d = ReadNumber(text, magnitude);
    if (d == TKeysDamage::kdNone || d == TKeysDamage::kdOutOfRange) {
      // When the number is too large for int64, magnitude stays 0, so the sign alone picks the
      // saturated value.
      int32_t written = negative ? INT32_MIN : INT32_MAX;
      if (d == TKeysDamage::kdNone)
        written = static_cast<int32_t>(
            std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
      if (levelAsWritten) *levelAsWritten = written;
      record.LessonLevel = std::clamp<int32_t>(written, 1, MaxStoredLessonLevel);
    } else {
      note(TKeysDamage::kdBadLevel);
    }
  } else {
    note(TKeysDamage::kdBadLevel);
  }

  std::vector<bool> seen(record.Keys.size(), false);
  bool ended = false;
  for (size_t i = first; i < lines.size(); ++i) {
    if (ended) {
      note(TKeysDamage::kdBadLine);
      break;
    }
    if (lines[i] == EndWord)
      ended = true;
    else if (TKeysDamage d = ReadKeyLine(lines[i], record, seen); d != TKeysDamage::kdNone)
      note(d);
  }
  return ended ? damage : TKeysDamage::kdTruncated;
}

std::string SerializeKeyRecord(const TKeyRecord& record) {
  const int32_t level = std::clamp<int32_t>(record.LessonLevel, 1, MaxStoredLessonLevel);
  std::string out = std::string(Magic) + std::to_string(KeysFileVersion) + "\r\n" +
                    std::string(LevelWord) + std::to_string(level) + "\r\n";
  for (size_t code = 0; code < record.Keys.size(); ++code) {
    const TKeyStats s = StorableKeyStats(record.Keys[code], KeyRecentCount);
    // Compared after the clamping: a count of 0 without recent occurrences forces the other totals
    // to 0 as well, so stray totals write no line, while recent occurrences under a zero count
    // raise it and are written.
    if (s == TKeyStats{}) continue;
    out += std::to_string(code);
    AppendKeyStats(out, s);
    out += "\r\n";
  }
  out += std::string(EndWord) + "\r\n";
  return out;
}
