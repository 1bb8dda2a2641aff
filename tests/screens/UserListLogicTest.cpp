// The user list's decisions without pixels: selection, deletion, name entry, the band's fade.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "screens/UserListLogic.h"

namespace {

// The count is read before the names are moved out, since a moved-from vector no longer holds a
// reliable size. A selection of k means UserNames[k - 1], and 0 means the create row.
TUserList List(std::vector<T1251String> names, int selected) {
  TUserList l;
  l.UserCount = static_cast<int>(names.size());
  l.UserNames = std::move(names);
  l.SelectedUser = selected;
  return l;
}

}  // namespace

TEST(UserListLogic, SelectionStopsAtBothEnds) {
  struct Case {
    // Rows run from 0, the create row, to Count, the last user, so 3 is a valid selection among 3
    // users and the step down from it stays at 3.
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
  // The last name fills the gap instead of the later ones shifting down: without "b", "d" becomes
  // number 2 and "c" keeps number 3. Only one user changes number.
  TUserList middle = List({"a", "b", "c", "d"}, 2);
  RemoveSelectedUser(middle);
  EXPECT_EQ(middle.UserNames, (std::vector<T1251String>{"a", "d", "c"}));
  EXPECT_EQ(middle.UserCount, 3);
  EXPECT_EQ(middle.SelectedUser, 2);

  // Nothing has to fill the gap here, but a selection of 3 would point past two users, so it drops
  // to 2.
  TUserList last = List({"a", "b", "c"}, 3);
  RemoveSelectedUser(last);
  EXPECT_EQ(last.UserNames, (std::vector<T1251String>{"a", "b"}));
  EXPECT_EQ(last.SelectedUser, 2);

  TUserList only = List({"a"}, 1);
  RemoveSelectedUser(only);
  EXPECT_TRUE(only.UserNames.empty());
  EXPECT_EQ(only.UserCount, 0);
  EXPECT_EQ(only.SelectedUser, 0);

  // With the create row selected there is no user to remove, so the list must come back unchanged.
  TUserList createRow = List({"a"}, 0);
  RemoveSelectedUser(createRow);
  EXPECT_EQ(createRow.UserCount, 1);
}

TEST(UserListLogic, AppendingFillsTheSpareEntryFirst) {
  TUserList fresh;  // a list without a file: one empty entry, no users
  AppendUser(fresh, "a");
  EXPECT_EQ(fresh.UserNames, (std::vector<T1251String>{"a"}));
  EXPECT_EQ(fresh.SelectedUser, 1);
  // The spare entry is used up by now, so this name has to lengthen the vector.
  AppendUser(fresh, "b");
  EXPECT_EQ(fresh.UserNames, (std::vector<T1251String>{"a", "b"}));
  EXPECT_EQ(fresh.UserCount, 2);
  EXPECT_EQ(fresh.SelectedUser, 2);

  // Zero users and no spare entry either: the append must not assume that an entry 0 exists to
  // overwrite.
  TUserList emptied = List({}, 0);
  AppendUser(emptied, "c");
  EXPECT_EQ(emptied.UserNames, (std::vector<T1251String>{"c"}));
}

TEST(UserListLogic, NameEntryTakesOnlyGlyphCharacters) {
  T1251String name;
  // The Latin x, the tab and both forms of ё are dropped, while the space before the x is kept and
  // ends the name.
  for (char c : Ru("Ян 7№.,! x") + "\t" + Ru("ёЁ")) EditNewUserName(name, c);
  EXPECT_EQ(name, Ru("Ян 7№.,! "));
  // Code 8 is Backspace; it takes off that final space and returns true because the name changed.
  EXPECT_TRUE(EditNewUserName(name, 8));
  EXPECT_EQ(name, Ru("Ян 7№.,!"));
  T1251String empty;
  // Neither Backspace on an empty name nor Enter, code 13, changes anything, so both return false.
  EXPECT_FALSE(EditNewUserName(empty, 8));
  EXPECT_FALSE(EditNewUserName(empty, 13));
  EXPECT_TRUE(empty.empty());
}

TEST(UserListLogic, BandFadesBothEnds) {
  // The band is the text's width plus 100 columns of fade on either side. With w = 40 the fades
  // are columns 0 to 99 and 139 to 239, and -1 is expected in between.
  const int w = 40, band = w + 200;
  struct Case {
    int X, Alpha;
  } cases[] = {
      {0, 3},     // 255 - round(99 x 2.55f)
      {49, 128},  // 255 - round(127.49999...): the single-precision factor rounds down
      {89, 230},  // 255 - round(25.4999...)
      {99, 255},      {100, -1}, {w + 98, -1}, {w + 99, 255},  // d = 100
      {w + 149, 127},                                          // d = 50
      {w + 189, 25},                                           // d = 10
      {w + 198, 3},                                            // d = 1
      {w + 199, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectionBandAlpha(c.X, band), c.Alpha) << "x " << c.X;
  // The narrowest band: the two fades meet in column 99.
  EXPECT_EQ(SelectionBandAlpha(99, 200), 255);
  // On the right, d = 199 - 100 = 99 and 99 x 2.55 = 252.45, which rounds to 252.
  EXPECT_EQ(SelectionBandAlpha(100, 200), 252);
  EXPECT_EQ(SelectionBandAlpha(199, 200), 0);
}
