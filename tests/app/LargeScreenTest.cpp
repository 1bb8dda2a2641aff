// A screen of 2560 x 1440 or more with a skin that has a large picture set: the typing point
// and the distances the screens keep are doubled, as the pictures are; everywhere else they
// stay as they were.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/FixtureTree.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkThree = 0x33;

TEST(LargeScreen, TypingPointAndGapsGrowWithTheLargeSet) {
  struct {
    int W, H;
    bool LargeSet;
    int Scale;
  } cases[] = {
      {3840, 2160, true, 2}, {2560, 1440, true, 2}, {2559, 1440, true, 1}, {3840, 2160, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) +
                 (c.LargeSet ? " with" : " without") + " a large set");
    TFixtureTree tree;
    TFixtureSkinLook look;
    look.GlyphWidth = 30;
    look.WithLargeSet = c.LargeSet;
    WriteDefaultTree(tree, look);
    tree.WriteCorpus("texts.txt", {"Мама мыла раму.", "Мама мыла раму."});
    tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nстандартная\r\nТест\r\n"));
    TProgram p(tree, {"1"}, c.W, c.H);
    p.Start();
    TfrmMain& f = *p.Form;
    ASSERT_EQ(f.ViewState(), vsReady);
    EXPECT_EQ(f.Skin().PictureScale, c.Scale);
    EXPECT_EQ(f.Layout().EnterRegion.Top, 5 * look.GlyphHeight + 50 * c.Scale);

    p.Key(VkThree);
    p.Key(VkEnter);
    ASSERT_EQ(f.ViewState(), vsCountdown);
    EXPECT_EQ(f.Layout().CountdownRegion.Top, 100 * c.Scale);
    p.Platform.Advance(3000);
    for (int t = 0; t < 20000 && f.ViewState() != vsTyping; t += 12) p.Platform.Advance(12);
    ASSERT_EQ(f.ViewState(), vsTyping);
    const int typingPoint = 300 * c.Scale;
    // The arriving line brakes to a stop within a pixel or two of it.
    EXPECT_NEAR(f.ExerciseScreen().LineMotion().LineX, typingPoint, 2);
    // The typed text starts at the typing point.
    p.Type("Мама");
    const int typedTop = f.Layout().TypedLineRegion.Top;
    EXPECT_EQ(p.Platform.Pixel(typingPoint + 2, typedTop + 2), kFixtureGreen);
    EXPECT_NE(p.Platform.Pixel(typingPoint - 3, typedTop + 2), kFixtureGreen);
    // A finished word moves the line on by its width, to rest at the typing point again.
    p.Type(" ");
    p.Platform.Advance(5000);
    EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, typingPoint - 5 * 30);
  }
}

}  // namespace
