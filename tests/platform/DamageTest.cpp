#include "platform/Damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

int64_t Area(const std::vector<TRect>& rects) {
  int64_t a = 0;
  for (const TRect& r : rects) a += int64_t{r.Width()} * r.Height();
  return a;
}

TEST(Damage, OverlappingPiecesJoinAndSeparateOnesStayApart) {
  struct TCase {
    const char* What;
    std::vector<TRect> Added;
    std::vector<TRect> Pieces;
  };
  const TCase cases[] = {
      {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      // Touching edges share no pixel: two pieces.
      {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {"inside", {{0, 0, 100, 10}, {20, 2, 30, 8}}, {{0, 0, 100, 10}}},
      {"empty", {{0, 0, 10, 10}, {5, 5, 5, 50}}, {{0, 0, 10, 10}}},
      // A union that reaches a third piece takes it in too.
      {"chain", {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 0, 35, 5}}, {{0, 0, 40, 10}}},
  };
  for (const TCase& c : cases) {
    TDamage d;
    for (const TRect& r : c.Added) d.Add(r);
    EXPECT_EQ(d.Pieces(), c.Pieces) << c.What;
  }
}

TEST(Damage, ManyPiecesMergeWhereTheyAddLeastAndKeepEveryPixel) {
  TDamage d;
  // A row of small squares far apart, and one pair close together.
  for (int i = 0; i < static_cast<int>(TDamage::MaxPieces); ++i)
    d.Add({i * 100, 0, i * 100 + 10, 10});
  d.Add({3111, 0, 3121, 10});  // one pixel right of the last square
  ASSERT_EQ(d.Pieces().size(), TDamage::MaxPieces);
  EXPECT_EQ(d.Pieces().back(), (TRect{3100, 0, 3121, 10}));  // joined with its near neighbour
  EXPECT_EQ(d.Bounds(), (TRect{0, 0, 3121, 10}));
  for (int i = 0; i < static_cast<int>(TDamage::MaxPieces); ++i) {
    bool covered = false;
    for (const TRect& p : d.Pieces())
      covered = covered || (p.Left <= i * 100 && p.Right >= i * 100 + 10);
    EXPECT_TRUE(covered) << i;
  }
  EXPECT_LT(Area(d.Pieces()), int64_t{3121} * 10 / 4);

  EXPECT_EQ(d.Within({0, 0, 250, 5}),
            (std::vector<TRect>{{0, 0, 10, 5}, {100, 0, 110, 5}, {200, 0, 210, 5}}));
  d.Clear();
  EXPECT_TRUE(d.Empty());
  EXPECT_TRUE(d.Bounds().IsEmpty());
}

}  // namespace
