// The whole program in the installed layout: what it ships is only read, each person's files
// go to their own data folder, and their own skins and corpora stand beside the shipped ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/Launcher.h"
#include "skin/SkinLoader.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder under root with its size and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    out[e.path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                             "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                             std::to_string(st.st_mode);
  }
  return out;
}

// What an install ships, made from a fixture tree: skins beside txt/, no data/ folder.
struct TInstalled {
  TFixtureTree Shipped;
  TFixtureTree Home;
  TRunFolders Folders;

  TInstalled() {
    WriteDefaultTree(Shipped);
    fs::rename(Shipped.Root() / "data/txt", Shipped.Root() / "txt");
    fs::remove_all(Shipped.Root() / "data");
    Folders = InstalledFolders(Shipped.ExeDir(), Own().string());
  }
  fs::path Own() const { return Home.Root() / ".local/share/vesko"; }
};

TEST(InstalledLayout, APersonsFilesGoToTheirOwnFolderAndTheShippedOnesStayAsTheyWere) {
  TInstalled run;
  const auto before = Snapshot(run.Shipped.Root());
  TProgram p(run.Folders);
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsUserList);
  p.Key(vk::Return);  // create
  p.Type("Анна");
  p.Key(vk::Return);
  p.Key(vk::Return);  // open
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  p.Key(vk::Escape);  // back to the list: the user's files are written
  p.Key(vk::Escape);  // close
  ASSERT_TRUE(p.Platform.Closed);
  EXPECT_TRUE(p.Platform.Messages.empty()) << p.Platform.Messages[0].Text;

  struct stat st {};
  ASSERT_EQ(::stat(run.Own().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(Cp1251ToUtf8(As1251(run.Home.ReadBytes(".local/share/vesko/config.dat"))),
            "1\r\n1\r\nстандартная\r\nАнна\r\n");
  for (const char* file : {"stat1.dat", "opt1.ini", "keys1.dat"})
    EXPECT_TRUE(fs::exists(run.Own() / file)) << file;
  EXPECT_EQ(Snapshot(run.Shipped.Root()), before);
}

// A person's own skin of a shipped name wins, their other skins are listed with the shipped
// ones (each name once), and a corpus of their own replaces the shipped one of that name only.
TEST(InstalledLayout, OwnSkinsAndCorporaStandBesideTheShippedOnes) {
  TInstalled run;
  run.Shipped.WriteSkin("светлая");
  // The person's data folder is the root of a fixture tree, whose skins land in its шкурки/.
  run.Folders = InstalledFolders(run.Shipped.ExeDir(), run.Home.ExeDir());
  TFixtureSkinLook own;
  own.WithBackground = true;
  own.BackgroundColour = 0xFF123456u;
  run.Home.WriteSkin("стандартная", own);
  run.Home.WriteSkin("моя");
  run.Home.WriteBytes("txt/texts.txt", Utf8ToCp1251("Своя фраза.\r\nЕще одна.\r\n"));
  run.Home.WriteBytes("config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));

  TProgram p(run.Folders, {"1"});
  p.Start();
  TfrmMain& f = *p.Form;
  ASSERT_EQ(f.ViewState(), vsReady);
  const std::string ownFolder = run.Home.ExeDir() + "шкурки/стандартная/";
  EXPECT_EQ(f.HostForTest().SkinFolderPath(std::string(StandardSkinFolder)).rfind(ownFolder, 0), 0u)
      << f.HostForTest().SkinFolderPath(std::string(StandardSkinFolder));
  EXPECT_EQ(f.Options().BackImage, ownFolder + "normal/back.png");
  EXPECT_EQ(p.Platform.Pixel(0, 0), own.BackgroundColour);

  ASSERT_EQ(f.Corpora().Texts.size(), 2u);
  EXPECT_EQ(Cp1251ToUtf8(f.Corpora().Texts[0]), "Своя фраза.");
  ASSERT_EQ(f.Corpora().Words.size(), 4u);
  EXPECT_EQ(Cp1251ToUtf8(f.Corpora().Words[0]), "дом");

  p.Key(vk::F1 + 2);  // F3: the settings
  ASSERT_EQ(f.ViewState(), vsSettings);
  EXPECT_EQ(f.SettingsScreen().Settings.SkinList,
            (std::vector<std::string>{"моя", "светлая", "стандартная"}));
}

// F10's launcher from an installed copy starts the program where it is installed, with the
// user's number, and shows the icon the install put into the desktop's theme.
TEST(InstalledLayout, ALauncherStartsTheInstalledProgramWithTheAppsIcon) {
  TInstalled run;
  run.Home.WriteBytes(".local/share/vesko/config.dat",
                      Utf8ToCp1251("2\r\n2\r\nстандартная\r\nАнна\r\nБорис\r\n"));
  TProgram p(run.Folders, {"2"});
  p.Platform.DesktopPath = (run.Home.Root() / "Desktop").string();
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  p.Key(vk::F1 + 9);  // F10
  const std::string launcher = run.Home.ReadBytes("Desktop/Борис - Vesko.desktop");
  EXPECT_NE(launcher.find("\nExec=" + QuoteExecArgument(ExecutablePath()) + " 2\n"),
            std::string::npos)
      << launcher;
  EXPECT_NE(launcher.find("\nIcon=io.github.vesko.Vesko\n"), std::string::npos) << launcher;
}

}  // namespace
