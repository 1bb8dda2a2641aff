// The days view: bars by day with gaps, weeks for a long history, and its sentences.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "screens/DaysView.h"

namespace {

// The last value is a sum, speed times exercises, so dividing it by the exercises gives the speed
// back: Day(3725, 160, 3) holds 480, and 480 / 3 = 160.
TDayStats Day(int64_t seconds, int64_t speed, int64_t exercises = 1) {
  return {seconds, exercises, 100 * exercises, 5 * exercises, speed, speed * exercises};
}

}  // namespace

TEST(DaysView, DaysWithoutPracticeAreGapsAndTheFirstDaysCarryTheirNote) {
  TDayRecord r;
  TDaysView v = BuildDaysView(r, 20261210);
  // An empty record still yields one bar, unpractised, and a zero maximum.
  ASSERT_EQ(v.Bars.size(), 1u);
  EXPECT_FALSE(v.Bars[0].Practised);
  EXPECT_EQ(v.MaxMinutes, 0);
  ASSERT_FALSE(v.Lines.empty());
  EXPECT_NE(v.Lines[0].find(Ru("пока нет")), std::string::npos);

  r.Days[20261207] = Day(600, 150);
  v = BuildDaysView(r, 20261210);
  EXPECT_EQ(v.Lines[0], Ru("Дни считаются с 07.12: прежние упражнения без даты"));

  r.Days[20261209] = Day(61, 200);
  v = BuildDaysView(r, 20261210);
  EXPECT_FALSE(v.ByWeek);
  ASSERT_EQ(v.Bars.size(), 4u);  // from the first day recorded to today
  EXPECT_EQ(v.Bars[0].First, 20261207);
  const bool practised[] = {true, false, true, false};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(v.Bars[i].Practised, practised[i]) << i;
  // The longest day sets it: 600 seconds are 10 minutes, and the 61-second day stays below.
  EXPECT_EQ(v.MaxMinutes, 10);
  EXPECT_EQ(v.MaxSpeed, 200);
  EXPECT_EQ(v.Lines.size(), 3u);  // two days: no note
}

TEST(DaysView, AHistoryLongerThanAMonthShowsWeeksEndingWithTodays) {
  TDayRecord r;
  r.Days[20260105] = Day(60, 100);  // a Monday, long ago: beyond the thirty weeks shown
  r.Days[20261207] = Day(60, 100);  // Monday
  r.Days[20261209] = Day(120, 200);
  r.Days[20261216] = Day(60, 300);  // today, a Wednesday
  const TDaysView v = BuildDaysView(r, 20261216);
  EXPECT_TRUE(v.ByWeek);
  ASSERT_EQ(v.Bars.size(), static_cast<size_t>(DaysViewBars));
  EXPECT_EQ(v.Bars.back().First, 20261214);
  EXPECT_EQ(v.Bars.back().Stats.Exercises, 1);
  // The week before today's holds the 7th and the 9th: 60 + 120 = 180 seconds, mean speed (100 +
  // 200) / 2 = 150.
  const TDaysBar& last = v.Bars[DaysViewBars - 2];
  EXPECT_EQ(last.First, 20261207);
  EXPECT_EQ(last.Stats.Seconds, 180);
  EXPECT_EQ(last.Stats.MeanSpeed(), 150);
  // The week from 30 November has no exercises but keeps its place as a gap.
  EXPECT_FALSE(v.Bars[DaysViewBars - 3].Practised);
}

TEST(DaysView, SentencesOfTodayTheWeekAndTheRun) {
  TDayRecord r;
  EXPECT_EQ(WeekLine(r, 20261216), Ru("За последние 7 дней занятий не было"));
  r.Days[20261203] = Day(60, 100);
  r.Days[20261209] = Day(60, 130);  // 7 days before: the week before
  r.Days[20261210] = Day(60, 150);  // within the last 7 days
  r.Days[20261215] = Day(60, 170);
  r.Days[20261216] = Day(3725, 160, 3);
  // The 10th to the 16th give (150 + 170 + 3 * 160) / 5 = 160, the 3rd to the 9th (100 + 130) / 2
  // = 115, hence +45.
  EXPECT_EQ(WeekLine(r, 20261216), Ru("+45 зн/мин за неделю (было 115, стало 160)"));
  // 3725 = 62 * 60 + 5: minutes are not carried into hours.
  EXPECT_EQ(TodayLine(r, 20261216),
            Ru("Сегодня: 62 мин. 5 сек., 3 упражнения, в среднем 160 зн/мин, лучшее 160"));
  EXPECT_EQ(TodayLine(r, 20261217), Ru("Сегодня занятий ещё не было"));
  EXPECT_EQ(RunOfDays(r, 20261216), 2);
  EXPECT_EQ(RunOfDays(r, 20261217), 2);  // today may still come
  // Both the 18th and the day before it are empty, so the run is broken.
  EXPECT_EQ(RunOfDays(r, 20261218), 0);
  EXPECT_EQ(RunLine(2), Ru("Занятия 2 дня подряд"));
  // 11 and 112 take "дней" despite ending in 1 and 2, while 21 follows its last digit.
  const std::pair<int, const char*> words[] = {{1, "1 день"},   {4, "4 дня"},    {5, "5 дней"},
                                               {11, "11 дней"}, {21, "21 день"}, {112, "112 дней"}};
  for (const auto& [n, word] : words) EXPECT_EQ(DaysWord(n), Ru(word));
}
