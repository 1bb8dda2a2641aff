#include "screens/HandsLabels.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Names that touch are laid side by side as one group; the group's left edge is the one that
// puts its names, on average, right where each would be alone.
struct TGroup {
  int First = 0, Last = 0;  // indices, inclusive
  double Sum = 0;           // the sum of each name's own left edge minus its place in the group
  int Width = 0;            // the names and the gaps between them
  int Count() const { return Last - First + 1; }
  double Left() const { return Sum / Count(); }
};

}  // namespace

std::vector<int> PlaceLabels(const std::vector<int>& centres, const std::vector<int>& widths,
                             int gap, int minLeft, int maxRight) {
  assert(centres.size() == widths.size());
  const int n = static_cast<int>(centres.size());
  std::vector<TGroup> groups;
  for (int i = 0; i < n; ++i) {
    TGroup g{i, i, centres[i] - widths[i] / 2.0, widths[i]};
    // A group that now reaches into the one before it joins it, and so on leftwards.
    while (!groups.empty() && groups.back().Left() + groups.back().Width + gap > g.Left()) {
      TGroup& before = groups.back();
      const int offset = before.Width + gap;
      // Every name of g moves `offset` further into the joined group.
      before.Sum += g.Sum - static_cast<double>(offset) * g.Count();
      before.Width = offset + g.Width;
      before.Last = g.Last;
      g = before;
      groups.pop_back();
    }
    groups.push_back(g);
  }
  std::vector<int> lefts(static_cast<size_t>(n));
  for (const TGroup& g : groups) {
    int x = static_cast<int>(std::lround(g.Left()));
    for (int i = g.First; i <= g.Last; ++i) {
      lefts[static_cast<size_t>(i)] = x;
      x += widths[static_cast<size_t>(i)] + gap;
    }
  }
  // Then into the bounds: pushed right from the left edge, and left from the right one.
  for (int i = 0; i < n; ++i) {
    const int least = i == 0 ? minLeft : lefts[i - 1] + widths[i - 1] + gap;
    lefts[i] = std::max(lefts[i], least);
  }
  for (int i = n - 1; i >= 0; --i) {
    const int most = (i == n - 1 ? maxRight : lefts[i + 1] - gap) - widths[i];
    lefts[i] = std::min(lefts[i], most);
  }
  return lefts;
}
