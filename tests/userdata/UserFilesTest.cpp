// The main window's user files on a real data folder: messages, set-aside copies, and the
// program carrying on after every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/FileRead.h"
#include "base/Text.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Sentences.h"

namespace {

// A fresh run tree with the program constructed over it (not started).
struct TRun {
  // The tree has to be written before the program is constructed over it. Tests add their own
  // files afterwards, since nothing is loaded until they call a load method.
  explicit TRun(const TFixtureSkinLook& look = {}) {
    WriteDefaultTree(Tree, look);
    Program = std::make_unique<TProgram>(Tree);
  }
  TfrmMain& F() { return *Program->Form; }
  const std::vector<TMessageBox>& Messages() { return Program->Platform.Messages; }

  // Declared before Program so that it is destroyed after it: the program refers to this tree for
  // as long as it lives.
  TFixtureTree Tree;
  std::unique_ptr<TProgram> Program;
};

// A missing list is an ordinary first start, so it counts as loaded and shows no message. The
// saved lines are the user count, the selected user, the skin name and an empty list of names.
TEST(UserFiles, WithoutAFileTheListIsEmptyAndSavesAsAFirstStart) {
  TRun run;
  run.F().LoadUserList();
  EXPECT_TRUE(run.F().UserListLoaded());
  EXPECT_EQ(run.F().Users().UserCount, 0);
  run.F().HostForTest().SaveUserList();
  EXPECT_EQ(run.Tree.ReadBytes("data/config.dat"), RuBytes("0\r\n0\r\nстандартная\r\n\r\n"));
  EXPECT_TRUE(run.Messages().empty());
}

// The one folder that setting files aside made under data/, or an empty path.
std::filesystem::path AsideFolder(const TFixtureTree& tree) {
  // Stays empty when no folder matches, which callers use to tell that nothing was set aside. A
  // second match fails the test, as one load may make one folder at most.
  std::filesystem::path found;
  for (const auto& e : std::filesystem::directory_iterator(tree.Root() / "data"))
    if (e.is_directory() && e.path().filename().string().rfind("aside-", 0) == 0) {
      EXPECT_TRUE(found.empty()) << "a second folder " << e.path();
      found = e.path();
    }
  return found;
}

// A user's files are tied to the list by number alone. If the count cannot be read, files left in
// place would pass to whoever becomes user 1 or 2 in the new list, so they move together with the
// damaged list.
TEST(UserFiles, ADamagedListGoesAsideWithEveryUserFileAndANewListStartsClean) {
  const std::string damaged[] = {
      "x\r\n1\r\nsky\r\nA\r\n",
      "-2\r\n0\r\nsky\r\n",
      "$1\r\n1\r\nsky\r\nA\r\n",
      "0x2\r\n1\r\nsky\r\nA\r\nB\r\n",
      "1\r\n1\r\nsky\r\n" + std::string(2 << 20, 'A'),  // refused unread
  };
  // Users 2 and 12 are here although no list names them: files move by the form of their names,
  // not by the count. Each file holds its own name, so a mix-up during the move would show.
  const std::vector<std::string> userFiles = {"stat1.dat", "opt1.ini",          "stat1.dat.bak",
                                              "stat2.dat", "stat2.dat.damaged", "opt12.ini",
                                              "keys1.dat", "keys2.dat.bak"};
  for (const std::string& bytes : damaged) {
    // The cut keeps the two-megabyte case out of the failure output.
    SCOPED_TRACE(bytes.substr(0, 20));
    TRun run;
    run.Tree.WriteBytes("data/config.dat", bytes);
    for (const std::string& name : userFiles) run.Tree.WriteBytes("data/" + name, name);
    // This name has no number, so it is no user's file and must stay where it is.
    run.Tree.WriteBytes("data/stat.dat", "not a user's");
    run.F().LoadUserList();

    std::filesystem::path aside = AsideFolder(run.Tree);
    ASSERT_FALSE(aside.empty());
    ASSERT_EQ(run.Messages().size(), 1u);
    // The message has to name the folder, or the user could not find the files again.
    EXPECT_NE(run.Messages()[0].Text.find(aside.filename().string()), std::string::npos);
    EXPECT_EQ(run.Tree.ReadBytes("data/" + aside.filename().string() + "/config.dat"), bytes);
    for (const std::string& name : userFiles) {
      EXPECT_FALSE(run.Tree.Exists("data/" + name)) << name;
      EXPECT_EQ(run.Tree.ReadBytes("data/" + aside.filename().string() + "/" + name), name);
    }
    EXPECT_TRUE(run.Tree.Exists("data/stat.dat"));
    EXPECT_EQ(run.F().Users().UserCount, 0);
    EXPECT_EQ(run.F().Users().SelectedUser, 0);
    EXPECT_EQ(run.F().Users().LastSkinName, RuBytes("стандартная"));
    // Saving after the damage must give the same bytes as a first start, with nothing carried over
    // from the old list.
    run.F().HostForTest().SaveUserList();
    EXPECT_EQ(run.Tree.ReadBytes("data/config.dat"), RuBytes("0\r\n0\r\nстандартная\r\n\r\n"));
  }
}

// Here the count and the names can be read and only the selected number is bad. Each user still
// matches their files, so these stay in place and the selection falls back to 0. The list's
// original bytes are kept in a copy.
TEST(UserFiles, ABadSelectionAloneKeepsTheUsersAndTheirFiles) {
  const std::string bytes = "2\r\n0x1\r\nsky\r\nA\r\nB\r\n";
  TRun run;
  run.Tree.WriteBytes("data/config.dat", bytes);
  run.Tree.WriteBytes("data/stat1.dat", "s1");
  run.F().LoadUserList();
  ASSERT_EQ(run.Messages().size(), 1u);
  EXPECT_NE(run.Messages()[0].Text.find("config.dat.damaged"), std::string::npos);
  EXPECT_EQ(run.Tree.ReadBytes("data/config.dat.damaged"), bytes);
  EXPECT_EQ(run.F().Users().UserCount, 2);
  EXPECT_EQ(run.F().Users().SelectedUser, 0);
  EXPECT_EQ(run.F().Users().UserNames, (std::vector<T1251String>{"A", "B"}));
  EXPECT_EQ(run.Tree.ReadBytes("data/stat1.dat"), "s1");
  EXPECT_TRUE(AsideFolder(run.Tree).empty());
}

TEST(UserFiles, LeftoversOfKilledSavesAreRemovedAtTheStart) {
  // The id of a process that has ended.
  pid_t child = ::fork();
  // The child leaves through _exit so that it runs none of the test program's exit handlers. Once
  // waitpid has collected it, its id belongs to no running process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), self = std::to_string(::getpid());
  TRun run;
  // A temporary carries the id of the process that wrote it and a random tail. One with this
  // process's own id is a leftover too when it is already there at the load, as ids are reused.
  const std::vector<std::string> leftovers = {"config.dat.tmp" + dead + "-a1B2c3",
                                              "stat3.dat.tmp" + self + "-XyZ123"};
  // Each of these resembles a temporary but departs from the pattern, for example by having no
  // process id or a tail of three characters. They may be the user's own files and must survive.
  const std::vector<std::string> kept = {"stat1.dat.backup", "notes.tmp", "opt1.ini.tmp-abcdef",
                                         "stat2.dat.tmp1-abc"};
  for (const std::string& name : leftovers) run.Tree.WriteBytes("data/" + name, "half");
  for (const std::string& name : kept) run.Tree.WriteBytes("data/" + name, "mine");
  run.F().LoadUserList();
  for (const std::string& name : leftovers) EXPECT_FALSE(run.Tree.Exists("data/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(run.Tree.Exists("data/" + name)) << name;
  EXPECT_TRUE(run.Messages().empty());
}

// The selected number alone picks the file, so no list of twelve users is needed.
TEST(UserFiles, StatisticsOfUser12RoundTripThroughStat12) {
  TRun run;
  run.F().UserRecordsForTest().Users.SelectedUser = 12;
  run.F().UserRecordsForTest().Mode = emWords;
  run.F().UserRecordsForTest().Stats.ExerciseCount = 1;
  // The history has a spare empty entry after the counted one. The save must leave it out: 104
  // bytes of head and one entry of 16 make 120.
  run.F().UserRecordsForTest().Stats.History = {{1000, 1000, 50, 30}, {}};
  run.F().SaveUser();
  std::string written = run.Tree.ReadBytes("data/stat12.dat");
  EXPECT_EQ(written.size(), 120u);
  // Clearing the statistics and the mode makes sure that what is checked next came from the file.
  run.F().UserRecordsForTest().Stats = {};
  run.F().UserRecordsForTest().Mode = emSyllables;
  run.F().LoadStats();
  EXPECT_EQ(run.F().Mode(), emWords);
  EXPECT_EQ(run.F().Stats().History[0].Seconds, 30);
  run.F().SaveUser();
  EXPECT_EQ(run.Tree.ReadBytes("data/stat12.dat"), written);
  EXPECT_TRUE(run.Messages().empty());
}

// Damage is reported once at the load, and the original bytes must still be found under the
// .damaged name after a later save.
TEST(UserFiles, DamagedOrUnreadableStatisticsNeverCostData) {
  struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"negative count", std::string(100, '\0') + "\xFF\xFF\xFF\xFF" + std::string(32, '\x11')},
      {"ends inside an entry", std::string(100, '\0') + "\x02\0\0\0" + std::string(24, '\x11')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRun run;
    run.F().UserRecordsForTest().Users.SelectedUser = 1;
    run.Tree.WriteBytes("data/stat1.dat", c.Bytes);
    run.F().LoadStats();
    ASSERT_EQ(run.Messages().size(), 1u);
    run.F().SaveUser();
    EXPECT_EQ(run.Tree.ReadBytes("data/stat1.dat.damaged"), c.Bytes);
  }
}

TEST(UserFiles, StatisticsThatCouldNotBeSetAsideAreNeverWrittenOver) {
  // The count sits at byte 100, so the four FF bytes make it -1.
  const std::string damaged = std::string(100, '\0') + "\xFF\xFF\xFF\xFF" + std::string(32, '\x11');
  // A FIFO stands for a name that is not a regular file. Opening one for reading can block until a
  // writer appears, so the load must also come back without waiting.
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a damaged file");
    TRun run;
    // Every name a copy could take is taken.
    for (int i = 1; i <= 99; ++i)
      run.Tree.WriteBytes("data/stat1.dat.damaged" + (i == 1 ? std::string() : std::to_string(i)),
                          "");
    const std::string path = (run.Tree.Root() / "data" / "stat1.dat").string();
    if (fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
      run.Tree.WriteBytes("data/stat1.dat", damaged);
    run.F().UserRecordsForTest().Users.SelectedUser = 1;
    run.F().LoadStats();
    ASSERT_EQ(run.Messages().size(), 1u);
    run.F().UserRecordsForTest().Stats.ExerciseCount = 1;
    // Gives the save something to write, so that leaving the file alone is a refusal and not a
    // lack of data.
    run.F().UserRecordsForTest().Stats.History = {{1, 1, 1, 1}, {}};
    run.F().SaveUser();
    // The first message came from the load, the second from the save that was refused.
    ASSERT_EQ(run.Messages().size(), 2u);
    EXPECT_NE(run.Messages()[1].Text.find("stat1.dat"), std::string::npos);
    if (fifo)
      EXPECT_FALSE(std::filesystem::is_regular_file(path));
    else
      EXPECT_EQ(run.Tree.ReadBytes("data/stat1.dat"), damaged);

    // Another user's statistics are saved as usual.
    run.F().UserRecordsForTest().Users.SelectedUser = 2;
    // The refusal belongs to user 1's file and must not follow the program to another user.
    run.F().LoadStats();
    run.F().UserRecordsForTest().Stats.ExerciseCount = 1;
    run.F().SaveUser();
    EXPECT_TRUE(run.Tree.Exists("data/stat2.dat"));
  }
}

// Four failures in a row, each with one message, in the order of the calls. The folder is made
// after the load because one found during the load would be set aside, and the save would then
// succeed.
TEST(UserFiles, FailedSavesAreReportedAndTheProgramGoesOn) {
  TRun run;
  run.F().UserRecordsForTest().Users.SelectedUser = 1;
  run.F().LoadStats();
  // A folder that takes the file's place after the load.
  std::filesystem::create_directory(run.Tree.Root() / "data" / "stat1.dat");
  EXPECT_EQ(run.F().Stats().ExerciseCount, 0);
  // The save meets a folder under the file's name. The first message must carry the system's text
  // for EISDIR.
  run.F().SaveUser();
  std::filesystem::remove(run.Tree.Root() / "data" / "stat1.dat");
  run.Tree.WriteBytes("data/opt1.ini", "[OPTIONS]\r\nSkinName=x\r\n");
  ::chmod((run.Tree.Root() / "data" / "opt1.ini").c_str(), 0444);
  // The statistics could be written now, but the read-only options file stops the save. Neither
  // stat1.dat nor keys1.dat may be left behind by it.
  run.F().SaveUser();
  // The user's files change together or not at all.
  EXPECT_FALSE(run.Tree.Exists("data/stat1.dat"));
  EXPECT_FALSE(run.Tree.Exists("data/keys1.dat"));
  std::filesystem::create_directory(run.Tree.Root() / "data" / "config.dat");
  run.F().LoadUserList();
  // A list that cannot be read leaves no users, and the program can still try to save.
  EXPECT_EQ(run.F().Users().UserCount, 0);
  run.F().HostForTest().SaveUserList();
  // Saving over the folder, the read-only file, then reading and saving the list's folder.
  ASSERT_EQ(run.Messages().size(), 4u);
  EXPECT_NE(run.Messages()[1].Text.find("opt1.ini"), std::string::npos);
  // The system's reason is a sentence of its own: "…Is a directory.\nПрежнее содержимое…".
  for (const TMessageBox& m : run.Messages()) EXPECT_TRUE(EverySentenceEnds(m.Text)) << m.Text;
  EXPECT_NE(run.Messages()[0].Text.find(SystemErrorText(EISDIR) + "."), std::string::npos)
      << run.Messages()[0].Text;
  EXPECT_EQ(run.Tree.ReadBytes("data/opt1.ini"), "[OPTIONS]\r\nSkinName=x\r\n");
}

// A folder found in the place of a user's file is set aside like a damaged file, so that the
// user's saves go on.
TEST(UserFiles, AFolderInAUserFilesPlaceIsSetAside) {
  for (const char* name : {"stat1.dat", "keys1.dat", "days1.dat"}) {
    SCOPED_TRACE(name);
    TRun run;
    run.F().UserRecordsForTest().Users.SelectedUser = 1;
    std::filesystem::create_directory(run.Tree.Root() / "data" / name);
    // The file inside shows that the folder is moved with its contents, not emptied or replaced.
    run.Tree.WriteBytes(std::string("data/") + name + "/inside", "kept");
    run.F().LoadStats();
    ASSERT_EQ(run.Messages().size(), 1u);
    EXPECT_NE(run.Messages()[0].Text.find(name), std::string::npos) << run.Messages()[0].Text;
    run.F().UserRecordsForTest().Stats.ExerciseCount = 1;
    run.F().SaveUser();
    // Still one message, from the load: the save itself went through. A regular file now has the
    // name in all three cases, so one save writes statistics, keys and days.
    EXPECT_EQ(run.Messages().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(run.Tree.Root() / "data" / name));
    EXPECT_EQ(run.Tree.ReadBytes(std::string("data/") + name + ".damaged/inside"), "kept");
  }
}

// Without an options file, the skin decides whether a picture is used. The path of the picture is
// filled in either way, even when the skin has none.
TEST(UserFiles, OptionsWithoutAFileTakeTheStandardSkinsBackground) {
  for (bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture);
    TFixtureSkinLook look;
    look.WithBackground = withPicture;
    look.OptionsIni = "[MAIN_OPTIONS]\nDefaultBackColor=10 20 30\n";
    TRun run(look);
    run.F().UserRecordsForTest().Users.SelectedUser = 3;
    run.F().LoadOptions();
    EXPECT_TRUE(run.F().UserRecordsForTest().UserOptionsLoaded);
    EXPECT_EQ(run.F().Options().SkinName, "стандартная");
    EXPECT_EQ(run.F().Options().Background, withPicture);
    EXPECT_EQ(run.F().Options().BackImage,
              run.Tree.ExeDir() + "шкурки/стандартная/normal/back.png");
    if (!withPicture) {
      // The skin's 10 20 30 are 0A, 14 and 1E in hexadecimal, with FF in front for an opaque
      // colour.
      EXPECT_EQ(run.F().Options().BackColor, 0xFF0A141Eu);
    }
  }
}

// A translucent colour in the file is painted opaque, but a save writes back what was read;
// a colour chosen since is written as chosen.
TEST(UserFiles, ATranslucentBackColorIsPaintedOpaqueAndStoredAsRead) {
  TRun run;
  run.F().UserRecordsForTest().Users.SelectedUser = 1;
  run.Tree.WriteBytes("data/opt1.ini", "[OPTIONS]\r\nBackground=0\r\nBackColor=0x80FF0000\r\n");
  run.F().LoadOptions();
  EXPECT_EQ(run.F().Options().BackColor, 0xFFFF0000u);
  EXPECT_TRUE(run.F().Skin().BackgroundImage.Empty());
  run.F().SaveUser();
  // The file stores the colour as a signed decimal: 0x80FF0000 is 2164195328, and less 2^32 that
  // is -2130771968. The alpha of 80 is kept although the colour in use has FF.
  EXPECT_NE(run.Tree.ReadBytes("data/opt1.ini").find("BackColor=-2130771968\r\n"),
            std::string::npos)
      << run.Tree.ReadBytes("data/opt1.ini");
  // The signed decimal form must read back to the same colour as the hexadecimal one.
  run.F().LoadOptions();
  EXPECT_EQ(run.F().Options().BackColor, 0xFFFF0000u);

  // A new colour replaces the remembered one, so the save writes it with its own alpha: 0xFF00FF00
  // is -16711936.
  run.F().UserRecordsForTest().Options.BackColor = 0xFF00FF00u;
  run.F().SaveUser();
  EXPECT_NE(run.Tree.ReadBytes("data/opt1.ini").find("BackColor=-16711936\r\n"), std::string::npos)
      << run.Tree.ReadBytes("data/opt1.ini");
  EXPECT_TRUE(run.Messages().empty());
}

// Sections and keys the program does not know stay where they are. A known key is rewritten in its
// place, here 5 becoming 1 since it was read as true, and the missing ones are added at the end of
// their section.
TEST(UserFiles, OptionsSaveKeepsTheFilesOtherKeys) {
  TRun run;
  run.F().UserRecordsForTest().Users.SelectedUser = 2;
  run.Tree.WriteBytes("data/opt2.ini",
                      "[MINE]\r\nK=v\r\n[OPTIONS]\r\nShowKeyboard=5\r\nExtra=1\r\n");
  run.F().LoadOptions();
  EXPECT_TRUE(run.F().Options().ShowKeyboard);
  run.F().SaveUser();
  EXPECT_EQ(
      run.Tree.ReadBytes("data/opt2.ini"),
      RuBytes("[MINE]\r\nK=v\r\n[OPTIONS]\r\nShowKeyboard=1\r\nExtra=1\r\nSkinName=стандартная\r\n"
              "Lighting=1\r\nBackground=0\r\nBackColor=-16777216\r\nBackImage=\r\n"
              "FingerZones=1\r\nSound=1\r\n"));
  EXPECT_TRUE(run.Messages().empty());
}

}  // namespace
