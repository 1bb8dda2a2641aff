// The fingers' names in their row: each over its key when there is room, spread evenly around
// their keys when there is not, never overlapping, within the screen when the row fits.
#include "screens/HandsLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HandsLabels, NamesStayOverTheirKeysOrSpreadAroundThem) {
  struct {
    const char* What;
    std::vector<int> Centres, Widths;
    int MinLeft, MaxRight;
    std::vector<int> Lefts;
  } cases[] = {
      {"room for all", {100, 200, 300}, {40, 40, 40}, 0, 1000, {80, 180, 280}},
      // Two names of 60 over keys 40 apart: each moves 15 away from the other (gap 10).
      {"two crowded", {100, 140}, {60, 60}, 0, 1000, {55, 125}},
      {"a crowd of three spreads to both sides",
       {100, 110, 120},
       {40, 40, 40},
       0,
       1000,
       {40, 90, 140}},
      {"a crowd and a free one", {100, 110, 400}, {40, 40, 40}, 0, 1000, {60, 110, 380}},
      {"pushed in from the left edge", {10, 60}, {40, 40}, 5, 1000, {5, 55}},
      {"pushed in from the right edge", {940, 990}, {40, 40}, 0, 995, {905, 955}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(PlaceLabels(c.Centres, c.Widths, 10, c.MinLeft, c.MaxRight), c.Lefts);
  }
}

// The home row of a small screen: eight names wider than their keys keep their order and their
// gaps and stay on the screen.
TEST(HandsLabels, TheHomeRowOfASmallScreenFits) {
  const std::vector<int> centres = {260, 308, 356, 404, 548, 596, 644, 692};
  const std::vector<int> widths = {60, 85, 60, 95, 95, 60, 85, 60};
  const std::vector<int> lefts = PlaceLabels(centres, widths, 12, 10, 1014);
  ASSERT_EQ(lefts.size(), centres.size());
  EXPECT_GE(lefts.front(), 10);
  EXPECT_LE(lefts.back() + widths.back(), 1014);
  for (size_t i = 1; i < lefts.size(); ++i)
    EXPECT_GE(lefts[i], lefts[i - 1] + widths[i - 1] + 12) << i;
}

}  // namespace
