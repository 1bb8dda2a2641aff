/*
 * Turns a record of practice by day into the bars and Russian sentences of the statistics' days
 * view. BuildDaysView first fixes the span and the bar size, then adds up each bar's days, takes
 * the maxima from the finished bars, and last appends the sentences. The sentences read the record
 * afresh, not the bars, so they can differ from them. Nothing here changes the record.
 */
#include "screens/DaysView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Text.h"

namespace {

// The form of a noun Russian uses after n: one, few (2-4) or many.
const T1251String& Form(int64_t n, const T1251String& one, const T1251String& few,
                        const T1251String& many) {
  // The teens go first, since their last digit would mislead: 11 and 112 take many, while 21 takes
  // one and 22 few.
  const int64_t m100 = n % 100, m10 = n % 10;
  if (m100 >= 11 && m100 <= 14) return many;
  if (m10 == 1) return one;
  if (m10 >= 2 && m10 <= 4) return few;
  return many;
}

// The days of [from, to] (day numbers) added up.
TDayStats Sum(const TDayRecord& record, int64_t from, int64_t to) {
  // Both ends count. Only the start is turned into a date; the end is merely compared, so it may
  // lie far beyond any real day.
  TDayStats sum;
  for (auto it = record.Days.lower_bound(DateOfDayNumber(from));
       it != record.Days.end() && DayNumber(it->first) <= to; ++it)
    sum.Add(it->second);
  return sum;
}

// Rounded up, so one second still makes a minute: 125 seconds give 3 here, but 2 min 5 s in
// today's sentence.
int64_t Minutes(const TDayStats& d) { return (d.Seconds + 59) / 60; }

}  // namespace

T1251String DaysWord(int64_t n) {
  static const T1251String one = Ru("день"), few = Ru("дня"), many = Ru("дней");
  return Digits1251(n) + " " + Form(n, one, few, many);
}

T1251String ShortDate(TDate d) {
  // The last two decimal digits are the day and the two before them the month: a date ending in
  // 1215 gives 15.12.
  char text[8];
  std::snprintf(text, sizeof text, "%02d.%02d", d % 100, d / 100 % 100);
  return text;
}

T1251String TodayLine(const TDayRecord& record, TDate today) {
  const auto it = record.Days.find(today);
  if (it == record.Days.end()) return Ru("Сегодня занятий ещё не было");
  const TDayStats& d = it->second;
  static const T1251String one = Ru("упражнение"), few = Ru("упражнения"), many = Ru("упражнений");
  return Ru("Сегодня: ") + Digits1251(d.Seconds / 60) + Ru(" мин. ") + Digits1251(d.Seconds % 60) +
         Ru(" сек., ") + Digits1251(d.Exercises) + " " + Form(d.Exercises, one, few, many) +
         Ru(", в среднем ") + Digits1251(d.MeanSpeed()) + Ru(" зн/мин, лучшее ") +
         Digits1251(d.BestSpeed);
}

T1251String WeekLine(const TDayRecord& record, TDate today) {
  const int64_t t = DayNumber(today);
  // Two adjoining spans of seven days that share none; days after today are left out, unlike in
  // the last bar.
  const TDayStats week = Sum(record, t - 6, t), before = Sum(record, t - 13, t - 7);
  if (week.Exercises == 0) return Ru("За последние 7 дней занятий не было");
  if (before.Exercises == 0)
    return Ru("За неделю: ") + Digits1251(week.MeanSpeed()) +
           Ru(" зн/мин; неделей раньше занятий не было");
  const int64_t change = week.MeanSpeed() - before.MeanSpeed();
  const T1251String sign = change > 0 ? "+" : "";
  return sign + Digits1251(change) + Ru(" зн/мин за неделю (было ") +
         Digits1251(before.MeanSpeed()) + Ru(", стало ") + Digits1251(week.MeanSpeed()) + ")";
}

int RunOfDays(const TDayRecord& record, TDate today) {
  int64_t day = DayNumber(today);
  // A day without practice so far does not break the run until it is over.
  if (!record.Days.contains(today)) --day;
  int run = 0;
  while (record.Days.contains(DateOfDayNumber(day))) {
    ++run;
    --day;
  }
  return run;
}

T1251String RunLine(int run) {
  if (run == 0) return Ru("Занятий вчера и сегодня не было");
  if (run == 1) return Ru("Занятия: 1 день подряд");
  return Ru("Занятия ") + DaysWord(run) + Ru(" подряд");
}

TDaysView BuildDaysView(const TDayRecord& record, TDate today) {
  TDaysView view;
  if (!ValidDate(today)) return view;
  const int64_t t = DayNumber(today);
  // Days after today (a clock set back since) show with today's bar.
  int64_t first = t;
  // Starting from today keeps the span at one day or more even if every recorded day lies ahead.
  if (!record.Days.empty()) first = std::min(first, DayNumber(record.Days.begin()->first));
  // Both ends count: 30 days still get daily bars, 31 switch to weeks.
  view.ByWeek = t - first + 1 > DaysViewBars;
  if (!view.ByWeek) {
    for (int64_t d = first; d <= t; ++d) {
      TDaysBar bar{DateOfDayNumber(d), false, Sum(record, d, d == t ? INT64_MAX / 2 : d)};
      view.Bars.push_back(bar);
    }
  } else {
    const int64_t monday = t - WeekdayOf(today);
    // Both candidates are Mondays, so steps of 7 land exactly on this week's. At most 30 weeks
    // remain, the first 203 days before it; older ones get no bar.
    const int64_t firstMonday = std::max(first - WeekdayOf(DateOfDayNumber(first)),
                                         monday - int64_t{7} * (DaysViewBars - 1));
    for (int64_t w = firstMonday; w <= monday; w += 7)
      view.Bars.push_back(
          {DateOfDayNumber(w), false, Sum(record, w, w == monday ? INT64_MAX / 2 : w + 6)});
  }
  for (TDaysBar& bar : view.Bars) {
    bar.Practised = bar.Stats.Exercises > 0;
    // Gaps keep their bar but not a say in the maxima, which stay 0 if nothing was practised.
    if (!bar.Practised) continue;
    view.MaxMinutes = std::max(view.MaxMinutes, Minutes(bar.Stats));
    view.MaxSpeed = std::max(view.MaxSpeed, bar.Stats.MeanSpeed());
    view.MaxErrorShare = std::max(view.MaxErrorShare, bar.Stats.ErrorShare());
  }
  if (record.Days.size() < 2) {
    view.Lines.push_back(record.Days.empty()
                             ? Ru("Занятий по дням пока нет: дни считаются с первого упражнения")
                             : Ru("Дни считаются с ") + ShortDate(record.Days.begin()->first) +
                                   Ru(": прежние упражнения без даты"));
  }
  view.Lines.push_back(TodayLine(record, today));
  view.Lines.push_back(WeekLine(record, today));
  view.Lines.push_back(RunLine(RunOfDays(record, today)));
  return view;
}
