#include "exercise/PairRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

int TEvennessDay::Percent() const {
  if (Exercises <= 0) return 0;
  return static_cast<int>(
      std::lround(static_cast<double>(PercentSum) / static_cast<double>(Exercises)));
}

std::vector<TExercisePair> ExercisePairs(const TExerciseKeys& keys) {
  std::vector<TExercisePair> pairs;
  pairs.reserve(keys.Occurrences.size());
  // The occurrences follow the text one character each, so the one before is the character
  // before in the text; the text's first word starts as if after a space.
  char before = ' ';
  for (const auto& [c, o] : keys.Occurrences) {
    if (c != ' ') pairs.push_back({PairCode(before, c), o});
    before = c;
  }
  return pairs;
}

int ExerciseEvenness(const TExerciseKeys& keys) {
  double sum = 0, squares = 0;
  int64_t n = 0;
  for (const auto& [c, o] : keys.Occurrences) {
    if (o.Ms == 0) continue;
    sum += o.Ms;
    squares += static_cast<double>(o.Ms) * o.Ms;
    ++n;
  }
  if (n < 2) return -1;
  const double mean = sum / static_cast<double>(n);
  const double variance = std::max(0.0, squares / static_cast<double>(n) - mean * mean);
  const double variation = 100.0 * std::sqrt(variance) / mean;
  return static_cast<int>(std::lround(std::clamp(100.0 - variation, 0.0, 100.0)));
}

void AddToPairRecord(TPairRecord& record, const TExerciseKeys& keys, TDate today) {
  for (const TExercisePair& p : ExercisePairs(keys)) {
    TKeyStats& s = record.Pairs[p.Code];
    ++s.Count;
    s.Errors += p.Occurrence.Errors;
    if (p.Occurrence.Ms > 0) {
      ++s.Timed;
      s.TotalMs += p.Occurrence.Ms;
    }
    s.Recent.push_back(p.Occurrence);
    if (s.Recent.size() > PairRecentCount)
      s.Recent.erase(s.Recent.begin(), s.Recent.begin() + static_cast<std::ptrdiff_t>(
                                                              s.Recent.size() - PairRecentCount));
  }
  const int evenness = ExerciseEvenness(keys);
  if (evenness < 0 || !ValidDate(today)) return;
  TEvennessDay& day = record.Days[today];
  ++day.Exercises;
  day.PercentSum += evenness;
}

double CostMs(const TKeyStats& s) {
  TRecentTally t;
  t.Add(s);
  return CostMs(t);
}

double CostMs(const TRecentTally& t) {
  if (t.Count == 0) return 0;
  return t.MeanMs() + t.ErrorRate() * DivergenceCostMs;
}

namespace {

void Order(std::vector<TPairTally>& tallies, TPairOrder order, size_t count) {
  auto key = [order](const TPairTally& t) {
    switch (order) {
      case TPairOrder::poSlowest: return t.MeanMs();
      case TPairOrder::poMostMistaken: return t.Recent.ErrorRate();
      default: return CostMs(t.Recent);
    }
  };
  std::stable_sort(tallies.begin(), tallies.end(),
                   [&](const TPairTally& a, const TPairTally& b) { return key(a) > key(b); });
  if (tallies.size() > count) tallies.resize(count);
}

}  // namespace

std::vector<TPairTally> WorstPairs(const TPairRecord& record, TPairOrder order, size_t minRecent,
                                   size_t count) {
  std::vector<TPairTally> tallies;
  for (const auto& [code, s] : record.Pairs) {
    TPairTally t{code, {}};
    t.Recent.Add(s);
    if (static_cast<size_t>(t.Recent.Count) < std::max<size_t>(minRecent, 1)) continue;
    // A pair never mistaken is no candidate for the most mistaken.
    if (order == TPairOrder::poMostMistaken && t.Recent.Errors == 0) continue;
    if (order == TPairOrder::poSlowest && t.Recent.Timed == 0) continue;
    tallies.push_back(t);
  }
  Order(tallies, order, count);
  return tallies;
}

std::vector<TPairTally> SlowestExercisePairs(const TExerciseKeys& keys, size_t count) {
  std::map<TPairCode, TPairTally> byCode;
  for (const TExercisePair& p : ExercisePairs(keys)) {
    if (p.Occurrence.Ms == 0) continue;
    TPairTally& t = byCode[p.Code];
    t.Code = p.Code;
    ++t.Recent.Count;
    if (p.Occurrence.Errors > 0) ++t.Recent.Errors;
    ++t.Recent.Timed;
    t.Recent.Ms += p.Occurrence.Ms;
  }
  std::vector<TPairTally> tallies;
  tallies.reserve(byCode.size());
  for (const auto& [code, t] : byCode) tallies.push_back(t);
  Order(tallies, TPairOrder::poSlowest, count);
  return tallies;
}
