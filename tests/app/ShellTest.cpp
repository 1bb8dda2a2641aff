// The main window's life: start-up by command line, the timer table, closing and saving.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"

namespace {

// Runs the main window on a headless platform and checks which screen it shows, which timers run
// and which files it leaves behind. A test lays out its own fixture tree first, since Start reads
// the files, then drives the window with virtual key codes (0x0D Enter, 0x1B Esc, 0x28 Down) or by
// calling FormClose. Config ends each line with CRLF, the last one too, and serves both ways: as
// the config.dat a run starts from and as the bytes expected after it.
std::string Config(const std::vector<std::string>& linesUtf8) {
  std::string s;
  for (const auto& l : linesUtf8) s += RuBytes(l) + "\r\n";
  return s;
}

// The lines are the user count, the selected user counted from 1, the skin and then one name per
// user.
const std::string kTwoUsers = Config({"2", "1", "стандартная", "Анна", "Борис"});

}  // namespace

TEST(Shell, StartsOnTheUserListWithoutUsers) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  EXPECT_TRUE(p.Form->Started());
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_FALSE(p.Platform.TimerRunning(tiAnimation));
  EXPECT_EQ(p.Form->Users().LastSkinName, RuBytes("стандартная"));
  EXPECT_TRUE(p.Platform.Messages.empty());
  // The first paint draws the screen itself; its own invalidation causes no second paint.
  EXPECT_FALSE(p.Platform.PaintPending());
}

TEST(Shell, CommandLineChoosesTheFirstScreen) {
  // A single argument opens a user only if it is a number from 1 to the user count, here 2; 0, 3,
  // -1, x1 or a second argument all lead to the list.
  struct Case {
    std::vector<std::string> Args;
    uint8_t Screen;
    bool ForUser;
  } cases[] = {
      {{}, vsUserList, false},         {{"2"}, vsReady, true},      {{"0"}, vsUserList, false},
      {{"3"}, vsUserList, false},      {{"x1"}, vsUserList, false}, {{"-1"}, vsUserList, false},
      {{"1", "2"}, vsUserList, false},
  };
  for (const auto& c : cases) {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    tree.WriteBytes("data/config.dat", kTwoUsers);
    TProgram p(tree, c.Args);
    p.Start();
    SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args[0]);
    EXPECT_EQ(p.Form->ViewState(), c.Screen);
    EXPECT_EQ(p.Form->StartedForUser(), c.ForUser);
    if (c.ForUser) {
      // The file selects user 1, so a 2 here can only come from the argument.
      EXPECT_EQ(p.Form->Users().SelectedUser, 2);
    }
  }
}

TEST(Shell, TimerFollowsTheScreen) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  struct Case {
    uint8_t State;
    bool Running;
    int Interval;
  } cases[] = {{vsNewUser, true, 16},      {vsUserList, false, 0},     {vsReady, true, 16},
               {vsSettings, true, 16},     {vsCountdown, false, 0},    {vsLoading, false, 0},
               {vsTextArriving, true, 12}, {vsRecordResult, true, 12}, {vsStatistics, false, 0}};
  // The cases share one program, so each also tests the change from the one before: going from
  // vsNewUser to vsUserList must stop the timer, and vsReady must start it again.
  for (const auto& c : cases) {
    p.Form->HostForTest().SetViewState(c.State);
    EXPECT_EQ(p.Platform.TimerRunning(tiAnimation), c.Running) << int(c.State);
    if (c.Running) {
      EXPECT_EQ(p.Platform.TimerInterval(tiAnimation), c.Interval) << int(c.State);
    }
  }
}

TEST(Shell, EscOnTheUserListClosesAndWritesTheList) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  p.Key(0x1B);
  EXPECT_TRUE(p.Platform.Closed);
  // With no users the file still has a line for the names, an empty one after the skin.
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), Config({"0", "0", "стандартная", ""}));
}

TEST(Shell, StartedForUserEscClosesAndSavesOnlyThatUser) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kTwoUsers);
  TProgram p(tree, {"1"});
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  p.Key(0x1B);
  EXPECT_TRUE(p.Platform.Closed);
  EXPECT_TRUE(tree.Exists("data/stat1.dat"));
  EXPECT_TRUE(tree.Exists("data/opt1.ini"));
  // The list must keep its exact bytes, while the user's own files, absent before, now exist.
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), kTwoUsers);
}

TEST(Shell, EscDuringCountdownReturnsToReadyWithoutTouchingStatistics) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kTwoUsers);
  TProgram p(tree, {"1"});
  p.Start();
  p.Form->UserRecordsForTest().Options.HandsShown = true;  // the lesson starts on Enter
  p.Key(0x0D);
  EXPECT_EQ(p.Form->ViewState(), vsCountdown);
  // Lets part of the countdown pass, so that the last check can tell a fresh start from 3 from a
  // countdown that merely went on.
  p.Platform.Advance(1000);
  p.Key(0x1B);
  EXPECT_EQ(p.Form->ViewState(), vsReady);
  EXPECT_FALSE(p.Platform.TimerRunning(tiCountdown));
  EXPECT_EQ(p.Form->Stats().ExerciseCount, 0);
  p.Key(0x0D);
  EXPECT_EQ(p.Form->Exercise().CountdownLeft, 3);
}

TEST(Shell, ClosingOnTheNewUserScreenKeepsTheCreatedUsersAndWritesNoUserFiles) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  p.Key(0x0D);  // create entry
  ASSERT_EQ(p.Form->ViewState(), vsNewUser);
  p.Form->FormClose();
  // No user is open here, so a save that went by the selected number alone would leave files
  // numbered 0.
  EXPECT_FALSE(tree.Exists("data/stat0.dat"));
  EXPECT_FALSE(tree.Exists("data/opt0.ini"));
  EXPECT_TRUE(tree.Exists("data/config.dat"));
}

TEST(Shell, ClosingWhileAUserIsEnteredLeavesThatUsersFilesAlone) {
  // A lost display ends the program at once, even while the next user's files are not loaded
  // yet: the files of the user before must not be written over them.
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kTwoUsers);
  // This text is not what a save would produce, so any rewriting of the file shows as a
  // difference.
  tree.WriteBytes("data/stat2.dat", "stats of Борис");
  tree.WriteBytes("data/opt2.ini", "[OPTIONS]\r\nMode=2\r\n");
  TProgram p(tree);
  p.Start();
  p.Key(0x0D);  // Анна
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  p.Key(0x1B);
  p.Key(0x28);  // Борис
  // The close runs inside the Enter below, while messages are processed during the second user's
  // entry; at that moment the records in memory can still be those of the first user.
  p.Platform.WhileProcessingMessages = [&] { p.Form->FormClose(); };
  p.Key(0x0D);
  EXPECT_EQ(tree.ReadBytes("data/stat2.dat"), "stats of Борис");
  EXPECT_EQ(tree.ReadBytes("data/opt2.ini"), "[OPTIONS]\r\nMode=2\r\n");
  EXPECT_TRUE(tree.Exists("data/stat1.dat"));
}

TEST(Shell, MissingCorpusStopsWithAMessageAndWritesNothing) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", kTwoUsers);
  std::filesystem::remove(tree.Root() / "data/txt/words.txt");
  TProgram p(tree);
  p.Start();
  EXPECT_TRUE(p.Platform.Terminated);
  ASSERT_FALSE(p.Platform.Messages.empty());
  EXPECT_NE(p.Platform.Messages[0].Text.find("words.txt"), std::string::npos);
  // Closing after a failed start must not replace the list on disk, which still names both users.
  p.Form->FormClose();
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), kTwoUsers);
}

TEST(Shell, DeactivationMinimisesAndRestoreRepaintsEverything) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  p.Platform.Deactivate();
  EXPECT_TRUE(p.Platform.Minimized);
  p.Platform.Activate();
  // The clip must be the whole window, 1280 by 800 here, not just the part that last changed.
  EXPECT_EQ(p.Platform.LastPaintClip(), (TRect{0, 0, 1280, 800}));
}
