// The user list's decisions without pixels: selection, deletion, name entry, the band's fade.
#include <gtest/gtest.h>

#include <map>

#include "base/Text.h"
#include "screens/UserDeletion.h"
#include "screens/UserListLogic.h"

namespace {

TUserList List(std::vector<std::string> names, int selected) {
  TUserList l;
  l.UserCount = static_cast<int>(names.size());
  l.UserNames = std::move(names);
  l.SelectedUser = selected;
  return l;
}

// Files in memory, with chosen operations failing.
class TFakeFiles : public IUserFileOps {
 public:
  std::map<std::string, std::string> Files;  // path -> content
  std::string FailRename;  // a path whose rename fails
  std::string FailRemove;  // removing any path that starts with this fails
  bool Exists(const std::string& path) override { return Files.count(path) != 0; }
  std::string Remove(const std::string& path) override {
    if (!FailRemove.empty() && path.rfind(FailRemove, 0) == 0) return "denied";
    Files.erase(path);
    return {};
  }
  std::string Rename(const std::string& from, const std::string& to) override {
    if (from == FailRename) return "denied";
    Files[to] = Files[from];
    Files.erase(from);
    return {};
  }
};

}  // namespace

TEST(UserListLogic, SelectionStopsAtBothEnds) {
  struct Case {
    int Selected, Count, Step, Expected;
  } cases[] = {
      {0, 0, +1, 0}, {0, 0, -1, 0}, {0, 3, -1, 0}, {0, 3, +1, 1},
      {2, 3, +1, 3}, {3, 3, +1, 3}, {3, 3, -1, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MoveSelection(c.Selected, c.Count, c.Step), c.Expected)
        << c.Selected << " of " << c.Count << " step " << c.Step;
}

TEST(UserListLogic, RemovingAUserKeepsNumbersDense) {
  TUserList middle = List({"a", "b", "c", "d"}, 2);
  RemoveSelectedUser(middle);
  EXPECT_EQ(middle.UserNames, (std::vector<std::string>{"a", "d", "c"}));
  EXPECT_EQ(middle.UserCount, 3);
  EXPECT_EQ(middle.SelectedUser, 2);

  TUserList last = List({"a", "b", "c"}, 3);
  RemoveSelectedUser(last);
  EXPECT_EQ(last.UserNames, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(last.SelectedUser, 2);

  TUserList only = List({"a"}, 1);
  RemoveSelectedUser(only);
  EXPECT_TRUE(only.UserNames.empty());
  EXPECT_EQ(only.UserCount, 0);
  EXPECT_EQ(only.SelectedUser, 0);

  TUserList createRow = List({"a"}, 0);
  RemoveSelectedUser(createRow);
  EXPECT_EQ(createRow.UserCount, 1);
}

TEST(UserListLogic, AppendingFillsTheSpareEntryFirst) {
  TUserList fresh;  // a list without a file: one empty entry, no users
  AppendUser(fresh, "a");
  EXPECT_EQ(fresh.UserNames, (std::vector<std::string>{"a"}));
  EXPECT_EQ(fresh.SelectedUser, 1);
  AppendUser(fresh, "b");
  EXPECT_EQ(fresh.UserNames, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(fresh.UserCount, 2);
  EXPECT_EQ(fresh.SelectedUser, 2);

  TUserList emptied = List({}, 0);
  AppendUser(emptied, "c");
  EXPECT_EQ(emptied.UserNames, (std::vector<std::string>{"c"}));
}

TEST(UserListLogic, NameEntryTakesOnlyGlyphCharacters) {
  std::string name;
  for (char c : Ru("Ян 7№.,! x") + "\t" + Ru("ёЁ")) EditNewUserName(name, c);
  EXPECT_EQ(name, Ru("Ян 7№.,! "));
  EXPECT_TRUE(EditNewUserName(name, 8));
  EXPECT_EQ(name, Ru("Ян 7№.,!"));
  std::string empty;
  EXPECT_FALSE(EditNewUserName(empty, 8));
  EXPECT_FALSE(EditNewUserName(empty, 13));
  EXPECT_TRUE(empty.empty());
}

TEST(UserListLogic, BandFadesBothEnds) {
  const int w = 40, band = w + 200;
  struct Case {
    int X, Alpha;
  } cases[] = {
      {0, 3},            // 255 - round(99 x 2.55f)
      {49, 128},         // 255 - round(127.49999...): the single-precision factor rounds down
      {89, 230},         // 255 - round(25.4999...)
      {99, 255},   {100, -1}, {w + 98, -1},
      {w + 99, 255},     // d = 100
      {w + 149, 127},    // d = 50
      {w + 189, 25},     // d = 10
      {w + 198, 3},      // d = 1
      {w + 199, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectionBandAlpha(c.X, band), c.Alpha) << "x " << c.X;
  // The narrowest band: the two fades meet in column 99.
  EXPECT_EQ(SelectionBandAlpha(99, 200), 255);
  EXPECT_EQ(SelectionBandAlpha(100, 200), 252);
  EXPECT_EQ(SelectionBandAlpha(199, 200), 0);
}

TEST(UserDeletion, LastUserTakesTheFreedNumber) {
  const std::string d = "/d/";
  struct Case {
    const char* Name;
    int K, N;
    std::map<std::string, std::string> Before, After;
  } cases[] = {
      {"2 of 4, both with files", 2, 4,
       {{d + "stat2.dat", "s2"}, {d + "opt2.ini", "o2"}, {d + "stat4.dat", "s4"},
        {d + "opt4.ini", "o4"}, {d + "stat3.dat", "s3"}},
       {{d + "stat2.dat", "s4"}, {d + "opt2.ini", "o4"}, {d + "stat3.dat", "s3"}}},
      {"2 of 4, user 4 without files", 2, 4,
       {{d + "stat2.dat", "s2"}, {d + "opt2.ini", "o2"}, {d + "stat3.dat", "s3"}},
       {{d + "stat3.dat", "s3"}}},
      {"2 of 4, only user 4's options", 2, 4,
       {{d + "stat2.dat", "s2"}, {d + "opt4.ini", "o4"}}, {{d + "opt2.ini", "o4"}}},
      {"the last", 3, 3, {{d + "stat3.dat", "s3"}, {d + "stat1.dat", "s1"}},
       {{d + "stat1.dat", "s1"}}},
      {"statistics backups move with their users", 2, 4,
       {{d + "stat2.dat.bak", "b2"}, {d + "stat4.dat", "s4"}, {d + "stat4.dat.bak", "b4"}},
       {{d + "stat2.dat", "s4"}, {d + "stat2.dat.bak", "b4"}}},
      {"the last with a backup", 1, 1, {{d + "stat1.dat.bak", "b1"}}, {}},
  };
  for (const auto& c : cases) {
    TFakeFiles files;
    files.Files = c.Before;
    EXPECT_FALSE(DeleteUserFiles(files, d, c.K, c.N)) << c.Name;
    EXPECT_EQ(files.Files, c.After) << c.Name;
  }
}

TEST(UserDeletion, AFailureLeavesEveryUserWithAllOfItsOwnFiles) {
  const std::string d = "/d/";
  const std::map<std::string, std::string> before = {
      {d + "stat2.dat", "s2"}, {d + "opt2.ini", "o2"}, {d + "stat2.dat.bak", "b2"},
      {d + "stat4.dat", "s4"}, {d + "opt4.ini", "o4"}};
  struct Case {
    const char* Name;
    std::string FailRename, FailRemove, ErrorPath;
  } cases[] = {
      {"own statistics cannot move", d + "stat2.dat", "", d + "stat2.dat"},
      {"own backup cannot move", d + "stat2.dat.bak", "", d + "stat2.dat.bak"},
      {"the last user's options cannot move", d + "opt4.ini", "", d + "opt4.ini"},
      {"own statistics cannot be removed", "", d + "stat2.dat", ""},
  };
  for (const auto& c : cases) {
    TFakeFiles files;
    files.Files = before;
    files.FailRename = c.FailRename;
    files.FailRemove = c.FailRemove;
    auto error = DeleteUserFiles(files, d, 2, 4);
    ASSERT_TRUE(error) << c.Name;
    if (!c.ErrorPath.empty()) {
      EXPECT_EQ(error->Path, c.ErrorPath) << c.Name;
    }
    EXPECT_EQ(files.Files, before) << c.Name;
  }
}
