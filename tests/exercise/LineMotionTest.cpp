#include "exercise/LineMotion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TArrivalCase {
  int ClientWidth;
  double StartVelocity;
  int SettleTick;
  double SettleX;
};

TEST(LineMotion, ArrivalBrakesToTheTypingPoint) {
  // The start speed is the root of twice the distance to the typing point: for 1024 that is √(2 ×
  // 724) = 38.05. The line may come to rest a fraction of a pixel to the right of the point, but
  // not to the left.
  const TArrivalCase cases[] = {{1024, 38.05, 38, 300.26}, {1920, 56.92, 56, 300.95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ClientWidth);
    TLineMotion m;
    StartLineMotion(m, c.ClientWidth);
    EXPECT_EQ(m.LineX, c.ClientWidth);
    EXPECT_NEAR(m.LineVelocity, c.StartVelocity, 0.005);
    int tick = 0;
    bool settled = false;
    while (!settled && tick < 1000) {
      ++tick;
      settled = ArrivalStep(m, 0);
      EXPECT_GE(m.LineX, TypingPointX);
    }
    EXPECT_EQ(tick, c.SettleTick);
    EXPECT_NEAR(m.LineX, c.SettleX, 0.005);
    EXPECT_EQ(m.LineVelocity, 0);
    // Once arrived, the line has the gentler braking that the typing steps use.
    EXPECT_EQ(m.LineDeceleration, 0.15);
  }
}

TEST(LineMotion, FastTypistNeverPushesTheNextCharacterLeftOfTheTypingPoint) {
  // Words completed while the line is still arriving, some of them very early.
  const int widths[] = {150, 40, 220, 95, 60, 300, 35};
  for (int every : {1, 2, 5}) {
    SCOPED_TRACE(every);
    TLineMotion m;
    StartLineMotion(m, 1280);
    double w = 0;
    size_t next = 0;
    bool settled = false;
    for (int tick = 1; !settled && tick < 2000; ++tick) {
      if (tick % every == 0 && next < std::size(widths)) {
        // The width joins w and is pushed before the step of the same tick, so that the step
        // already brakes towards the new resting place.
        w += widths[next++];
        PushLine(m, widths[next - 1]);
      }
      settled = ArrivalStep(m, w);
      ASSERT_GE(m.LineX + w, TypingPointX - 1e-9) << "tick " << tick;
    }
    EXPECT_TRUE(settled);
  }
}

TEST(LineMotion, EveryWordInTypingComesToRestExactlyAtTheTypingPoint) {
  TLineMotion m;
  StartLineMotion(m, 1024);
  while (!ArrivalStep(m, 0)) {
  }
  double w = 0;
  for (int b : {37, 112, 64, 1, 250}) {
    w += b;
    PushLine(m, b);
    // Pushed from rest, the speed is just what braking uses up over the word: for 37 it is √(0.3 ×
    // 37) = 3.33.
    EXPECT_NEAR(m.LineVelocity * m.LineVelocity, 2 * 0.15 * (b + 0.0), 1e-9);
    int ticks = 0;
    while (!TypingStep(m, w) && ticks < 10000) {
      ++ticks;
      EXPECT_GE(m.LineX + w, TypingPointX);
    }
    // Compared exactly, not nearly: the last step sets the line on its target, so rounding does
    // not add up from word to word.
    EXPECT_EQ(m.LineX, TypingPointX - w);
    EXPECT_EQ(m.LineVelocity, 0);
  }
}

// With the large picture set every distance doubles: the line then takes the same steps as
// on a 1080p screen, each twice as long, arriving, after every word and when it leaves.
TEST(LineMotion, ALargeScreensLineTakesTheStepsOfA1080pOne) {
  TLineMotion small, large;
  small.TypingPoint = TypingPointX;
  large.TypingPoint = 2 * TypingPointX;
  large.Scale = 2;
  StartLineMotion(small, 1920);
  StartLineMotion(large, 3840);
  // Doubling a double is exact, so the two lines can be compared without a tolerance. The result
  // is true once both have finished.
  auto same = [&](bool a, bool b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(large.LineX, 2 * small.LineX);
    EXPECT_EQ(large.LineVelocity, 2 * small.LineVelocity);
    return a && b;
  };
  int ticks = 0;
  while (!same(ArrivalStep(small, 0), ArrivalStep(large, 0)) && ++ticks < 1000) {
  }
  // The finishing step is not counted by the loop: 55 here are the 56 ticks of the arrival test.
  EXPECT_EQ(ticks, 55);
  double w = 0;
  for (int b : {37, 112, 1}) {
    w += b;
    PushLine(small, b);
    PushLine(large, 2 * b);
    for (ticks = 0; !same(TypingStep(small, w), TypingStep(large, 2 * w)) && ticks < 1000;) ++ticks;
  }
  for (ticks = 0;
       !same(LeavingStep(small, true, 900), LeavingStep(large, true, 1800)) && ticks < 1000;)
    ++ticks;
  EXPECT_LT(ticks, 1000);
}

TEST(LineMotion, PushAddsTheWordToTheBrakingDistance) {
  TLineMotion m;
  m.LineDeceleration = 0.15;
  m.LineVelocity = 3;
  // 3² / 0.3 = 30 pixels are still to go; the push makes it 80 by raising the square of the speed,
  // not by adding speeds.
  double before = m.LineVelocity * m.LineVelocity / (2 * 0.15);
  PushLine(m, 50);
  EXPECT_NEAR(m.LineVelocity * m.LineVelocity / (2 * 0.15), before + 50, 1e-9);
}

TEST(LineMotion, LeavingAcceleratesUntilTheWholeTextIsOut) {
  struct TCase {
    bool Picture;
    double Step;
  };
  for (TCase c : {TCase{true, 0.5}, TCase{false, 1.0}}) {
    TLineMotion m;
    m.LineX = 100;
    m.LineVelocity = 2;
    // The line moves by its old speed first (100 - 2 = 98) and only then gains speed, half as much
    // with a picture.
    EXPECT_FALSE(LeavingStep(m, c.Picture, 200));
    EXPECT_EQ(m.LineX, 98);
    EXPECT_EQ(m.LineVelocity, 2 + c.Step);
    m.LineX = -190;
    m.LineVelocity = 10;
    EXPECT_TRUE(LeavingStep(m, c.Picture, 200));  // exactly at -200
  }
}

TEST(LineMotion, FadesRunTheirCourse) {
  TLineMotion m;
  m.FadeLevel = 5;
  int ticks = 0;
  while (m.FadeLevel < 255) {
    ArrivalFade(m);
    ++ticks;
  }
  EXPECT_EQ(ticks, 25);
  ArrivalFade(m);
  EXPECT_EQ(m.FadeLevel, 255);

  ticks = 0;
  while (!FadeStep(m)) ++ticks;
  // The call that returns true is not counted in the loop, hence the + 1: 51 steps of 5 lead from
  // 255 to 0.
  EXPECT_EQ(ticks + 1, 51);
  EXPECT_TRUE(FadeStep(m));
  EXPECT_EQ(m.FadeLevel, 0);
}

// Steps an arriving line until it has settled; the number of steps.
int StepsToSettle(TLineMotion& m) {
  int steps = 0;
  while (!ArrivalStep(m, 0) && steps < 1000) ++steps;
  return steps;
}

// Carried to a doubled or halved scale mid-way, the line takes the steps it would have taken and
// is at every step where it would have been, measured from its rest at the new scale.
TEST(LineMotion, ACarriedLineGoesOnAsItWent) {
  for (int ticks : {0, 5, 20}) {
    for (double scale : {2.0, 0.5}) {
      SCOPED_TRACE(std::to_string(ticks) + " steps in, to scale " + std::to_string(scale));
      TLineMotion kept;
      StartLineMotion(kept, 1920);
      for (int t = 0; t < ticks; ++t) ArrivalStep(kept, 0);
      TLineMotion carried = kept;
      carried.TypingPoint = TypingPointX * scale;
      CarryLineMotion(carried, TypingPointX, carried.TypingPoint, scale, 8000, true);
      EXPECT_DOUBLE_EQ(carried.LineX - carried.TypingPoint, (kept.LineX - TypingPointX) * scale);
      EXPECT_EQ(StepsToSettle(carried), StepsToSettle(kept));
      EXPECT_DOUBLE_EQ(carried.LineX - carried.TypingPoint, (kept.LineX - TypingPointX) * scale);
      EXPECT_DOUBLE_EQ(carried.LineDeceleration, kept.LineDeceleration * scale);
    }
  }
}

// A line that would wait beyond a narrower window's right edge comes in from that edge and
// still comes to rest at the typing point; a leaving line is carried as it is.
TEST(LineMotion, ACarriedLineNeverWaitsBeyondTheRightEdge) {
  TLineMotion m;
  StartLineMotion(m, 3840);
  ArrivalStep(m, 0);
  CarryLineMotion(m, TypingPointX, TypingPointX, 1.0, 1024, true);
  EXPECT_EQ(m.LineX, 1024);
  StepsToSettle(m);
  EXPECT_NEAR(m.LineX, TypingPointX, 2);

  TLineMotion leaving;
  leaving.LineX = 2000;
  leaving.LineVelocity = 10;
  CarryLineMotion(leaving, TypingPointX, TypingPointX, 1.0, 1024, false);
  EXPECT_EQ(leaving.LineX, 2000);
}

}  // namespace
