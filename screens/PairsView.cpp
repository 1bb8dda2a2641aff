/*
 * Turns the record per letter pair into ready rows and sentences for the statistics and the
 * result. BuildPairsView picks the worst pairs in two orders and converts each tally through Row,
 * while the line functions word pairs, times and evenness. The functions keep no state, and a line
 * with nothing to tell comes back empty.
 */
#include "screens/PairsView.h"

#include <cmath>

#include "base/Text.h"

namespace {

TPairsViewRow Row(const TPairTally& t) {
  return {PairName(t.Code), static_cast<int>(std::lround(t.MeanMs())), t.Recent.SpeedCpm(),
          t.Recent.ErrorRate()};
}

}  // namespace

// Rounds to a whole percent: 0.104 gives "10 %".
T1251String PairErrorsText(double share) {
  return Digits1251(static_cast<int64_t>(std::lround(share * 100))) + " %";
}

T1251String PairName(TPairCode code) {
  const char first = PairFirst(code);
  // A space as the first character stands for the start of a word and would be invisible in a
  // list.
  return T1251String(1, first == ' ' ? '_' : first) + PairSecond(code);
}

TPairsView BuildPairsView(const TPairRecord& record) {
  TPairsView view;
  for (const TPairTally& t :
       WorstPairs(record, TPairOrder::poSlowest, PairsViewMinRecent, PairsViewRows))
    view.Slowest.push_back(Row(t));
  for (const TPairTally& t :
       WorstPairs(record, TPairOrder::poMostMistaken, PairsViewMinRecent, PairsViewRows))
    view.Mistaken.push_back(Row(t));
  // The note needs both lists empty. When just one is, Note stays empty and the painter words that
  // gap itself.
  if (view.Slowest.empty() && view.Mistaken.empty())
    view.Note = Ru("Пока мало данных: пара букв попадает в списки, когда набрана ") +
                Digits1251(static_cast<int64_t>(PairsViewMinRecent)) + Ru(" раз");
  return view;
}

T1251String PairRowLine(const TPairsViewRow& row) {
  return row.Pair + ": " + Digits1251(row.MeanMs) + Ru(" мс, ") + Digits1251(row.SpeedCpm) +
         Ru(" зн/мин, ошибок ") + PairErrorsText(row.ErrorShare);
}

// Keeps the order of `slowest` as given, without sorting or cutting it.
T1251String SlowPairsLine(const std::vector<TPairTally>& slowest, bool withTimes) {
  if (slowest.empty()) return {};
  T1251String line = Ru("Медленные пары: ");
  for (size_t i = 0; i < slowest.size(); ++i) {
    if (i > 0) line += ", ";
    line += PairName(slowest[i].Code);
    if (withTimes)
      line +=
          " (" + Digits1251(static_cast<int64_t>(std::lround(slowest[i].MeanMs()))) + Ru(" мс)");
  }
  return line;
}

T1251String EvennessLine(int percent) {
  if (percent < 0) return {};
  return Ru("Ровность: ") + Digits1251(percent) + " %";
}

T1251String EvennessDaysLine(const TPairRecord& record, TDate today) {
  if (!ValidDate(today)) return {};
  TEvennessDay week;
  const int64_t t = DayNumber(today);
  // The range is today and the six days before it: for day number 100, days 94 to 100. Days
  // recorded after today end the loop.
  for (auto it = record.Days.lower_bound(DateOfDayNumber(t - 6));
       it != record.Days.end() && DayNumber(it->first) <= t; ++it) {
    week.Exercises += it->second.Exercises;
    week.PercentSum += it->second.PercentSum;
  }
  // Days without a judged exercise add nothing, and a total of 0 leaves before a percentage is
  // taken.
  if (week.Exercises == 0) return {};
  const auto day = record.Days.find(today);
  T1251String line = Ru("Ровность набора: ");
  // A missing or empty today is left out, and the week's figure still follows.
  if (day != record.Days.end() && day->second.Exercises > 0)
    line += Ru("сегодня ") + Digits1251(day->second.Percent()) + " %, ";
  return line + Ru("за 7 дней ") + Digits1251(week.Percent()) + " %";
}
