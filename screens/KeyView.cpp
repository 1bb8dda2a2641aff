#include "screens/KeyView.h"

#include <algorithm>
#include <cmath>

#include "exercise/KeyMap.h"
#include "screens/KeyTexts.h"

namespace {

// The character as the key table holds it: letters in lower case.
char TableChar(unsigned char c) {
  if (c >= 0xC0 && c <= 0xDF) return static_cast<char>(c + 0x20);
  if (c == 0xA8) return static_cast<char>(0xB8);  // Ё
  return static_cast<char>(c);
}

}  // namespace

int TKeySummary::SpeedCpm() const {
  if (RecentMs <= 0) return 0;
  return static_cast<int>(
      std::lround(60000.0 * static_cast<double>(RecentTimed) / static_cast<double>(RecentMs)));
}

std::array<TKeySummary, 61> SummariseKeys(const TKeyRecord& record) {
  std::array<TKeySummary, 61> keys{};
  for (int k = 0; k <= 60; ++k) keys[static_cast<size_t>(k)].Key = k;
  for (int c = 1; c < 256; ++c) {
    const TKeyStats& s = record.Keys[static_cast<size_t>(c)];
    if (s.Recent.empty()) continue;
    const int position = KeyTablePosition(TableChar(static_cast<unsigned char>(c)));
    if (position == 0) continue;
    const int key = BaseKey(position);
    if (key < 1 || key > 60) continue;
    TKeySummary& sum = keys[static_cast<size_t>(key)];
    for (const TKeyOccurrence& o : s.Recent) {
      ++sum.Recent;
      if (o.Errors > 0) ++sum.RecentErrors;
      if (o.Ms > 0) {
        ++sum.RecentTimed;
        sum.RecentMs += o.Ms;
      }
    }
  }
  return keys;
}

std::vector<TKeySummary> WorstKeys(const std::array<TKeySummary, 61>& keys, size_t count) {
  std::vector<TKeySummary> worst;
  for (size_t k = 1; k < keys.size(); ++k)
    if (keys[k].Recent >= WorstKeyMinOccurrences && keys[k].RecentErrors > 0)
      worst.push_back(keys[k]);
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

std::string KeyPositionName(int key) {
  if (key < 1 || key > 60) return {};
  return KeyName(KeyTable()[static_cast<size_t>(key - 1)]);
}
