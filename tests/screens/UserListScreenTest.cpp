// The user list and new-user screens on the headless window over a fixture tree.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/FileRead.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/Sentences.h"
#include "userdata/AsideFolder.h"

namespace {

// Every line, the last one too, ends in CR LF, because the tests compare the result with
// data/config.dat byte for byte.
std::string Config(const std::vector<std::string>& linesUtf8) {
  std::string s;
  for (const auto& l : linesUtf8) s += RuBytes(l) + "\r\n";
  return s;
}

// The names are held in code page 1251; converting them to UTF-8 lets them be compared with the
// literals of this source.
std::vector<std::string> Names(const TfrmMain& f) {
  std::vector<std::string> out;
  for (const auto& n : f.Users().UserNames) out.push_back(Cp1251ToUtf8(n));
  return out;
}

// Fixture glyphs are 8 x 12 solid blocks; the window is 1280 x 800.
constexpr int kGlyph = 8, kRow = 12;

// Row 0 is the create row and user k stands in row k. The region's top moves with the number of
// users, so it is read afresh at each call.
int RowTop(const TfrmMain& f, int row) { return f.Layout().UserListRegion.Top + row * kRow; }

// The colour of the middle of the first glyph of a centred row of n characters.
uint32_t RowColour(TProgram& p, int row, int chars) {
  // For a name of 4 characters this is x = (1280 - 32) / 2 + 4 = 628. Passing a wrong length
  // shifts the sample by half a glyph per character, so callers give the exact count.
  return p.Platform.Pixel((1280 - chars * kGlyph) / 2 + kGlyph / 2,
                          RowTop(*p.Form, row) + kRow / 2);
}

// The list file must be on disk before Start reads it, so the program passed in must not have been
// started yet. The selected number counts from 1, with 0 for the create row.
void StartWithUsers(TFixtureTree& tree, TProgram& p, const std::vector<std::string>& names,
                    int selected) {
  // The file's order is the user count, the selected number, the skin's name, then one name per
  // line.
  std::vector<std::string> lines = {std::to_string(names.size()), std::to_string(selected),
                                    "стандартная"};
  lines.insert(lines.end(), names.begin(), names.end());
  tree.WriteBytes("data/config.dat", Config(lines));
  p.Start();
  // A failed ASSERT leaves just this helper, not the test that called it.
  ASSERT_EQ(p.Form->ViewState(), vsUserList);
}

}  // namespace

TEST(UserListScreen, WithoutUsersOnlyTheCreateRowShowsAndEnterAsksForAName) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsUserList);
  // A single row of 12 pixels is centred on the screen: (800 - 12) / 2 = 394.
  EXPECT_EQ(p.Form->Layout().UserListRegion.Top, (800 - kRow) / 2);
  // The create row's text, "Создать пользователя...", has 23 characters.
  EXPECT_EQ(RowColour(p, 0, 23), kFixtureGreen);
  // One row further down there is nothing but the black ground, so no empty entry is drawn as a
  // user.
  EXPECT_EQ(p.Platform.Pixel(640, RowTop(*p.Form, 1) + kRow / 2), 0xFF000000u);
  // With no user to move to or to delete, the three keys must leave the selection at 0, and Delete
  // must not even ask.
  for (TVirtualKey k : {vk::Up, vk::Down, vk::Delete}) p.Key(k);
  EXPECT_EQ(p.Form->Users().SelectedUser, 0);
  EXPECT_EQ(p.Form->Users().UserCount, 0);
  EXPECT_TRUE(p.Platform.Messages.empty());
  p.Key(vk::Return);
  EXPECT_EQ(p.Form->ViewState(), vsNewUser);
  EXPECT_TRUE(p.Form->UserListScreen().NewUserName().empty());
}

TEST(UserListScreen, UpAndDownMoveTheGreenRowWithoutWrapping) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  StartWithUsers(tree, p, {"Анна", "Борис"}, 0);
  p.Key(vk::Up);
  EXPECT_EQ(p.Form->Users().SelectedUser, 0);
  p.Key(vk::Down);
  p.Key(vk::Down);
  // The count is taken once the selection has reached row 2, so the difference belongs to the key
  // press that has nowhere to go.
  int paints = p.Platform.PaintCount();
  p.Key(vk::Down);  // already on the last row: still repainted
  EXPECT_EQ(p.Form->Users().SelectedUser, 2);
  EXPECT_EQ(p.Platform.PaintCount(), paints + 1);
  // The lengths 23, 4 and 5 are those of the create row, "Анна" and "Борис". Only the selected row
  // may be green.
  EXPECT_EQ(RowColour(p, 0, 23), kFixtureBlue);
  EXPECT_EQ(RowColour(p, 1, 4), kFixtureBlue);
  EXPECT_EQ(RowColour(p, 2, 5), kFixtureGreen);
}

TEST(UserListScreen, TypingANameCreatesAndSelectsTheUser) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  p.Key(vk::Return);
  ASSERT_EQ(p.Form->ViewState(), vsNewUser);
  // The Enter picture appears while the name can be accepted, so a pixel near the region's corner
  // tells whether the screen regards the name as usable.
  const TRect enter = p.Form->Layout().EnterRegion;
  const uint32_t firstEnterFrame = 0xFF00000Au;  // the fixture's frame 1
  p.Key(vk::Return);                             // an empty name does nothing
  EXPECT_EQ(p.Form->ViewState(), vsNewUser);
  EXPECT_NE(p.Platform.Pixel(enter.Left + 1, enter.Top + 1), firstEnterFrame);

  p.Type("Я");
  EXPECT_EQ(p.Platform.Pixel(enter.Left + 1, enter.Top + 1), firstEnterFrame);
  // Removing the only letter must take the Enter picture away again, not merely empty the name.
  p.Key(vk::Back);
  EXPECT_TRUE(p.Form->UserListScreen().NewUserName().empty());
  EXPECT_NE(p.Platform.Pixel(enter.Left + 1, enter.Top + 1), firstEnterFrame);

  p.Type("Анна 2№");
  // A Latin letter is sent straight to the key handler; it must not be added to the name.
  char latin = 'x';
  p.Form->FormKeyPress(latin);
  EXPECT_EQ(Cp1251ToUtf8(p.Form->UserListScreen().NewUserName()), "Анна 2№");
  // The name is centred under the prompt.
  EXPECT_EQ(p.Platform.Pixel((1280 - 7 * kGlyph) / 2 + 1, 400 + 1), kFixtureBlue);
  // The prompt has 25 characters and stands one row above the middle of the screen, and the name
  // starts at the middle, y = 400. The name's 7 glyphs begin at x = (1280 - 56) / 2 = 612.
  EXPECT_EQ(p.Platform.Pixel((1280 - 25 * kGlyph) / 2 + 1, 400 - kRow + 1), kFixtureBlue);

  p.Key(vk::Return);
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_EQ(Names(*p.Form), (std::vector<std::string>{"Анна 2№"}));
  EXPECT_EQ(p.Form->Users().UserCount, 1);
  EXPECT_EQ(p.Form->Users().SelectedUser, 1);
  EXPECT_TRUE(p.Form->UserListScreen().NewUserName().empty());
  // The list now has two rows, the create row and the new user, so its top moves up to (800 - 24)
  // / 2 = 388.
  EXPECT_EQ(p.Form->Layout().UserListRegion.Top, (800 - 2 * kRow) / 2);
  EXPECT_EQ(RowColour(p, 1, 7), kFixtureGreen);
  // Creating a user writes no statistics file for it.
  EXPECT_FALSE(tree.Exists("data/stat1.dat"));
}

TEST(UserListScreen, ANewUserIsOnDiskAtOnceAndInheritsNoFiles) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  // Files of an earlier user 1 whose list is gone.
  for (const char* name : {"stat1.dat", "opt1.ini", "stat1.dat.bak"})
    tree.WriteBytes(std::string("data/") + name, name);
  // The new user gets number 1, so a file numbered 2 is none of its business and must stay where
  // it is.
  tree.WriteBytes("data/stat2.dat", "stat2.dat");
  TProgram p(tree);
  p.Start();
  p.Key(vk::Return);
  p.Type("Ян");
  p.Key(vk::Return);
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_EQ(p.Form->Users().UserCount, 1);
  // The program is still running here, so the list was written by the creation itself and not by
  // an orderly exit.
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), RuBytes("1\r\n1\r\nстандартная\r\nЯн\r\n"));
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  const std::string& text = p.Platform.Messages[0].Text;
  // The folder's name depends on the time at which it was made, so the test takes it from the
  // message: from "aside-" up to the next slash.
  const size_t at = text.find("aside-");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string folder = "data/" + text.substr(at, text.find('/', at) - at) + "/";
  for (const char* name : {"stat1.dat", "opt1.ini", "stat1.dat.bak"}) {
    // The leftovers must be moved, not copied or deleted. Each was written with its own name as
    // its contents, so a mix-up between them would show as well.
    EXPECT_FALSE(tree.Exists(std::string("data/") + name)) << name;
    EXPECT_EQ(tree.ReadBytes(folder + name), name);
  }
  EXPECT_EQ(tree.ReadBytes("data/stat2.dat"), "stat2.dat");

  // Opening the new user shows a clean slate.
  p.Key(vk::Return);
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  // Had the old stat1.dat stayed in place, it would have been there to be opened as the new user's
  // statistics.
  EXPECT_EQ(p.Form->Stats().ExerciseCount, 0);
}

TEST(UserListScreen, ANewUserIsNotCreatedOverFilesThatCannotBeSetAside) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  // A folder stands where the new user's folder of set-aside files would go, in every
  // variant of its name, and the leftover cannot move there.
  tree.WriteBytes("data/stat1.dat", "old");
  // The clock is read before the program starts, and the loop below blocks this second and the two
  // after it, because the folder's name is made from the time at which Enter is handled.
  const std::tm now = LocalTimeNow();
  TProgram p(tree);
  p.Start();
  p.Key(vk::Return);
  p.Type("Ян");
  for (int s = 0; s < 3; ++s) {
    std::tm t = now;
    t.tm_sec += s;
    // Adding seconds can give 60 or 61; mktime carries them into the next minute, so the name
    // matches what a real clock would give.
    std::mktime(&t);
    std::string base = (tree.Root() / "data" / AsideFolderName(t)).string();
    // The taken names are the plain one and those ending in -2 to -99: 99 for a second and 297 for
    // the three. WriteBytes wants a path inside the tree, so the leading folder is cut off.
    for (int i = 1; i <= 99; ++i)
      tree.WriteBytes((i == 1 ? base : base + "-" + std::to_string(i)).substr(tree.ExeDir().size()),
                      "");
  }
  p.Key(vk::Return);
  // The user is refused as a whole: the screen stays on name entry, the count stays 0 and the old
  // file keeps its place and contents.
  EXPECT_EQ(p.Form->ViewState(), vsNewUser);
  EXPECT_EQ(p.Form->Users().UserCount, 0);
  EXPECT_EQ(tree.ReadBytes("data/stat1.dat"), "old");
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  EXPECT_EQ(p.Platform.Messages[0].Icon, TMsgIcon::Error);
}

// A list that cannot be written (here a folder in its place, as a full or read-only disk would
// refuse it) makes no user whose files would later have no owner; the name stays typed.
TEST(UserListScreen, ANewUserIsNotCreatedWhenTheListCannotBeWritten) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  p.Start();
  // The obstacle is put there after Start, so the program begins with no list file at all and
  // meets the trouble only when it saves.
  std::filesystem::create_directory(tree.Root() / "data" / "config.dat");
  p.Key(vk::Return);
  p.Type("Ян");
  p.Key(vk::Return);
  EXPECT_EQ(p.Form->ViewState(), vsNewUser);
  // The user added for the save must be taken back when the save fails, or memory and disk would
  // disagree.
  EXPECT_EQ(p.Form->Users().UserCount, 0);
  ASSERT_EQ(p.Platform.Messages.size(), 1u);
  EXPECT_NE(p.Platform.Messages[0].Text.find("config.dat"), std::string::npos);
  // Once the list can be written, the same name makes the user.
  std::filesystem::remove(tree.Root() / "data" / "config.dat");
  // Enter alone is enough, since the name is still in the entry field. The count must come out as
  // 1, showing that the failed attempt left no user behind.
  p.Key(vk::Return);
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), RuBytes("1\r\n1\r\nстандартная\r\nЯн\r\n"));
}

TEST(UserListScreen, TheFatalExitForAMissingStandardSkinSavesTheList) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  StartWithUsers(tree, p, {"Анна", "Борис"}, 0);
  // The file on disk still says 0 as the selected number. Moving to user 2 makes the two differ,
  // so the check at the end can tell a saved list from an untouched one.
  p.Key(vk::Down);
  p.Key(vk::Down);
  // The folder goes after a normal start, so the failure comes when Enter opens the user.
  std::filesystem::remove_all(tree.Root() / "шкурки" / "стандартная");
  p.Key(vk::Return);
  EXPECT_TRUE(p.Platform.Terminated);
  EXPECT_EQ(tree.ReadBytes("data/config.dat"),
            RuBytes("2\r\n2\r\nстандартная\r\nАнна\r\nБорис\r\n"));
}

// A skin chosen in the settings that turns out broken, with the standard skin gone since the
// start: the session's statistics reach the disk before the program ends.
TEST(UserListScreen, TheFatalExitForAMissingStandardSkinSavesTheSession) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
  // The argument "1" opens user 1 directly, which is why Start ends on the ready screen and not in
  // the list.
  TProgram p(tree, {"1"});
  p.Start();
  ASSERT_EQ(p.Form->ViewState(), vsReady);
  // The record is changed in memory alone, so finding 777 in the file proves that the exit wrote
  // the statistics.
  p.Form->UserRecordsForTest().Stats.RecordSpeed = 777;
  std::filesystem::remove_all(tree.Root() / "шкурки" / "стандартная");
  p.Form->HostForTest().LoadSkin("другая");
  EXPECT_TRUE(p.Platform.Terminated);
  const std::string stats = tree.ReadBytes("data/stat1.dat");
  // The record is the four bytes at offset 84, so the file needs at least 84 + 4 = 88 bytes before
  // they can be copied out. The ASSERT stops the test before a read past the end.
  ASSERT_GE(stats.size(), 88u);
  int32_t record = 0;
  std::memcpy(&record, stats.data() + 84, 4);
  EXPECT_EQ(record, 777);
}

TEST(UserListScreen, EnterOnAUserShowsTheBusyScreenThenTheReadyScreen) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree);
  StartWithUsers(tree, p, {"Анна", "Борис"}, 2);
  p.Key(vk::Return);
  // By the time Key returns, the ready screen has already replaced the busy one. The single call
  // that processes waiting messages is the trace left of that step.
  EXPECT_EQ(p.Platform.ProcessMessagesCalls, 1);
  EXPECT_EQ(p.Form->ViewState(), vsReady);
  EXPECT_EQ(p.Form->Users().SelectedUser, 2);
  // Leaving the ready screen goes back to the list with the same user still selected.
  p.Key(vk::Escape);
  EXPECT_EQ(p.Form->ViewState(), vsUserList);
  EXPECT_EQ(p.Form->Users().SelectedUser, 2);
  EXPECT_TRUE(tree.Exists("data/stat2.dat"));
}

TEST(UserListScreen, DeletingAUserMovesTheLastIntoItsNumber) {
  struct Case {
    const char* Name;
    // Users is the count before the deletion and Selected is the number to delete, counted from 1.
    int Users, Selected;
    // False leaves the last user without files, so the deleted user's number must end up with
    // none, rather than keeping those of the deleted user.
    bool LastHasFiles;
    std::vector<std::string> NamesAfter;
    int SelectedAfter;
  } cases[] = {
      {"2 of 4", 4, 2, true, {"А", "Г", "В"}, 2},
      {"2 of 4, user 4 without files", 4, 2, false, {"А", "Г", "В"}, 2},
      {"the last", 3, 3, true, {"А", "Б"}, 2},
      {"the only", 1, 1, true, {}, 0},
  };
  const std::vector<std::string> all = {"А", "Б", "В", "Г"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFixtureTree tree;
    WriteDefaultTree(tree);
    for (int k = 1; k <= c.Users; ++k) {
      if (k == c.Users && !c.LastHasFiles) continue;
      // The contents carry the owner's number, "s4" for user 4, so after a rename they still tell
      // whose file it was.
      tree.WriteBytes("data/stat" + std::to_string(k) + ".dat",
                      std::string("s").append(std::to_string(k)));
      tree.WriteBytes("data/opt" + std::to_string(k) + ".ini",
                      std::string("o").append(std::to_string(k)));
    }
    TProgram p(tree);
    StartWithUsers(tree, p, {all.begin(), all.begin() + c.Users}, c.Selected);
    // The answer has to be queued before the key is sent, because the question is asked and
    // answered while Key runs.
    p.Platform.MessageAnswers.push_back(TMsgResult::Yes);
    p.Key(vk::Delete);

    ASSERT_EQ(p.Platform.Messages.size(), 1u);
    const TMessageBox& box = p.Platform.Messages[0];
    // The selection counts from 1 and the names from 0, so user 2 is all[1], "Б".
    EXPECT_EQ(box.Text,
              "Вы действительно хотите удалить пользователя: " + std::string(all[c.Selected - 1]));
    EXPECT_EQ(box.Title, "Удаление...");
    EXPECT_EQ(box.Icon, TMsgIcon::Question);
    EXPECT_EQ(box.Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(box.Default, TMsgResult::No);

    EXPECT_EQ(Names(*p.Form), c.NamesAfter);
    EXPECT_EQ(p.Form->Users().UserCount, c.Users - 1);
    EXPECT_EQ(p.Form->Users().SelectedUser, c.SelectedAfter);
    // One user fewer plus the create row makes c.Users rows in all: after deleting from 4 users,
    // the top is (800 - 48) / 2 = 376.
    EXPECT_EQ(p.Form->Layout().UserListRegion.Top, (800 - c.Users * kRow) / 2);
    // The highest number in use must be free afterwards. After 2 of 4 this is number 4, whose
    // files have moved to 2; a file left there would pass to the next user created.
    for (int k = c.Users; k <= 4; ++k) {
      EXPECT_FALSE(tree.Exists("data/stat" + std::to_string(k) + ".dat")) << k;
      EXPECT_FALSE(tree.Exists("data/opt" + std::to_string(k) + ".ini")) << k;
    }
    // When the last or the only user is deleted, no other user moves into the gap, and the loop
    // above has already covered the freed number.
    if (c.Selected < c.Users) {
      const std::string s = std::to_string(c.Selected), n = std::to_string(c.Users);
      EXPECT_EQ(tree.Exists("data/stat" + s + ".dat"), c.LastHasFiles);
      if (c.LastHasFiles) {
        // For 2 of 4, stat2.dat must now hold "s4" and opt2.ini "o4": both files follow the user
        // to the new number.
        EXPECT_EQ(tree.ReadBytes("data/stat" + s + ".dat"), "s" + n);
        EXPECT_EQ(tree.ReadBytes("data/opt" + s + ".ini"), "o" + n);
      }
    }
    // The row that ends up selected is green. It is either the create row with its 23 characters
    // or a name of one letter.
    EXPECT_EQ(RowColour(p, c.SelectedAfter, c.SelectedAfter == 0 ? 23 : 1), kFixtureGreen);
    // The list file already matches the renumbered files.
    std::vector<std::string> lines = {std::to_string(c.Users - 1), std::to_string(c.SelectedAfter),
                                      "стандартная"};
    lines.insert(lines.end(), c.NamesAfter.begin(), c.NamesAfter.end());
    EXPECT_EQ(tree.ReadBytes("data/config.dat"), Config(lines));
  }
}

TEST(UserListScreen, AnsweringNoDeletesNothing) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteBytes("data/stat1.dat", "s1");
  TProgram p(tree);
  StartWithUsers(tree, p, {"Анна", "Борис"}, 1);
  // No answer is queued for this first press, so the message box falls back on its default.
  p.Key(vk::Delete);  // the default button: No
  p.Platform.MessageAnswers.push_back(TMsgResult::No);
  p.Key(vk::Delete);
  // One question per press and no error after either of them.
  EXPECT_EQ(p.Platform.Messages.size(), 2u);
  EXPECT_EQ(Names(*p.Form), (std::vector<std::string>{"Анна", "Борис"}));
  EXPECT_EQ(p.Form->Users().SelectedUser, 1);
  EXPECT_EQ(tree.ReadBytes("data/stat1.dat"), "s1");
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), Config({"2", "1", "стандартная", "Анна", "Борис"}));
}

TEST(UserListScreen, AFailedMoveKeepsTheListAndSaysSo) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  // Deleting user 1 of 3 means moving user 3's two files to number 1.
  tree.WriteBytes("data/stat3.dat", "s3");
  // A folder where user 1's options file would go: the rename onto it fails.
  std::filesystem::create_directories(tree.Root() / "data/opt1.ini/x");
  // The folder in the way holds another one, x, so it is not empty and a plain remove would not
  // clear it either.
  tree.WriteBytes("data/opt3.ini", "o3");
  TProgram p(tree);
  StartWithUsers(tree, p, {"А", "Б", "В"}, 1);
  p.Platform.MessageAnswers.push_back(TMsgResult::Yes);
  p.Key(vk::Delete);
  // The first message is the question, the second the error.
  ASSERT_EQ(p.Platform.Messages.size(), 2u);
  const std::string& text = p.Platform.Messages[1].Text;
  // rfind with position 0 can match only at the very start, so this checks that the text begins
  // with the phrase.
  EXPECT_EQ(text.rfind("Ошибка удаления пользователя!\n", 0), 0u) << text;
  // The file that could not be moved, with the system's reason.
  EXPECT_NE(text.find("opt3.ini: "), std::string::npos) << text;
  EXPECT_TRUE(EverySentenceEnds(text)) << text;
  EXPECT_EQ(p.Platform.Messages[1].Title, "Ошибка");
  EXPECT_EQ(p.Platform.Messages[1].Icon, TMsgIcon::Error);
  // The deletion is all or nothing. Whichever file was tried first, stat3.dat must end under its
  // old number, or user 3, still in the list, would lose its statistics.
  EXPECT_EQ(p.Form->Users().UserCount, 3);
  EXPECT_EQ(tree.ReadBytes("data/stat3.dat"), "s3");
  EXPECT_EQ(tree.ReadBytes("data/opt3.ini"), "o3");
}

TEST(UserListScreen, AListThatCouldNotBeKeptIsNeverWrittenByADeletion) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  // A damaged selection keeps the users, but every name a copy of the file could take is taken.
  const std::string list = Config({"2", "x", "стандартная", "Анна", "Борис"});
  tree.WriteBytes("data/config.dat", list);
  // The copy could be called config.dat.damaged, or the same with 2 to 99 after it; the loop
  // occupies those 99 names.
  for (int i = 1; i <= 99; ++i)
    tree.WriteBytes("data/config.dat.damaged" + (i == 1 ? std::string() : std::to_string(i)), "");
  tree.WriteBytes("data/stat1.dat", "s1");
  tree.WriteBytes("data/stat2.dat", "s2");
  TProgram p(tree);
  p.Start();
  // The users are in memory although the list does not count as loaded. The deletion must go by
  // this flag and not by the user count.
  ASSERT_FALSE(p.Form->UserListLoaded());
  ASSERT_EQ(p.Form->Users().UserCount, 2);
  // Delete does nothing on the create row, so the selection is first moved onto a user.
  p.Key(vk::Down);
  p.Platform.MessageAnswers.push_back(TMsgResult::Yes);
  // Starting with a damaged list may already have shown messages, so the new ones are counted from
  // here: the question and then the error.
  const size_t before = p.Platform.Messages.size();
  p.Key(vk::Delete);
  ASSERT_EQ(p.Platform.Messages.size(), before + 2);
  EXPECT_EQ(p.Platform.Messages.back().Icon, TMsgIcon::Error);
  EXPECT_EQ(p.Form->Users().UserCount, 2);
  // The file keeps its exact bytes, the damaged line included, as no copy of it could be made.
  EXPECT_EQ(tree.ReadBytes("data/config.dat"), list);
  EXPECT_EQ(tree.ReadBytes("data/stat1.dat"), "s1");
  EXPECT_EQ(tree.ReadBytes("data/stat2.dat"), "s2");
}

TEST(UserListScreen, TheBandFadesIntoTheBackgroundAtBothEnds) {
  TFixtureTree tree;
  TFixtureSkinLook look;
  look.WithBackground = true;
  look.BackgroundColour = 0xFF204060u;
  WriteDefaultTree(tree, look);
  TProgram p(tree);
  p.Start();
  // The create row is w = 23 x 8 = 184 pixels wide, so the band begins at (1280 - 184) / 2 - 100 =
  // 448. The text covers columns 100 to 283, and the samples below are taken outside it.
  const int w = 23 * kGlyph, bandLeft = (1280 - w) / 2 - 100, y = RowTop(*p.Form, 0) + 3;
  // Green is the second byte of the pixel, and one channel is enough to measure how far the line
  // is mixed with the background.
  auto green = [&](int column) { return (p.Platform.Pixel(bandLeft + column, y) >> 8) & 0xFF; };
  const uint32_t line = p.Platform.Pixel(bandLeft + 99, y);  // full strength
  // The last column of the band has alpha 0, so the background shows through unchanged.
  EXPECT_EQ(p.Platform.Pixel(bandLeft + w + 199, y), 0xFF204060u);
  EXPECT_NEAR(green(w + 100), (line >> 8) & 0xFF, 2);  // alpha 252
  EXPECT_NE(line, 0xFF204060u);
  // Half way through each fade the line shows at about half strength.
  const int half = (0x40 + ((line >> 8) & 0xFF)) / 2;
  // These columns have alpha 127 on the right and 128 on the left. The tolerance of 2 allows for
  // rounding in the mixing.
  EXPECT_NEAR(green(w + 149), half, 2);
  EXPECT_NEAR(green(49), half, 2);
  EXPECT_NEAR(green(0), 0x40, 1);  // alpha 3
  // The pixel just left of the band must be plain background, which shows that the band does not
  // begin too early.
  EXPECT_EQ(p.Platform.Pixel(bandLeft - 1, y), 0xFF204060u);
}

// 31 rows of 40 pixels on a 768-pixel screen: 17 rows show between two marks, and the part
// shown follows the selection to both ends of the list.
TEST(UserListScreen, AListLongerThanTheScreenScrollsToTheSelectedRow) {
  TFixtureTree tree;
  TFixtureSkinLook look;
  // At 40 pixels a row, 19 whole rows fit in 768. Two of them go to the marks, which leaves 17 for
  // the list.
  look.GlyphHeight = 40;
  WriteDefaultTree(tree, look);
  TProgram p(tree, {}, 1024, 768);
  std::vector<std::string> names;
  for (int k = 1; k <= 30; ++k) names.push_back("Ученик " + std::to_string(k));
  StartWithUsers(tree, p, names, 0);
  TfrmMain& f = *p.Form;
  // The 17 rows take 680 pixels, so they start at (768 - 680) / 2 = 44. A mark is 3 glyphs wide,
  // and its first glyph has its middle at x = 500 + 4 = 504.
  constexpr int kTop = (768 - 17 * 40) / 2, kMarkX = (1024 - 3 * kGlyph) / 2 + kGlyph / 2;
  auto markAbove = [&] { return p.Platform.Pixel(kMarkX, kTop - 40 + 20) == kFixtureBlue; };
  auto markBelow = [&] { return p.Platform.Pixel(kMarkX, kTop + 17 * 40 + 20) == kFixtureBlue; };
  // The colour in the middle of the first glyph of `row`, drawn as the `place`-th row shown.
  auto colour = [&](int row, int place) {
    // Row 0 has a fixed text and row k shows UserNames[k - 1]. The names differ in length, so the
    // sample point has to come from the measured width.
    const T1251String& text =
        row == 0 ? Ru("Создать пользователя...") : f.Users().UserNames[row - 1];
    return p.Platform.Pixel((1024 - f.Painter().GlyphTextWidth(gsBlue, text)) / 2 + kGlyph / 2,
                            kTop + place * 40 + 20);
  };
  // FirstShown is Selected - 8, which keeps the selection in the middle of the 17 places, held
  // between 0 and 31 - 17 = 14. So 15 gives 7, while 22 and 30 both give 14.
  struct Case {
    int Selected, FirstShown;
    bool Above, Below;
  } cases[] = {{0, 0, false, true}, {8, 0, false, true},   {9, 1, true, true},
               {15, 7, true, true}, {22, 14, true, false}, {30, 14, true, false}};
  // The cases share one running program and the inner loop only presses Down, so they must stay in
  // rising order of Selected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Selected);
    while (f.Users().SelectedUser < c.Selected) p.Key(vk::Down);
    ASSERT_EQ(f.Users().SelectedUser, c.Selected);
    EXPECT_EQ(colour(c.Selected, c.Selected - c.FirstShown), kFixtureGreen);
    // Places 0 and 16 are the first and last rows shown. Checking both proves where the window
    // starts and that it is full.
    for (int place : {0, 16}) {
      const int row = c.FirstShown + place;
      EXPECT_EQ(colour(row, place), row == c.Selected ? kFixtureGreen : kFixtureBlue) << row;
    }
    EXPECT_EQ(markAbove(), c.Above);
    EXPECT_EQ(markBelow(), c.Below);
  }
}

// On a 1024-pixel screen a name of 8-pixel glyphs holds 103 characters: 824 pixels and the
// band's 200.
TEST(UserListScreen, ANewNameStopsGrowingWhenItWouldNotFit) {
  TFixtureTree tree;
  WriteDefaultTree(tree);
  TProgram p(tree, {}, 1024, 768);
  p.Start();
  p.Key(vk::Return);
  ASSERT_EQ(p.Form->ViewState(), vsNewUser);
  // 103 glyphs take 824 + 200 = 1024 pixels, exactly the screen's width. A 104th would need 1032,
  // so the last 17 letters are refused.
  for (int k = 0; k < 120; ++k) p.Type("ж");
  EXPECT_EQ(p.Form->UserListScreen().NewUserName().size(), 103u);
  // The full name begins at (1024 - 824) / 2 = 100 and ends at 924, leaving 100 pixels on either
  // side for the band's fades.
  EXPECT_EQ(p.Platform.Pixel(100 + 1, 384 + 1), kFixtureBlue);
  EXPECT_EQ(p.Platform.Pixel(100 + 824 - 1, 384 + 1), kFixtureBlue);
  EXPECT_NE(p.Platform.Pixel(100 + 824 + 1, 384 + 1), kFixtureBlue);
  // Backspace makes room for one letter, so of the two typed next the first is taken and the
  // second refused.
  p.Key(vk::Back);
  p.Type("жж");
  EXPECT_EQ(p.Form->UserListScreen().NewUserName().size(), 103u);
  p.Key(vk::Return);
  ASSERT_EQ(p.Form->Users().UserCount, 1);
  // The name is stored at its full length, one byte of code page 1251 per letter.
  EXPECT_EQ(p.Form->Users().UserNames[0], T1251String(103, Ru("ж")[0]));
}
