#pragma once
// What the learner's typing says about each ordered pair of characters typed one after the
// other inside a word: a key can be quick after one letter and slow after another. A pair is
// the character before and the character typed; the space before a word stands for the word's
// start, and a space typed is never the second of a pair. Its time is the second key's time
// and its errors the second key's, with the same rules as the record per key: a key that was
// not timed (the first of a line, after a pause) counts without a time.
//
// Beside the pairs, the record keeps per day how evenly the learner typed: the evenness of each
// finished exercise, added up.
#include <cstdint>
#include <map>
#include <vector>

#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"

// An ordered pair as one number: the first character's Windows-1251 code times 256 plus the
// second's.
using TPairCode = uint16_t;
constexpr TPairCode PairCode(char first, char second) {
  return static_cast<TPairCode>(static_cast<unsigned char>(first) << 8 |
                                static_cast<unsigned char>(second));
}
constexpr char PairFirst(TPairCode code) { return static_cast<char>(code >> 8); }
constexpr char PairSecond(TPairCode code) { return static_cast<char>(code & 0xFF); }

// Far more pairs occur than keys, so each keeps fewer recent occurrences.
constexpr size_t PairRecentCount = 30;

// The evenness of a day: its exercises with an evenness, and their percentages added up.
struct TEvennessDay {
  int64_t Exercises = 0;
  int64_t PercentSum = 0;
  bool operator==(const TEvennessDay&) const = default;
  // The mean evenness, percent, rounded; 0 without exercises.
  int Percent() const;
};

struct TPairRecord {
  // Only pairs that ever came. TKeyStats::Recent holds at most PairRecentCount occurrences.
  std::map<TPairCode, TKeyStats> Pairs;
  std::map<TDate, TEvennessDay> Days;  // only days with an exercise that had an evenness
  bool operator==(const TPairRecord&) const = default;
};

// One exercise's pairs, gathered from its occurrences (TExerciseKeys::Occurrences are in the
// order of the text, one per character typed correctly).
struct TExercisePair {
  TPairCode Code = 0;
  TKeyOccurrence Occurrence;
};
std::vector<TExercisePair> ExercisePairs(const TExerciseKeys& keys);

// How evenly the keys of one exercise followed one another: 100 less the variation of the
// timed intervals (their standard deviation as a percentage of their mean), never below 0.
// Without at least two timed intervals there is nothing to judge: -1.
int ExerciseEvenness(const TExerciseKeys& keys);

// Adds a finished exercise's pairs to the record, and its evenness (when it has one) to the
// day. A date that is not valid is left out of the days, as in the record by day.
void AddToPairRecord(TPairRecord& record, const TExerciseKeys& keys, TDate today);

// What a key or a pair costs the learner, from its recent occurrences: the mean time of the
// timed ones plus, per occurrence with an error, the time a divergence costs to mend (the
// wrong key, Backspace and the right key again). Larger is weaker; 0 when it never came.
constexpr int DivergenceCostMs = 1000;
double CostMs(const TKeyStats& s);
// The same over tallied occurrences (a key's characters together, a pair): 0 when none came.
double CostMs(const TRecentTally& t);

// A pair with its figures, as the views and the text of weak spots use them.
struct TPairTally {
  TPairCode Code = 0;
  TRecentTally Recent;
  double MeanMs() const { return Recent.MeanMs(); }
};
// The pairs with at least minRecent recent occurrences, ordered by `order` (worst first,
// ties by code), at most count.
enum class TPairOrder { poSlowest, poMostMistaken, poCostliest };
std::vector<TPairTally> WorstPairs(const TPairRecord& record, TPairOrder order, size_t minRecent,
                                   size_t count);
// The slowest pairs of one exercise by their mean time there, at most count; only timed
// occurrences count.
std::vector<TPairTally> SlowestExercisePairs(const TExerciseKeys& keys, size_t count);
