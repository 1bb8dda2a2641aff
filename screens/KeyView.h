#pragma once
// The statistics' key view: the record per character gathered onto the keys of the
// keyboard, and the keys that cost the learner most, by errors or by time.
#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"
#include "exercise/KeyMap.h"
#include "exercise/KeyRecord.h"

// The recent occurrences of every character typed on a key.
struct TKeySummary : TRecentTally {
  int Key = 0;  // the keyboard position 1..60
};

// A key counts among the worst once it came this often lately.
constexpr int64_t WorstKeyMinOccurrences = 5;

// Index 0 unused, then one entry per key of the keyboard.
using TKeySummaries = std::array<TKeySummary, 61>;
static_assert(std::tuple_size_v<TKeySummaries> == KeyboardKeyCount + 1);

// Per keyboard position 1..60 (index 0 unused): every character typed on the key, capitals
// and shifted signs with their key.
TKeySummaries SummariseKeys(const TKeyRecord& record);
// Whether a key came often enough lately to be judged: only such keys are tinted and listed,
// so that the tint and the list of the worst keys tell the same.
inline bool KeyJudged(const TRecentTally& t) { return t.Count >= WorstKeyMinOccurrences; }
// A judged key is slow once its mean time is this much above the median key of the same
// learner: a fixed speed would call every key of a beginner slow and none of a fast typist's.
constexpr double SlowKeyFactor = 1.25;
// The mean time above which a judged key counts as slow; 0 while no key was timed enough.
double SlowKeyMs(const TKeySummaries& keys);
// How weak a judged key is, on the scale of an error rate: its error rate, plus the time it
// takes beyond slowMs as a share of what a divergence costs (DivergenceCostMs). 0 for a key
// fast and without errors.
double KeyWeakness(const TRecentTally& key, double slowMs);
// The judged keys that are weak (with errors, or slow), costliest first by CostMs (then
// slower first), at most count.
std::vector<TKeySummary> WorstKeys(const TKeySummaries& keys, size_t count);
// The tint of a key by its weakness: green when 0 to red at a quarter and more.
TColor KeyTint(double weakness);
// The name of a keyboard position as the list shows it.
T1251String KeyPositionName(int key);
