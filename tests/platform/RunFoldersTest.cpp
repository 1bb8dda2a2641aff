// Which layout a run has and where each of its folders is.
#include "platform/RunFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/FixtureTree.h"

namespace fs = std::filesystem;

namespace {

std::function<std::string(const char*)> Env(std::map<std::string, std::string> values) {
  return [values](const char* name) {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  };
}

int Mode(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

// The run tree's paths are the ones it has always had, to the byte.
TEST(RunFolders, ThePortableLayoutKeepsEverythingBesideTheProgram) {
  for (std::string dir : {"/opt/vesko/", "/opt/vesko"}) {
    TRunFolders f = PortableFolders(dir);
    EXPECT_FALSE(f.Installed);
    EXPECT_EQ(f.Data, "/opt/vesko/data/");
    EXPECT_EQ(f.Skins, std::vector<std::string>{"/opt/vesko/шкурки/"});
    EXPECT_EQ(f.Corpora, std::vector<std::string>{"/opt/vesko/data/txt/"});
    EXPECT_EQ(f.Help, "/opt/vesko/help/");
    EXPECT_EQ(f.Logo, "/opt/vesko/data/logo.png");
    EXPECT_EQ(f.LauncherIcon, "/opt/vesko/help/icon.svg");
  }
}

// Only the marker an install lays down makes a run an installed one; a writable folder or a
// share/vesko without it does not. The shipped folder is found from the program, so a copy
// unpacked under another root finds its own.
TEST(RunFolders, TheInstallsMarkerDecidesTheLayout) {
  TFixtureTree tree;
  const fs::path root = tree.Root();
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/vesko");
  fs::create_directories(root / "other/bin");
  const std::string bin = (root / "usr/bin").string() + "/";
  const auto env = Env({{"HOME", "/home/анна"}});

  EXPECT_FALSE(DecideRunFolders(bin, "../share/vesko", env).Installed);
  std::ofstream(root / "usr/share/vesko" / kInstalledMarker) << "";
  TRunFolders f = DecideRunFolders(bin, "../share/vesko", env);
  ASSERT_TRUE(f.Installed);
  const std::string share = (root / "usr/share/vesko").string() + "/";
  EXPECT_EQ(f.Data, "/home/анна/.local/share/vesko/");
  EXPECT_EQ(f.Skins,
            (std::vector<std::string>{"/home/анна/.local/share/vesko/шкурки/", share + "шкурки/"}));
  EXPECT_EQ(f.Corpora,
            (std::vector<std::string>{"/home/анна/.local/share/vesko/txt/", share + "txt/"}));
  EXPECT_EQ(f.Help, share + "help/");
  EXPECT_EQ(f.Logo, share + "logo.png");
  EXPECT_EQ(f.LauncherIcon, kAppId);

  // A program elsewhere, or one built without the way to an install, stays portable.
  const std::string other = (root / "other/bin").string() + "/";
  EXPECT_EQ(DecideRunFolders(other, "../share/vesko", env).Data, other + "data/");
  EXPECT_FALSE(DecideRunFolders(bin, "", env).Installed);
}

TEST(RunFolders, ThePersonalDataFolderFollowsTheBaseDirectoryRules) {
  struct {
    std::map<std::string, std::string> Env;
    const char* Folder;
  } cases[] = {
      {{{"HOME", "/home/a"}}, "/home/a/.local/share/vesko/"},
      {{{"HOME", "/home/a/"}}, "/home/a/.local/share/vesko/"},
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/data"}}, "/data/vesko/"},
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/data/"}}, "/data/vesko/"},
      // A relative or empty value is ignored.
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "data"}}, "/home/a/.local/share/vesko/"},
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", ""}}, "/home/a/.local/share/vesko/"},
  };
  for (const auto& c : cases) EXPECT_EQ(PersonalDataFolder(Env(c.Env)), c.Folder);
}

// The folder and the parents it needs are made for the person alone; so is the folder when it
// is there already, while a parent that is there keeps the mode its owner gave it.
TEST(RunFolders, APrivateFolderIsMadeForItsOwnerAlone) {
  TFixtureTree tree;
  const fs::path root = tree.Root();
  std::string error;
  ASSERT_TRUE(MakePrivateFolder((root / "home/.local/share/vesko/").string(), error)) << error;
  for (const char* p : {"home", "home/.local", "home/.local/share", "home/.local/share/vesko"})
    EXPECT_EQ(Mode(root / p), 0700) << p;

  fs::create_directories(root / "shared/vesko");
  fs::permissions(root / "shared", fs::perms(0755));
  fs::permissions(root / "shared/vesko", fs::perms(0777));
  ASSERT_TRUE(MakePrivateFolder((root / "shared/vesko/").string(), error)) << error;
  EXPECT_EQ(Mode(root / "shared"), 0755);
  EXPECT_EQ(Mode(root / "shared/vesko"), 0700);

  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(MakePrivateFolder((root / "file/vesko").string(), error));
  EXPECT_NE(error.find((root / "file").string()), std::string::npos) << error;
}

TEST(RunFolders, TheFirstFolderHoldingANameWins) {
  const std::vector<std::string> folders = {"/own/", "/shipped/"};
  auto in = [](std::vector<std::string> present) {
    return [present](const std::string& p) {
      return std::find(present.begin(), present.end(), p) != present.end();
    };
  };
  EXPECT_EQ(FirstHolding(folders, "a", in({"/own/a", "/shipped/a"})), "/own/a");
  EXPECT_EQ(FirstHolding(folders, "a", in({"/shipped/a"})), "/shipped/a");
  // Nowhere: the shipped copy is the one a message names.
  EXPECT_EQ(FirstHolding(folders, "a", in({})), "/shipped/a");
}

}  // namespace
