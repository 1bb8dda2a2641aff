/*
 * Converts yyyymmdd dates to serial day numbers and back, and adds up typing statistics per date.
 * Both conversions count in 400-year eras of 146097 days with years starting in March; weekdays
 * follow from the day number.
 */
#include "exercise/DayRecord.h"

#include <algorithm>

namespace {

// The civil calendar to day numbers and back, proleptic Gregorian.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February belong to the previous year, which puts the leap day last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: 15 December gives (153 * 9 + 2) / 5 + 14 = 289.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

bool ValidDate(TDate d) {
  const int y = d / 10000, m = d / 100 % 100, day = d % 100;
  if (y < 1970 || y > 9999 || m < 1 || m > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return day <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

int64_t DayNumber(TDate d) {
  return DaysFromCivil(d / 10000, static_cast<unsigned>(d / 100 % 100),
                       static_cast<unsigned>(d % 100));
}

TDate DateOfDayNumber(int64_t day) {
  const int64_t z = day + 719468;
  // Division truncates towards zero, so negative values are shifted first to round down.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return static_cast<TDate>((y + (m <= 2)) * 10000 + int64_t{m} * 100 + d);
}

int WeekdayOf(TDate d) {
  // 1970-01-01 was a Thursday.
  const int64_t w = (DayNumber(d) + 3) % 7;
  // The remainder of a negative number is negative: day -4 gives -1, which becomes 6, Sunday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

int64_t TDayStats::MeanSpeed() const { return Exercises > 0 ? SpeedSum / Exercises : 0; }

double TDayStats::ErrorShare() const {
  if (Chars <= 0) return 0;
  // Errors may outnumber characters: 12 over 10 still gives 1.
  return std::min(1.0, static_cast<double>(Errors) / static_cast<double>(Chars));
}

void TDayStats::Add(const TDayStats& o) {
  Seconds += o.Seconds;
  Exercises += o.Exercises;
  Chars += o.Chars;
  Errors += o.Errors;
  BestSpeed = std::max(BestSpeed, o.BestSpeed);
  SpeedSum += o.SpeedSum;
}

void AddExerciseToDay(TDayRecord& record, TDate today, int64_t seconds, int64_t chars,
                      int64_t errors, int64_t speed) {
  // Checked before the map is indexed, since indexing would create an entry for the bad date.
  if (!ValidDate(today)) return;
  // The values follow the field order of TDayStats; speed appears twice, for BestSpeed and
  // SpeedSum.
  record.Days[today].Add({std::max<int64_t>(seconds, 0), 1, std::max<int64_t>(chars, 0),
                          std::max<int64_t>(errors, 0), std::max<int64_t>(speed, 0),
                          std::max<int64_t>(speed, 0)});
}
