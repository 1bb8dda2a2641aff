#pragma once
// The statistics' days view: the record by day as bars of minutes with the mean speed and
// the error share of each, and the sentences under them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"
#include "exercise/DayRecord.h"

// Up to this many days the view shows one bar a day; a longer history shows weeks.
constexpr int DaysViewBars = 30;

struct TDaysBar {
  TDate First = 0;         // the bar's first day (a Monday for a week)
  bool Practised = false;  // false: a gap, with neither minutes nor speed
  TDayStats Stats;         // the days of the bar added up
};

struct TDaysView {
  bool ByWeek = false;
  std::vector<TDaysBar> Bars;  // oldest first, the last one holds today
  int64_t MaxMinutes = 0;      // the longest bar, in whole minutes rounded up
  int64_t MaxSpeed = 0;        // the fastest mean speed of a bar
  double MaxErrorShare = 0;    // the highest error share of a bar
  // The sentences: today's totals, this week against the one before, the run of days, and
  // while there are fewer than two days the note that the record begins with its first day.
  std::vector<T1251String> Lines;
};

TDaysView BuildDaysView(const TDayRecord& record, TDate today);

// Pieces of the sentences, for the view and its tests.
T1251String TodayLine(const TDayRecord& record, TDate today);
T1251String WeekLine(const TDayRecord& record, TDate today);
// Days in a row ending today, or yesterday while today has no exercise yet.
int RunOfDays(const TDayRecord& record, TDate today);
T1251String RunLine(int run);
// "5 дней", "2 дня", "1 день".
T1251String DaysWord(int64_t n);
// The date as the axis shows it: "15.12".
T1251String ShortDate(TDate d);
