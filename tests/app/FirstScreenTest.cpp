// The user list is drawn from the first part of the skin; the rest loads between its frames,
// or at once when another screen needs it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "skin/TypingPictures.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/HostilePictures.h"

namespace {

const T1251String kOneUser = Ru("1\r\n1\r\nстандартная\r\nАнна\r\n");

std::vector<uint32_t> Pixels(TBitmap& window) {
  std::vector<uint32_t> out;
  for (int y = 0; y < window.Height(); ++y)
    for (int x = 0; x < window.Width(); ++x) out.push_back(window.GetPixel(x, y));
  return out;
}

void WaitForWholeSkin(TProgram& p) {
  for (int ms = 0; ms < 100 && !p.Form->Skin().Whole(); ++ms) p.Platform.Advance(1);
}

TEST(FirstScreen, TheUserListComesBeforeTheRestOfTheSkinAndLooksTheSame) {
  TFixtureTree tree;
  TFixtureSkinLook look;
  look.WithBackground = true;
  WriteDefaultTree(tree, look);
  tree.WriteBytes("data/config.dat", kOneUser);
  TProgram p(tree);
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsUserList);
  const TSkin& skin = p.Form->Skin();
  EXPECT_FALSE(skin.Whole());
  EXPECT_FALSE(skin.Glyphs[1].Image.Empty());
  EXPECT_FALSE(skin.EnterFrames[1].Image.Empty());
  EXPECT_EQ(skin.KeyboardWidth, 0);  // the keys not yet measured
  const std::vector<uint32_t> first = Pixels(p.Platform.Window());

  WaitForWholeSkin(p);
  ASSERT_TRUE(skin.Whole());
  EXPECT_GT(skin.KeyboardWidth, 0);
  EXPECT_FALSE(skin.Glyphs[93].Image.Empty());
  EXPECT_FALSE(skin.EnterFrames[EnterFrameCount].Image.Empty());
  EXPECT_FALSE(skin.StopLineImage.Empty());
  TTypingPictures typing(skin);
  typing.Prepare(false);
  EXPECT_FALSE(typing.BlueBand().Empty());
  EXPECT_TRUE(p.Platform.Messages.empty());
  // The whole skin draws the same user list.
  p.Form->HostForTest().Invalidate({0, 0, p.Platform.ClientWidth(), p.Platform.ClientHeight()});
  p.Platform.PaintPending();
  EXPECT_TRUE(Pixels(p.Platform.Window()) == first);
}

TEST(FirstScreen, AnotherScreenLoadsTheRestAtOnce) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kOneUser);
  TProgram p(tree);
  p.Start();
  ASSERT_FALSE(p.Form->Skin().Whole());
  p.Key(vk::Return);  // the first user
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  EXPECT_TRUE(p.Form->Skin().Whole());
  EXPECT_GT(p.Form->Skin().KeyboardWidth, 0);
}

// The last user's skin is another one whose fault lies in the part loaded later: it is
// refused then, with the same message, and the standard skin takes its place on the screen.
TEST(FirstScreen, ASkinFaultyInItsRestIsRefusedOnceFound) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteSkin("другая");
  tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nдругая\r\nАнна\r\n"));
  const std::string broken = tree.ExeDir() + "шкурки/другая/normal/font/red/7.png";
  hostile::WriteHugePng(broken, 8000, 8000);
  TProgram p(tree);
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_EQ(p.Form->Options().SkinName, "другая");
  EXPECT_TRUE(p.Platform.Messages.empty());
  const int paints = p.Platform.PaintCount();

  WaitForWholeSkin(p);
  EXPECT_TRUE(p.Form->Skin().Whole());
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  const std::string& text = p.Platform.Messages[0].Text;
  EXPECT_NE(text.find("«другая»"), std::string::npos) << text;
  EXPECT_NE(text.find(broken), std::string::npos) << text;
  EXPECT_EQ(p.Form->Options().SkinName, "стандартная");
  EXPECT_FALSE(p.Form->Skin().Glyphs[99].Image.Empty());
  EXPECT_GT(p.Platform.PaintCount(), paints);
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
}

}  // namespace
