#pragma once
// What the learner did on each calendar day: the time spent typing (seconds on screen, as the
// statistics count them), the exercises, characters, errors and speeds of the exercises
// finished that day. Days are local calendar dates; an exercise belongs to the day on which
// it was finished.
#include <cstdint>
#include <map>

// A calendar date as the number yyyymmdd (20261215).
using TDate = int32_t;

// Whether d names a real day of the years 1970..9999.
bool ValidDate(TDate d);
// Days since 1970-01-01 of a valid date, and back.
int64_t DayNumber(TDate d);
TDate DateOfDayNumber(int64_t day);
// Monday 0 .. Sunday 6.
int WeekdayOf(TDate d);

struct TDayStats {
  int64_t Seconds = 0;
  int64_t Exercises = 0;
  int64_t Chars = 0;      // characters of the finished texts
  int64_t Errors = 0;     // divergences
  int64_t BestSpeed = 0;  // characters per minute, the day's fastest exercise
  int64_t SpeedSum = 0;   // the exercises' speeds added up, for their mean
  bool operator==(const TDayStats&) const = default;

  // The mean of the exercises' speeds, characters per minute; 0 without exercises.
  int64_t MeanSpeed() const;
  // Divergences per character typed, 0..1.
  double ErrorShare() const;
  void Add(const TDayStats& other);
};

struct TDayRecord {
  std::map<TDate, TDayStats> Days;  // only days with an exercise, oldest first
  bool operator==(const TDayRecord&) const = default;
};

// A finished exercise joins its day. A date that is not valid (a clock far off) is left out;
// a date before the newest one recorded (a clock set back) joins its own earlier day.
void AddExerciseToDay(TDayRecord& record, TDate today, int64_t seconds, int64_t chars,
                      int64_t errors, int64_t speed);
