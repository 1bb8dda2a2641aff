/*
 * Folds the per-character record into one tally per key, then ranks and colours keys from it.
 * SlowKeyMs takes the summaries and derives the learner's own slowness threshold, which
 * KeyWeakness needs to weigh time beside errors. WorstKeys selects by that weakness but orders by
 * CostMs, while KeyTint turns a weakness into a colour.
 */
#include "screens/KeyView.h"

#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "exercise/PairRecord.h"
#include "screens/KeyTexts.h"

TKeySummaries SummariseKeys(const TKeyRecord& record) {
  TKeySummaries keys{};
  for (int k = 0; k <= KeyboardKeyCount; ++k) keys[static_cast<size_t>(k)].Key = k;
  for (int c = 1; c < 256; ++c) {
    const TKeyStats& s = record.Keys[static_cast<size_t>(c)];
    if (s.Recent.empty()) continue;
    // Capitals are typed on the key of their small letter.
    const int position = KeyTablePosition(LowerChar1251(static_cast<char>(c)));
    if (position == 0) continue;
    const int key = BaseKey(position);
    if (key < 1 || key > KeyboardKeyCount) continue;
    keys[static_cast<size_t>(key)].Add(s);
  }
  return keys;
}

double SlowKeyMs(const TKeySummaries& keys) {
  std::vector<double> means;
  for (size_t k = 1; k < keys.size(); ++k)
    if (KeyJudged(keys[k]) && keys[k].Timed > 0) means.push_back(keys[k].MeanMs());
  if (means.empty()) return 0;
  const auto middle = means.begin() + static_cast<std::ptrdiff_t>(means.size() / 2);
  std::nth_element(means.begin(), middle, means.end());
  double median = *middle;
  // With an even count nth_element leaves the upper middle at `middle` and nothing larger before
  // it, so the maximum there is the lower middle: 100, 200, 300, 400 give 250, and a threshold of
  // 312.5.
  if (means.size() % 2 == 0) median = (median + *std::max_element(means.begin(), middle)) / 2;
  return median * SlowKeyFactor;
}

double KeyWeakness(const TRecentTally& key, double slowMs) {
  // A slowMs of 0 means no threshold exists, so errors alone count.
  const double slower = slowMs > 0 ? std::max(0.0, key.MeanMs() - slowMs) : 0;
  return key.ErrorRate() + slower / DivergenceCostMs;
}

std::vector<TKeySummary> WorstKeys(const TKeySummaries& keys, size_t count) {
  const double slowMs = SlowKeyMs(keys);
  std::vector<TKeySummary> worst;
  for (size_t k = 1; k < keys.size(); ++k)
    if (KeyJudged(keys[k]) && KeyWeakness(keys[k], slowMs) > 0) worst.push_back(keys[k]);
  // Stable, so keys equal in cost and speed stay in position order.
  std::stable_sort(worst.begin(), worst.end(), [](const TKeySummary& a, const TKeySummary& b) {
    const double ca = CostMs(a), cb = CostMs(b);
    if (ca != cb) return ca > cb;
    return a.SpeedCpm() < b.SpeedCpm();
  });
  if (worst.size() > count) worst.resize(count);
  return worst;
}

TColor KeyTint(double weakness) {
  const double t = std::clamp(weakness / 0.25, 0.0, 1.0);
  // Through yellow, so that the middle reads as a warning rather than as brown.
  const double r = t < 0.5 ? 60 + t * 2 * 170 : 230;
  // Weakness 0.125 gives t = 0.5, red 230 and green 190; from 0.25 on, green is down to 40.
  const double g = t < 0.5 ? 190 : 190 - (t - 0.5) * 2 * 150;
  return 0x99000000u | static_cast<TColor>(r) << 16 | static_cast<TColor>(g) << 8 | 50u;
}

T1251String KeyPositionName(int key) {
  if (key < 1 || key > KeyboardKeyCount) return {};
  return KeyName(KeyTable()[static_cast<size_t>(key - 1)]);
}
