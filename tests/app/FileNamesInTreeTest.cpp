// Folder and file names that Windows-1251 cannot hold, from the disk to opt<N>.ini and
// config.dat and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"

namespace {

namespace fs = std::filesystem;

constexpr TColor kPicture = 0xFF336699u;
constexpr TVirtualKey kF3 = vk::F1 + 2;
const T1251String kOneUser = Ru("1\r\n1\r\nстандартная\r\nАнна\r\n");

bool HasLine(const std::string& text, const std::string& line) {
  return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(FileNamesInTree, AProgramFolderOutsideWindows1251KeepsTheSkinsPicture) {
  TFixtureTree tree("Ελένη 漢字/vesko");
  TFixtureSkinLook look;
  look.WithBackground = true;
  look.BackgroundColour = kPicture;
  WriteDefaultTree(tree, look);
  tree.WriteBytes("data/config.dat", kOneUser);
  const std::string picture = tree.ExeDir() + "шкурки/стандартная/normal/back.png";
  // The first run takes the skin's picture, the second reads it back from opt1.ini.
  for (int run = 1; run <= 2; ++run) {
    TProgram p(tree, {"1"});
    p.Start();
    ASSERT_EQ(p.Form->ViewState(), vsReady);
    EXPECT_TRUE(p.Form->Options().Background) << run;
    EXPECT_EQ(p.Form->Options().BackImage, picture) << run;
    EXPECT_EQ(p.Platform.Pixel(0, 0), kPicture) << run;
    p.Form->FormClose();
    const std::string saved = tree.ReadBytes("data/opt1.ini");
    EXPECT_TRUE(HasLine(saved, "Background=1")) << run;
    EXPECT_TRUE(HasLine(saved, "BackImage=" + picture)) << run;
  }
}

// A message names the file as the file system does, not as Windows-1251 would spell it.
TEST(FileNamesInTree, AMessageNamesTheFileUnderAnyFolderName) {
  TFixtureTree tree("Ελένη 漢字/vesko");
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kOneUser);
  tree.WriteBytes("data/stat1.dat", std::string(200, '\xFF'));  // a negative count
  TProgram p(tree, {"1"});
  p.Start();
  ASSERT_FALSE(p.Platform.Messages.empty());
  const std::string& text = p.Platform.Messages[0].Text;
  EXPECT_NE(text.find(tree.ExeDir() + "data/stat1.dat"), std::string::npos) << text;
  EXPECT_NE(text.find("повреждён"), std::string::npos) << text;
}

TEST(FileNamesInTree, APickedPictureKeepsItsName) {
  struct Case {
    const char* File;
    bool InWindows1251;
  } cases[] = {{"фоны/été 日本.png", false}, {"фоны/синий фон.png", true}};
  for (const Case& c : cases) {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    TFixtureSkinLook other;
    other.WithBackground = true;
    other.BackgroundColour = kPicture;
    tree.WriteSkin("другая", other);
    tree.WriteBytes("data/config.dat", kOneUser);
    const fs::path chosen = tree.Root() / c.File;
    fs::create_directories(chosen.parent_path());
    fs::copy_file(tree.Root() / "шкурки/другая/normal/back.png", chosen);
    {
      TProgram p(tree, {"1"});
      p.Start();
      p.Key(kF3);
      p.Platform.PictureAnswers.push_back(chosen.string());
      // "Фон: цвет", Left: the standard skin has no picture, so the dialog asks; then Apply.
      for (TVirtualKey k : {vk::Down, vk::Down, vk::Down, vk::Left, vk::Down, vk::Return}) p.Key(k);
      ASSERT_EQ(p.Form->Options().BackImage, chosen.string()) << c.File;
      p.Form->FormClose();
    }
    const std::string stored = c.InWindows1251 ? RuBytes(chosen.string()) : chosen.string();
    EXPECT_TRUE(HasLine(tree.ReadBytes("data/opt1.ini"), "BackImage=" + stored)) << c.File;
    TProgram again(tree, {"1"});
    again.Start();
    EXPECT_TRUE(again.Form->Options().Background) << c.File;
    EXPECT_EQ(again.Form->Options().BackImage, chosen.string()) << c.File;
    EXPECT_EQ(again.Platform.Pixel(0, 0), kPicture) << c.File;
  }
}

TEST(FileNamesInTree, ASkinNamedOutsideWindows1251StaysChosen) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TFixtureSkinLook greek;
  greek.GlyphWidth = 10;  // tells its pictures from the standard skin's
  tree.WriteSkin("Ελένη", greek);
  tree.WriteBytes("data/config.dat", kOneUser);
  {
    TProgram p(tree, {"1"});
    p.Start();
    p.Key(kF3);
    ASSERT_EQ(p.Form->SettingsScreen().Settings.SkinList,
              (std::vector<std::string>{"Ελένη", "стандартная"}));
    for (TVirtualKey k : {vk::Down, vk::Down, vk::Left, vk::Down, vk::Down, vk::Return}) p.Key(k);
    EXPECT_EQ(p.Form->Options().SkinName, "Ελένη");
    EXPECT_EQ(p.Form->Skin().Glyphs[1].Width, 10);
    p.Form->FormClose();
  }
  EXPECT_TRUE(HasLine(tree.ReadBytes("data/opt1.ini"), "SkinName=Ελένη"));
  {
    TProgram p(tree, {"1"});
    p.Start();
    EXPECT_EQ(p.Form->Options().SkinName, "Ελένη");
    EXPECT_EQ(p.Form->Skin().Glyphs[1].Width, 10);
  }
  // The skin of the user list, in config.dat, comes back the same way.
  const std::string list = "1\r\n0\r\nΕλένη\r\n" + RuBytes("Анна") + "\r\n";
  tree.WriteBytes("data/config.dat", list);
  {
    TProgram p(tree);
    p.Start();
    ASSERT_EQ(p.Form->ViewState(), vsUserList);
    EXPECT_EQ(p.Form->Skin().Glyphs[1].Width, 10);
    p.Form->FormClose();
  }
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), list);
}

// A name without glyph pictures for its letters is still shown, written in a font in the
// colour of the glyphs.
TEST(FileNamesInTree, ASkinNameWithoutGlyphsIsShownInTheSettings) {
  for (const char* name : {"Ελένη", "dark"}) {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    tree.WriteSkin(name);
    tree.WriteBytes("data/config.dat", kOneUser);
    tree.WriteBytes("data/opt1.ini",
                    std::string("[OPTIONS]\r\nSkinName=") + name + "\r\nBackground=0\r\n");
    TProgram p(tree, {"1"});
    p.Start();
    p.Key(kF3);
    ASSERT_EQ(p.Form->SettingsScreen().Settings.PendingSkinName, name);
    // "Шкурка: " ends at the centre; the name follows on the third row.
    const int centre = p.Form->ClientWidth() / 2, h = p.Form->Skin().BlueGlyphHeight();
    const int top = p.Form->Layout().SettingsRegion.Top + 2 * h;
    int ink = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = centre; x < centre + 100; ++x) ink += (p.Platform.Pixel(x, y) & 0xFF) > 0x80;
    EXPECT_GT(ink, 10) << name;
  }
}

}  // namespace
