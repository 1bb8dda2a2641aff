/*
 * Turns the day record into text and back. Parsing checks the header, then each day line for its
 * shape, limits and order, and stops at the first damage with the earlier days already stored.
 * Serializing applies the same limits to the numbers, so that its output passes those checks.
 */
#include "userdata/DaysFile.h"

#include <algorithm>
#include <vector>

#include "userdata/TextLines.h"

namespace {

constexpr std::string_view Magic = "vesko-days ";
constexpr std::string_view EndWord = "end";

// Digits only, at most max; a minus sign or a longer number is out of range.
TDaysDamage ReadBounded(std::string_view text, int64_t max, int64_t& value) {
  // "-5" is reported as out of range, as is any other text that starts with a minus sign, even
  // when no digits follow.
  if (!text.empty() && text[0] == '-') return TDaysDamage::ddOutOfRange;
  if (text.empty()) return TDaysDamage::ddBadLine;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return TDaysDamage::ddBadLine;
    // v is multiplied only while it is within max, so it stays below ten times max plus ten and
    // cannot overflow. The scan still goes on: with a limit of 100000, "1000000" is out of range
    // but "1000000x" is a bad line.
    if (v > max) continue;  // past the limit already: only the digits still matter
    v = v * 10 + (c - '0');
  }
  if (v > max) return TDaysDamage::ddOutOfRange;
  value = v;
  return TDaysDamage::ddNone;
}

TDaysDamage ReadDayLine(std::string_view line, TDate& date, TDayStats& day) {
  const std::vector<std::string_view> t = SplitAtBlanks(line);
  if (t.size() != 7) return TDaysDamage::ddBadLine;
  int64_t d = 0;
  if (TDaysDamage r = ReadBounded(t[0], 99999999, d); r != TDaysDamage::ddNone) return r;
  if (!ValidDate(static_cast<TDate>(d))) return TDaysDamage::ddBadDate;
  date = static_cast<TDate>(d);
  int64_t* fields[] = {&day.Seconds, &day.Exercises, &day.Chars,
                       &day.Errors,  &day.BestSpeed, &day.SpeedSum};
  const int64_t limits[] = {MaxDayCount, MaxDayCount, MaxDayCount,
                            MaxDayCount, MaxDaySpeed, MaxDayCount};
  for (size_t i = 0; i < 6; ++i)
    if (TDaysDamage r = ReadBounded(t[i + 1], limits[i], *fields[i]); r != TDaysDamage::ddNone)
      return r;
  // With 2 exercises and a best speed of 300 the sum may be 600 at most. The limits checked above
  // keep the product at 10^17 or less, which fits 64 bits.
  if (day.Exercises < 1 || day.SpeedSum > day.BestSpeed * day.Exercises)
    return TDaysDamage::ddInconsistent;
  return TDaysDamage::ddNone;
}

}  // namespace

TDaysDamage ParseDayRecord(std::string_view bytes, TDayRecord& record) {
  record = TDayRecord{};
  if (bytes.size() > MaxDaysFileBytes) return TDaysDamage::ddTooLarge;
  const std::vector<std::string_view> lines = SplitLines(bytes);
  if (lines.empty() || lines[0].substr(0, Magic.size()) != Magic) return TDaysDamage::ddNoHeader;
  if (lines[0].substr(Magic.size()) != std::to_string(DaysFileVersion))
    return TDaysDamage::ddUnknownVersion;
  TDate last = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    // The only way to ddNone: the end word must stand on the last line. Running out of lines
    // without it means that the file was cut off.
    if (lines[i] == EndWord)
      return i + 1 == lines.size() ? TDaysDamage::ddNone : TDaysDamage::ddBadLine;
    TDate date = 0;
    TDayStats day;
    if (TDaysDamage d = ReadDayLine(lines[i], date, day); d != TDaysDamage::ddNone) return d;
    // A repeated date fails here too, so no stored day is ever overwritten.
    if (date <= last) return TDaysDamage::ddOrder;
    record.Days[date] = day;
    last = date;
  }
  return TDaysDamage::ddTruncated;
}

std::string SerializeDayRecord(const TDayRecord& record) {
  std::string out = std::string(Magic) + std::to_string(DaysFileVersion) + "\r\n";
  for (const auto& [date, stats] : record.Days) {
    if (!ValidDate(date) || stats.Exercises < 1) continue;
    TDayStats d = stats;
    for (int64_t* v : {&d.Seconds, &d.Exercises, &d.Chars, &d.Errors, &d.SpeedSum})
      *v = std::clamp<int64_t>(*v, 0, MaxDayCount);
    d.BestSpeed = std::clamp<int64_t>(d.BestSpeed, 0, MaxDaySpeed);
    // Must follow the clamps: a best speed cut to its limit can leave the sum above best times
    // exercises, which ReadDayLine would refuse.
    d.SpeedSum = std::min(d.SpeedSum, d.BestSpeed * d.Exercises);
    out += std::to_string(date);
    for (int64_t v : {d.Seconds, d.Exercises, d.Chars, d.Errors, d.BestSpeed, d.SpeedSum})
      out += ' ' + std::to_string(v);
    out += "\r\n";
  }
  out += "end\r\n";
  return out;
}
