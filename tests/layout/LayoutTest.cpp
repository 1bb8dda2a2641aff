/*
 * Checks the rectangles that ComputeLayout works out for a screen state from the client size and
 * the measured pictures. A call refreshes the client area and the regions of the given state and
 * leaves other regions in the TLayout as they were, so a layout can be reused from state to state.
 * Expected values are written out in pixels, with odd sizes chosen to show how halves are rounded:
 * some places round to even, others cut off.
 */
#include <gtest/gtest.h>

#include "layout/Layout.h"

namespace {

// Heights that differ from one another show which picture a distance comes from. The odd widths
// 101 and 601 give half pixels when centred in an even client width.
TLayoutInputs Inputs(int cw, int ch) {
  TLayoutInputs in;
  in.ClientWidth = cw;
  in.ClientHeight = ch;
  in.BlueGlyphHeight = 40;
  in.RedGlyphHeight = 30;
  in.GreenGlyphHeight = 20;
  in.EnterWidth = 101;
  in.EnterHeight = 50;
  in.KeyboardWidth = 601;
  in.KeyboardHeight = 201;
  in.BlueLineHeight = 99;
  in.GreenLineHeight = 60;
  in.HelpTextHeight = 17;
  in.HelpTextHeight2 = 19;
  in.UserCount = 3;
  return in;
}

TEST(Layout, UserListIsCentred) {
  TLayout l;
  ComputeLayout(l, vsUserList, Inputs(1024, 768));
  // (768 - 160) / 2 = 304: the content of 160 pixels is centred, but the region itself runs on to
  // the bottom edge.
  EXPECT_EQ(l.UserListRegion, (TRect{0, 304, 1024, 768}));
  EXPECT_EQ(l.ClientRegion, (TRect{0, 0, 1024, 768}));
}

TEST(Layout, StatGraphIsNinetyPercentInWholeHundreds) {
  // 90 % of these widths is 900, 922.5 and 999.9, and all are cut down to 900. At 1112 it is
  // 1000.8, which first reaches 1000.
  for (int cw : {1000, 1025, 1111}) {
    TLayout l;
    ComputeLayout(l, vsStatistics, Inputs(cw, 768));
    EXPECT_EQ(l.StatGraphRegion.Width(), 900) << cw;
    EXPECT_EQ(l.StatGraphRegion.Top, 40 + 30 + 20 + 40);
    EXPECT_EQ(l.StatGraphRegion.Bottom, 768 - 40 - 20 - 70);
  }
  TLayout l;
  ComputeLayout(l, vsStatistics, Inputs(1025, 768));
  EXPECT_EQ(l.StatGraphRegion.Left, 62);    // 62.5 to even
  EXPECT_EQ(l.StatGraphRegion.Right, 962);  // 962.5 to even
  ComputeLayout(l, vsStatistics, Inputs(1112, 768));
  EXPECT_EQ(l.StatGraphRegion.Width(), 1000);
}

TEST(Layout, TypingScreenBands) {
  struct {
    // The text line starts at 30 % of the height and the typed line at half of it, rounded: for
    // 1025, 307.5 becomes 308 and 512.5 becomes 512.
    int Ch, TextTop, TypedTop;
  } cases[] = {{768, 230, 384}, {1025, 308, 512}, {1080, 324, 540}};
  for (auto c : cases) {
    for (TViewState s : {vsTextArriving, vsTyping, vsTextLeaving}) {
      TLayout l;
      ComputeLayout(l, s, Inputs(1024, c.Ch));
      EXPECT_EQ(l.TextLineRegion, (TRect{0, c.TextTop, 1024, c.TextTop + 99})) << c.Ch;
      EXPECT_EQ(l.TypedLineRegion, (TRect{0, c.TypedTop, 1024, c.TypedTop + 60})) << c.Ch;
      EXPECT_EQ(l.ErrorsLineRegion, (TRect{0, 0, 1024, 40}));
      EXPECT_EQ(l.SpeedLineRegion, (TRect{0, 40, 1024, 80}));
      // 29 is HelpTextHeight2 plus a margin of 10, not the smaller HelpTextHeight.
      EXPECT_EQ(l.HelpLineRegion, (TRect{0, c.Ch - 29, 1024, c.Ch}));
    }
  }
}

TEST(Layout, KeyboardSitsBetweenTypedAndHelpLines) {
  TLayout l;
  ComputeLayout(l, vsTyping, Inputs(1024, 768));
  // b = 444, t = 739: (739 - 444 - 201) div 2 = 47, (739 - 444 + 201) div 2 = 248.
  EXPECT_EQ(l.KeyboardRegion, (TRect{211, 491, 812, 692}));
  // A keyboard taller than the gap: negative halves truncate toward zero.
  TLayoutInputs in = Inputs(500, 768);
  in.KeyboardHeight = 400;
  ComputeLayout(l, vsTyping, in);
  // 739 - 444 - 400 = -105 gives -52, where rounding down would give -53; likewise (500 - 601) / 2
  // gives -50.
  EXPECT_EQ(l.KeyboardRegion, (TRect{-50, 444 - 52, 550, 444 + 347}));
}

TEST(Layout, EnterModeAndResultRegions) {
  TLayout l;
  TLayoutInputs in = Inputs(1024, 768);
  ComputeLayout(l, vsNewUser, in);
  // The top is half the height plus 40 for the blue glyph and a gap of 30: 384 + 70 = 454.
  // Sideways, (1024 - 101) / 2 = 461.5 is cut to 461.
  EXPECT_EQ(l.EnterRegion, (TRect{461, 454, 562, 504}));
  ComputeLayout(l, vsReady, in);
  EXPECT_EQ(l.EnterRegion, (TRect{461, 250, 562, 300}));
  EXPECT_EQ(l.ModeRegion, (TRect{0, 768 - 17 - 40 - 10, 1024, 768 - 17 - 10}));
  ComputeLayout(l, vsFadeOut, in);
  // The two results meet at half the height: the speed line ends there with the green height of
  // 20, and the errors line begins there with the red height of 30.
  EXPECT_EQ(l.SpeedLineRegion, (TRect{0, 364, 1024, 384}));
  EXPECT_EQ(l.ErrorsLineRegion, (TRect{0, 384, 1024, 414}));
  TLayout r;
  ComputeLayout(r, vsRecordResult, in);
  EXPECT_EQ(r.SpeedLineRegion, l.SpeedLineRegion);
  EXPECT_EQ(r.EnterRegion, (TRect{461, 454, 562, 504}));
  ComputeLayout(l, vsSettings, in);
  EXPECT_EQ(l.SettingsRegion, (TRect{0, (768 + 50 - 200) / 2, 1024, 768}));
  ComputeLayout(l, vsCountdown, in);
  EXPECT_EQ(l.CountdownRegion, (TRect{0, 100, 1024, 140}));
}

TEST(Layout, OtherScreensKeepTheirRegions) {
  TLayout l;
  ComputeLayout(l, vsTyping, Inputs(1024, 768));
  TRect typed = l.TypedLineRegion;
  // Both the state and the client size change, yet the typed line keeps its old place. After a
  // resize, a state's regions are therefore current only once it has been computed again.
  ComputeLayout(l, vsUserList, Inputs(1920, 1080));
  EXPECT_EQ(l.TypedLineRegion, typed);
  EXPECT_EQ(l.ClientRegion, (TRect{0, 0, 1920, 1080}));
}

}  // namespace

// With the large picture set every distance the layout adds of its own is doubled; what
// comes from the pictures and the screen's size stays as given.
TEST(Layout, LargeSetDoublesTheFixedDistances) {
  struct {
    TViewState State;
    // A pointer to member lets each row name the one region it checks.
    TRect TLayout::*Region;
    TRect AtScale1, AtScale2;
  } cases[] = {
      {vsNewUser, &TLayout::EnterRegion, {1869, 1150, 1970, 1200}, {1869, 1180, 1970, 1230}},
      {vsReady, &TLayout::EnterRegion, {1869, 250, 1970, 300}, {1869, 300, 1970, 350}},
      {vsReady, &TLayout::ModeRegion, {0, 2093, 3840, 2133}, {0, 2083, 3840, 2123}},
      {vsStatistics, &TLayout::StatGraphRegion, {220, 130, 3620, 2030}, {220, 170, 3620, 1960}},
      {vsSettings, &TLayout::SettingsRegion, {0, 1005, 3840, 2160}, {0, 1030, 3840, 2160}},
      {vsCountdown, &TLayout::CountdownRegion, {0, 100, 3840, 140}, {0, 200, 3840, 240}},
      {vsTyping, &TLayout::HelpLineRegion, {0, 2131, 3840, 2160}, {0, 2121, 3840, 2160}},
      {vsTyping, &TLayout::TextLineRegion, {0, 648, 3840, 747}, {0, 648, 3840, 747}},
  };
  for (const auto& c : cases) {
    for (int scale : {1, 2}) {
      // The picture sizes are the same at both scales, so a difference comes from the fixed
      // distances alone. The settings top goes from (2160 + 50 - 200) / 2 = 1005 to (2160 + 100 -
      // 200) / 2 = 1030, while the text line, a share of the height, stays at 648.
      TLayoutInputs in = Inputs(3840, 2160);
      in.PictureScale = scale;
      TLayout l;
      ComputeLayout(l, c.State, in);
      EXPECT_EQ(l.*c.Region, scale == 1 ? c.AtScale1 : c.AtScale2)
          << "state " << int(c.State) << " scale " << scale;
    }
  }
}
