// The statistics update at the end of an exercise.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "exercise/Finish.h"

namespace {

// Builds an exercise that has just ended, for FinishExerciseStats to work on. That call writes to
// both of its arguments: the averages, the record, the total time and the history in the
// statistics, the speed line and the record flag in the exercise. The text is one letter repeated,
// because only its length enters the speed and the share of errors.
TExercise Finished(size_t length, int errors, int seconds) {
  TExercise ex;
  ex.ExerciseText = T1251String(length, '\xE0');
  ex.ErrorCount = errors;
  ex.ElapsedSeconds = seconds;
  return ex;
}

}  // namespace

// The averages are whole numbers with a fixed point: errors in hundredths of a percent, so 250 is
// 2.5 %, and speed in thousandths of a character per minute, so 200000 is 200. The old average is
// weighted with the three exercises behind it.
TEST(Finish, UpdatesAveragesRecordAndHistory) {
  TUserStats stats;
  stats.ExerciseCount = 3;
  stats.AverageErrors = 250;
  stats.AverageSpeed = 200000;
  stats.TotalSeconds = 100;
  stats.RecordSpeed = 400;
  stats.History.assign(3, TStatEntry{});
  TExercise ex = Finished(257, 3, 70);
  TFinishOutcome out = FinishExerciseStats(ex, stats);
  // e = 300 / 257 = 1.1673…, s = 257 × 60 / 70 = 220.2857…
  EXPECT_EQ(stats.ExerciseCount, 4);
  EXPECT_EQ(stats.TotalSeconds, 170);
  EXPECT_EQ(stats.AverageErrors, 217);    // (750 + 116.73) / 4
  EXPECT_EQ(stats.AverageSpeed, 205071);  // (600000 + 220285.71) / 4
  EXPECT_EQ(stats.RecordSpeed, 400);
  EXPECT_FALSE(out.NewRecord);
  EXPECT_EQ(out.Speed, 220);
  EXPECT_EQ(ex.SpeedLine, Ru("Ваша скорость: 220 зн/мин"));
  ASSERT_EQ(stats.History.size(), 4u);
  // The entry holds this exercise's speed, the new average speed, this exercise's errors and its
  // seconds.
  EXPECT_EQ(stats.History[3], (TStatEntry{220286, 205071, 117, 70}));
}

// With one exercise behind it and no errors in the new one, the old average is halved. Between
// them the cases have halves that go down and halves that go up, so neither truncating nor
// rounding every half up would pass.
TEST(Finish, RoundsHalvesToEven) {
  struct Case {
    int OldAverageErrors;
    size_t Length;
    int Seconds;
    int AverageErrors;
    int Speed;
  } cases[] = {
      {1, 1, 8, 0, 8},   // 0.5 → 0; 7.5 → 8
      {3, 3, 40, 2, 4},  // 1.5 → 2; 4.5 → 4
  };
  for (const auto& c : cases) {
    TUserStats stats;
    stats.ExerciseCount = 1;
    stats.AverageErrors = c.OldAverageErrors;
    TExercise ex = Finished(c.Length, 0, c.Seconds);
    TFinishOutcome out = FinishExerciseStats(ex, stats);
    EXPECT_EQ(stats.AverageErrors, c.AverageErrors);
    EXPECT_EQ(out.Speed, c.Speed);
  }
}

TEST(Finish, RecordOnlyWhenStrictlyFaster) {
  // One below the speed reached and exactly equal to it: equalling a record doesn't count as a new
  // one.
  for (int record : {299, 300}) {
    TUserStats stats;
    stats.RecordSpeed = record;
    TExercise ex = Finished(30, 0, 6);  // 300 per minute
    TFinishOutcome out = FinishExerciseStats(ex, stats);
    bool expectRecord = record < 300;
    EXPECT_EQ(out.NewRecord, expectRecord);
    EXPECT_EQ(ex.NewRecord, expectRecord);
    EXPECT_EQ(stats.RecordSpeed, 300);
    EXPECT_EQ(ex.SpeedLine,
              expectRecord ? Ru("НОВЫЙ РЕКОРД: 300 зн/мин") : Ru("Ваша скорость: 300 зн/мин"));
  }
}

TEST(Finish, ErrorShareCappedAtHundredPercent) {
  TUserStats stats;
  // 40 errors in 30 characters would be 133.33 %, stored as 13333 without the cap.
  TExercise ex = Finished(30, 40, 10);
  FinishExerciseStats(ex, stats);
  EXPECT_EQ(stats.AverageErrors, 10000);
  EXPECT_EQ(stats.History[0].Errors, 10000);
}

// With no exercises counted yet, the new entry belongs at index 0. It overwrites an entry already
// there and lengthens the history just when there is none.
TEST(Finish, SpareHistoryEntryIsFilledWithoutLengthening) {
  struct Case {
    size_t Before;
    size_t After;
  } cases[] = {{1, 1}, {0, 1}, {3, 3}};
  for (const auto& c : cases) {
    TUserStats stats;
    // Filled with ones, so that an entry left untouched can't pass for the new one.
    stats.History.assign(c.Before, TStatEntry{1, 1, 1, 1});
    TExercise ex = Finished(60, 0, 60);
    FinishExerciseStats(ex, stats);
    ASSERT_EQ(stats.History.size(), c.After);
    EXPECT_EQ(stats.History[0], (TStatEntry{60000, 60000, 0, 60}));
  }
}

// Zero seconds would divide by zero. Taken as one second, 30 characters give 30 × 60 / 1 = 1800
// per minute, and the total time grows by that second too.
TEST(Finish, FinishedWithinTheFirstSecondCountsOneSecond) {
  TUserStats stats;
  TExercise ex = Finished(30, 0, 0);
  TFinishOutcome out = FinishExerciseStats(ex, stats);
  EXPECT_EQ(out.Speed, 1800);
  EXPECT_EQ(stats.TotalSeconds, 1);
  EXPECT_EQ(stats.History[0].Seconds, 1);
  EXPECT_EQ(stats.AverageSpeed, 1800000);
}

// The first two sums would overflow an int32_t and have to stop at its maximum; the third reaches
// the maximum exactly.
TEST(Finish, TheTotalTimeSaturatesInsteadOfTurningNegative) {
  struct {
    int32_t Before, Seconds, After;
  } cases[] = {
      {INT32_MAX - 10, 70, INT32_MAX},
      {INT32_MAX, 5, INT32_MAX},
      {INT32_MAX - 70, 70, INT32_MAX},
  };
  for (const auto& c : cases) {
    TUserStats stats;
    stats.TotalSeconds = c.Before;
    TExercise ex = Finished(30, 0, c.Seconds);
    FinishExerciseStats(ex, stats);
    EXPECT_EQ(stats.TotalSeconds, c.After) << c.Before << " + " << c.Seconds;
  }
}
