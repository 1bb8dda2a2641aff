#pragma once
// The statistics' pairs view: the letter pairs that are slowest and those mistaken most, from
// the record per pair, and the words the result uses for one exercise's slowest pairs.
#include <cstddef>
#include <vector>

#include "base/Text.h"
#include "exercise/PairRecord.h"

// A pair counts once it came this often lately: fewer times say more about chance.
constexpr size_t PairsViewMinRecent = 5;
// Rows of each list.
constexpr size_t PairsViewRows = 8;

struct TPairsViewRow {
  T1251String Pair;  // as PairName words it
  int MeanMs = 0;
  int SpeedCpm = 0;
  double ErrorShare = 0;  // of the recent occurrences, 0..1
};

struct TPairsView {
  std::vector<TPairsViewRow> Slowest;   // slowest first
  std::vector<TPairsViewRow> Mistaken;  // most mistaken first, only pairs with an error
  // While no pair came often enough: why the lists are empty.
  T1251String Note;
};

TPairsView BuildPairsView(const TPairRecord& record);

// A pair as the lists show it: its two characters, with "_" for the start of a word.
T1251String PairName(TPairCode code);
// "10 %": an error share as the lists show it.
T1251String PairErrorsText(double share);
// "ст: 452 мс, 133 зн/мин, ошибок 10 %".
T1251String PairRowLine(const TPairsViewRow& row);
// The result's line of one exercise: "Медленные пары: ст (452 мс), _о (310 мс)" (the times
// left out when `withTimes` is false); empty when no pair was timed.
T1251String SlowPairsLine(const std::vector<TPairTally>& slowest, bool withTimes);
// "Ровность: 87 %"; empty for an evenness below 0 (not judged).
T1251String EvennessLine(int percent);
// The days view's sentence: today's evenness and that of the last 7 days, each only when it
// was judged; empty when neither was.
T1251String EvennessDaysLine(const TPairRecord& record, TDate today);
