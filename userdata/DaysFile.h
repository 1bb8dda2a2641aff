#pragma once
// data/days<N>.dat: a user's record by calendar day, as text of ASCII digits and words. Lines
// end at CR or LF when read and with CR LF when written:
//   vesko-days 1
//   <yyyymmdd> <seconds> <exercises> <characters> <errors> <best speed> <speed sum>
//   ...                                                   (one line per day, oldest first)
//   end
// Speeds are characters per minute; the speed sum is the day's exercise speeds added up, so
// that their mean is the sum over the exercises.
#include <cstdint>
#include <string>
#include <string_view>

#include "exercise/DayRecord.h"

constexpr int DaysFileVersion = 1;
// Eighty bytes a day for a hundred years is under 3 MB; a longer file can only be damaged.
constexpr size_t MaxDaysFileBytes = 4u << 20;
// Far more than a day holds: a count or time past it can only come from a damaged file.
constexpr int64_t MaxDayCount = 1'000'000'000'000;
// No one types this fast; a speed above it can only come from a damaged file.
constexpr int64_t MaxDaySpeed = 100'000;

enum class TDaysDamage {
  ddNone,
  ddTooLarge,        // longer than MaxDaysFileBytes: nothing is read
  ddNoHeader,        // the first line is not "vesko-days <version>" (an empty file too)
  ddUnknownVersion,  // a version this program does not know: nothing is read
  ddBadLine,         // a line that is neither a day line nor the end, or lines after the end
  ddBadDate,         // no such calendar day
  ddOutOfRange,      // a number past its limit, or negative
  ddInconsistent,    // no exercise, a best speed under the mean or a sum past the best
  ddOrder,           // a day not after the one before it
  ddTruncated,       // no end line
};

// The days that read well before the first damage are kept in record.
TDaysDamage ParseDayRecord(std::string_view bytes, TDayRecord& record);
// Every record that ParseDayRecord can give comes back exactly; days that could not be read
// back (an invalid date, no exercise) are left out and numbers kept within their limits.
std::string SerializeDayRecord(const TDayRecord& record);
