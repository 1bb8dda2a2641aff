#include "render/Fireworks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scripted generator: records each range asked for and answers from a list in turn.
struct TScript {
  std::vector<int> Answers;
  std::vector<int> Ranges;
  size_t Next = 0;
  TRandom Fn() {
    return [this](int n) {
      Ranges.push_back(n);
      int v = Next < Answers.size() ? Answers[Next++] : 0;
      return v < n ? v : n - 1;
    };
  }
};

TEST(Fireworks, LaunchDrawsInOrder) {
  TScript s;
  s.Answers = {17, 42};  // bx, by
  for (int j = 1; j <= 20; ++j) {
    s.Answers.push_back(j % 20);  // Age
    s.Answers.push_back(j % 3);   // image
    s.Answers.push_back(j % 15);  // speed sideways
    s.Answers.push_back(20 - j);  // rise
  }
  TFirework fw;
  LaunchFirework(fw, 1024, s.Fn());

  std::vector<int> expectedRanges = {424, 200};
  for (int j = 1; j <= 20; ++j) expectedRanges.insert(expectedRanges.end(), {20, 3, 15, 20});
  EXPECT_EQ(s.Ranges, expectedRanges);

  EXPECT_EQ(fw.Age, -(20 % 20));  // the draw made with the last particle stays
  for (int j = 1; j <= 20; ++j) {
    const TParticle& p = fw.Particles[j - 1];
    SCOPED_TRACE(j);
    EXPECT_EQ(p.X, 317);
    EXPECT_EQ(p.Y, 142);
    EXPECT_EQ(p.Image, j % 3 + 1);
    EXPECT_EQ(p.VX, j <= 10 ? -10 - j % 15 : j % 15 + 10);
    EXPECT_EQ(p.VY, 20 - j);
  }
}

TEST(Fireworks, NarrowWindowSpreadsStartsOverItsWidth) {
  for (int width : {600, 300, 1, 0}) {
    SCOPED_TRACE(width);
    TScript s;
    s.Answers = {1000};  // clamped to the top of the range
    TFirework fw;
    LaunchFirework(fw, width, s.Fn());
    ASSERT_GE(s.Ranges.size(), 1u);
    EXPECT_GE(s.Ranges[0], 1);
    EXPECT_GE(fw.Particles[0].X, 0);
    EXPECT_LT(fw.Particles[0].X, std::max(width, 1));
  }
}

TEST(Fireworks, StepMovesVisibleParticlesAndRelaunchesAfterTwentyMoves) {
  TFireworks fws;
  TScript none;
  for (TFirework& fw : fws) {
    fw.Age = 0;
    for (TParticle& p : fw.Particles) p = {1, 500, 200, 0, 3};
  }
  fws[1].Age = -2;
  fws[0].Particles[0].VX = -2;
  fws[0].Particles[1].VX = 2;

  StepFireworks(fws, 1024, none.Fn());
  EXPECT_TRUE(none.Ranges.empty());
  const TParticle& a = fws[0].Particles[0];
  EXPECT_EQ(a.X, 502);  // negative VX moves right
  EXPECT_EQ(a.Y, 197);
  EXPECT_EQ(a.VX, -1);
  EXPECT_EQ(a.VY, 2);
  EXPECT_EQ(fws[0].Particles[1].X, 498);
  EXPECT_EQ(fws[0].Particles[1].VX, 1);
  EXPECT_EQ(fws[0].Particles[2].VX, -1);  // 0 becomes -1
  // A waiting firework only ages.
  EXPECT_EQ(fws[1].Age, -1);
  EXPECT_EQ(fws[1].Particles[0].X, 500);

  // Twenty moves, then the next step relaunches it without ageing.
  for (int i = 1; i < 20; ++i) StepFireworks(fws, 1024, none.Fn());
  EXPECT_EQ(fws[0].Age, 20);
  EXPECT_TRUE(none.Ranges.empty());
  TScript s;
  s.Answers.assign(200, 5);
  StepFireworks(fws, 1024, s.Fn());
  EXPECT_EQ(fws[0].Age, -5);
  EXPECT_EQ(fws[0].Particles[0].X, 305);
  EXPECT_EQ(fws[0].Particles[0].Y, 105);
  EXPECT_EQ(fws[1].Age, 19);                      // launched later, still on its way
  EXPECT_EQ(s.Ranges.size(), 2 * (2 + 20 * 4u));  // fireworks 1 and 3 relaunched
}

}  // namespace
