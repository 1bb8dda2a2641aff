#include "screens/KeyView.h"

#include <algorithm>

#include "base/Text.h"
#include "exercise/KeyMap.h"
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

std::vector<TKeySummary> WorstKeys(const TKeySummaries& keys, size_t count) {
  std::vector<TKeySummary> worst;
  for (size_t k = 1; k < keys.size(); ++k)
    if (KeyJudged(keys[k]) && keys[k].Errors > 0) worst.push_back(keys[k]);
  std::stable_sort(worst.begin(), worst.end(), [](const TKeySummary& a, const TKeySummary& b) {
    if (a.ErrorRate() != b.ErrorRate()) return a.ErrorRate() > b.ErrorRate();
    return a.SpeedCpm() < b.SpeedCpm();
  });
  if (worst.size() > count) worst.resize(count);
  return worst;
}

TColor KeyTint(double errorRate) {
  const double t = std::clamp(errorRate / 0.25, 0.0, 1.0);
  // Through yellow, so that the middle reads as a warning rather than as brown.
  const double r = t < 0.5 ? 60 + t * 2 * 170 : 230;
  const double g = t < 0.5 ? 190 : 190 - (t - 0.5) * 2 * 150;
  return 0x99000000u | static_cast<TColor>(r) << 16 | static_cast<TColor>(g) << 8 | 50u;
}

T1251String KeyPositionName(int key) {
  if (key < 1 || key > KeyboardKeyCount) return {};
  return KeyName(KeyTable()[static_cast<size_t>(key - 1)]);
}
