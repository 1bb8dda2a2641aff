// Calendar dates and the record by day that finished exercises join.
#include <gtest/gtest.h>

#include "exercise/DayRecord.h"

TEST(DayRecord, DatesAndDayNumbersAgreeAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(DayNumber(19700101), 0);
  EXPECT_EQ(DayNumber(20000301) - DayNumber(20000228), 2);  // 2000 was a leap year
  EXPECT_EQ(DayNumber(21000301) - DayNumber(21000228), 1);  // 2100 will not be
  EXPECT_EQ(DateOfDayNumber(DayNumber(20261231) + 1), 20270101);
  for (int64_t day = 0; day < 60000; day += 7) {
    const TDate d = DateOfDayNumber(day);
    ASSERT_TRUE(ValidDate(d)) << d;
    ASSERT_EQ(DayNumber(d), day) << d;
  }
  EXPECT_EQ(WeekdayOf(20261214), 0);  // a Monday
  EXPECT_EQ(WeekdayOf(20261220), 6);
  for (TDate bad : {0, 19691231, 20260229, 20261301, 20261200, 20260431, 100000101})
    EXPECT_FALSE(ValidDate(bad)) << bad;
  EXPECT_TRUE(ValidDate(20280229));
}

TEST(DayRecord, ExercisesJoinTheirDayAndAClockSetBackJoinsTheEarlierDay) {
  TDayRecord r;
  AddExerciseToDay(r, 20261201, 60, 100, 2, 100);
  AddExerciseToDay(r, 20261201, 30, 50, 0, 200);
  AddExerciseToDay(r, 20261203, 10, 20, 1, 120);
  // The clock was set back two days: the exercise joins that day, the record stays ordered.
  AddExerciseToDay(r, 20261201, 20, 30, 3, 90);
  AddExerciseToDay(r, 0, 20, 30, 3, 90);  // no date at all: left out
  ASSERT_EQ(r.Days.size(), 2u);
  const TDayStats& first = r.Days.at(20261201);
  EXPECT_EQ(first, (TDayStats{110, 3, 180, 5, 200, 390}));
  EXPECT_EQ(first.MeanSpeed(), 130);
  EXPECT_DOUBLE_EQ(first.ErrorShare(), 5.0 / 180);
  EXPECT_EQ(r.Days.at(20261203).Exercises, 1);
}
