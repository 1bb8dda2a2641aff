// Where the hands go: shown before a new learner's first lesson and never again on its own, shown
// again with F4 from the ready screen; drawn from the skin at every size.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "skin/KeyboardPictures.h"
#include "tests/support/FixtureTree.h"

namespace fs = std::filesystem;

namespace {

// A user named in config.dat, with no files yet: new, and so in lessons.
struct TNewUser {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;

  explicit TNewUser(const std::string& options = "") {
    WriteDefaultTree(Tree);
    Tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    if (!options.empty()) Tree.WriteBytes("data/opt1.ini", options);
    Restart();
  }
  void Restart() {
    P.reset();
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  TfrmMain& F() { return *P->Form; }
  // The save that follows a change of the user's options.
  void Saved() { P->Platform.Advance(5); }
  // Esc on the countdown: back to the ready screen.
  void LeaveCountdown() {
    ASSERT_EQ(F().ViewState(), vsCountdown);
    P->Key(vk::Escape);
    ASSERT_EQ(F().ViewState(), vsReady);
  }
};

TEST(HandsScreen, ComesBeforeTheFirstLessonOnceAndF4ShowsItAgain) {
  TNewUser u;
  ASSERT_EQ(u.F().ViewState(), vsReady);
  ASSERT_EQ(u.F().Mode(), emLessons);
  u.P->Key(vk::Return);
  ASSERT_EQ(u.F().ViewState(), vsHands);
  EXPECT_TRUE(u.F().HandsScreen().LeadsToLesson());
  EXPECT_TRUE(u.F().HandsScreen().Keyboard().RestingHeld(true));
  EXPECT_FALSE(u.F().Options().HandsShown);  // not yet: the learner may close the window here

  u.P->Key(vk::Return);
  EXPECT_EQ(u.F().ViewState(), vsCountdown);
  EXPECT_TRUE(u.F().Options().HandsShown);
  EXPECT_FALSE(u.F().HandsScreen().Keyboard().RestingHeld(true));  // freed with the screen
  u.Saved();
  EXPECT_NE(u.Tree.ReadBytes("data/opt1.ini").find("\r\nHandsShown=1\r\n"), std::string::npos);
  u.LeaveCountdown();

  // The second lesson, in this run and in the next, goes straight to the countdown.
  u.P->Key(vk::Return);
  u.LeaveCountdown();
  u.Restart();
  EXPECT_TRUE(u.F().Options().HandsShown);
  u.P->Key(vk::Return);
  u.LeaveCountdown();

  // F4 shows it again and Enter, or Esc, returns to the ready screen.
  for (TVirtualKey leave : {vk::Return, vk::Escape}) {
    u.P->Key(vk::F4);
    ASSERT_EQ(u.F().ViewState(), vsHands);
    EXPECT_FALSE(u.F().HandsScreen().LeadsToLesson());
    u.P->Key(leave);
    EXPECT_EQ(u.F().ViewState(), vsReady);
  }
}

// Esc before the first lesson goes on to it as Enter does: the screen only shows, it asks
// nothing.
TEST(HandsScreen, EscLeadsOnToTheFirstLessonToo) {
  TNewUser u;
  u.P->Key(vk::Return);
  ASSERT_EQ(u.F().ViewState(), vsHands);
  u.P->Key(vk::Escape);
  EXPECT_EQ(u.F().ViewState(), vsCountdown);
  EXPECT_TRUE(u.F().Options().HandsShown);
}

// Which learners Enter takes to the hands' screen, and what F4 does for each. The modes other
// than lessons never show it on their own, and their options file never mentions it.
TEST(HandsScreen, OnlyTheLessonsOfALearnerWhoHasNotSeenItShowItOnEnter) {
  struct {
    const char* Key;  // the mode's key on the ready screen
    const char* Options;
    uint8_t AfterEnter;
  } cases[] = {
      {"4", "", vsHands},     {"4", "[OPTIONS]\r\nHandsShown=1\r\n", vsCountdown},
      {"3", "", vsCountdown}, {"1", "", vsCountdown},
      {"2", "", vsCountdown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("mode key ") + c.Key + ", options \"" + c.Options + "\"");
    TNewUser u(c.Options);
    u.P->Type(c.Key);
    u.P->Key(vk::Return);
    EXPECT_EQ(u.F().ViewState(), c.AfterEnter);
    if (u.F().ViewState() == vsHands) continue;
    u.LeaveCountdown();
    u.Saved();
    const bool listed = std::string(c.Options).find("HandsShown") != std::string::npos;
    EXPECT_EQ(u.Tree.ReadBytes("data/opt1.ini").find("HandsShown") != std::string::npos, listed);
  }
}

// F4 in a mode other than lessons shows the screen and returns; the learner has seen it then,
// and the lessons begin without it.
TEST(HandsScreen, SeenThroughF4ItDoesNotComeBeforeTheLessons) {
  TNewUser u;
  u.P->Type("3");
  u.P->Key(vk::F4);
  ASSERT_EQ(u.F().ViewState(), vsHands);
  EXPECT_FALSE(u.F().HandsScreen().LeadsToLesson());
  EXPECT_TRUE(u.F().Options().HandsShown);
  u.P->Key(vk::Return);
  ASSERT_EQ(u.F().ViewState(), vsReady);
  u.P->Type("4");
  u.P->Key(vk::Return);
  EXPECT_EQ(u.F().ViewState(), vsCountdown);
}

// The shipped skins, at the sizes of their three picture sets: the keyboard is drawn where the
// typing screen draws it, tinted, with the home keys framed; a new size composes it again.
TEST(HandsScreen, DrawsTheTintedKeyboardWithBothShippedSkinsAtEverySize) {
  struct TSize {
    int W, H, Scale;
  };
  const TSize sizes[] = {{1024, 768, 1}, {1920, 1080, 1}, {3840, 2160, 2}};
  for (const char* skin : {"стандартная", "светлая"}) {
    TFixtureTree tree;
    tree.WriteCorpus("texts.txt", {"Мама мыла раму."});
    tree.WriteCorpus("words.txt", {"дом", "кот", "лес", "сад"});
    tree.WriteCorpus("syllables.txt", {"ма", "ро", "ка", "ол", "ан", "ту"});
    fs::create_symlink(fs::path(VESKO_TREE) / "шкурки", tree.Root() / "шкурки");
    fs::copy_file(fs::path(VESKO_TREE) / "data" / "logo.png", tree.Root() / "data" / "logo.png");
    tree.WriteBytes("data/config.dat", "1\r\n1\r\n" + Utf8ToCp1251(skin) + "\r\n" + Ru("Анна\r\n"));
    tree.WriteBytes("data/opt1.ini", "[OPTIONS]\r\nSkinName=" + Utf8ToCp1251(skin) + "\r\n");
    TProgram p(tree, {"1"}, sizes[0].W, sizes[0].H);
    p.Start();
    TfrmMain& f = *p.Form;
    ASSERT_EQ(f.ViewState(), vsReady);
    p.Key(vk::F4);
    ASSERT_EQ(f.ViewState(), vsHands);
    for (const TSize& size : sizes) {
      SCOPED_TRACE(std::string(skin) + " " + std::to_string(size.W) + "x" + std::to_string(size.H));
      if (p.Platform.ClientWidth() != size.W) {
        p.Platform.SetClientSize(size.W, size.H);
        p.Platform.Advance(5);
      }
      ASSERT_EQ(f.ViewState(), vsHands);
      EXPECT_EQ(f.Skin().PictureScale, size.Scale);
      ASSERT_TRUE(f.HandsScreen().Keyboard().RestingHeld(true));
      const TKeyboardLayout& keys = f.Skin().KeyboardLayout;
      ASSERT_GT(keys.Width, 0);
      // The keyboard is the tinted one the typing screen shows, in the same place: the names'
      // lines cross a few of its keys, nothing else covers it.
      const TBitmap& board = f.HandsScreen().Keyboard().Resting(true);
      int same = 0;
      for (int y = 0; y < keys.Height; ++y)
        for (int x = 0; x < keys.Width; ++x)
          same +=
              p.Platform.Pixel(keys.Region.Left + x, keys.Region.Top + y) == board.GetPixel(x, y);
      EXPECT_GT(same, keys.Width * keys.Height * 9 / 10);
      TKeyboardPictures plain;
      plain.Reset(keys);
      plain.ComposeResting(false);
      for (char c : Ru("пэячм")) {
        const TKeyRect& r = keys.Rects[static_cast<size_t>(KeyTablePosition(c))];
        const int x = r.X + r.Width / 4, y = r.Y + r.Height / 4;
        EXPECT_EQ(p.Platform.Pixel(keys.Region.Left + x, keys.Region.Top + y), board.GetPixel(x, y))
            << Cp1251ToUtf8(T1251String(1, c));
        EXPECT_NE(board.GetPixel(x, y), plain.Resting(false).GetPixel(x, y))
            << Cp1251ToUtf8(T1251String(1, c));
      }
      // The home keys are framed in the help text's colour.
      const TColor mark = f.Skin().SkinOptions.HelpTextColor;
      for (char c : Ru("фываолдж")) {
        const TKeyRect& r = keys.Rects[static_cast<size_t>(KeyTablePosition(c))];
        const int s = size.Scale;
        EXPECT_EQ(
            p.Platform.Pixel(keys.Region.Left + r.X + 3 * s, keys.Region.Top + r.Y + r.Height / 2) |
                0xFF000000u,
            mark | 0xFF000000u)
            << Cp1251ToUtf8(T1251String(1, c));
      }
      EXPECT_EQ(DiffersFromFullRepaint(p), 0);
    }
  }
}

}  // namespace
