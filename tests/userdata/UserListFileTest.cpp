/*
 * Checks how the user list file is read and written. The file holds the user count, the selected
 * user and the skin, one to a line, and then a name per line. One test feeds raw bytes to
 * ParseUserList and compares the damage it reports and each field of the list it returns. The
 * others check the exact bytes of SerializeUserList, first for lists built in memory and then for
 * lists that came out of ParseUserList, so that the two functions are held to the same format.
 */
#include "tests/support/Bytes1251.h"
#include "userdata/UserListFile.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

using TNames = std::vector<T1251String>;

// A row of the table: the file's bytes, then what parsing must give. Rows are filled by position,
// so Count and Selected, both int32_t, would swap without a compile error.
struct TCase {
  const char* Name;
  // A literal turned into std::string ends at its first zero byte, so a row with a zero inside
  // gives its length, as "garbage" does with 6.
  std::string Bytes;
  // The count after parsing, which can differ from the file's: 2147483647 with two name lines
  // gives 2, while 3 with two name lines stays 3.
  int32_t Count;
  // Counted from 1, with 0 for no user. A number outside the list also becomes 0: with one user,
  // both 5 and -1 do.
  int32_t Selected;
  // The standard skin is expected when the line is missing, when it leads out of the tree, and
  // when the count is unusable, even if the file says "sky".
  std::string Skin;
  // Not always Count long: an unusable count gives 0 users and one empty name, but a valid count
  // of 0 gives no names.
  TNames Names;
  // A selection that is a number but out of range is corrected silently, as udNone; only one that
  // cannot be read as a number is udBadSelectedUser.
  TUserListDamage Damage;
};

TEST(UserListFile, Parses) {
  const std::string std1251 = RuBytes("стандартная");
  const TCase cases[] = {
      {"two users",
       "2\r\n1\r\nsky\r\nAnna\r\nBoris\r\n",
       2,
       1,
       "sky",
       {"Anna", "Boris"},
       TUserListDamage::udNone},
      {"LF and CR endings",
       "2\n2\rsky\nAnna\rBoris",
       2,
       2,
       "sky",
       {"Anna", "Boris"},
       TUserListDamage::udNone},
      // A list cut short keeps its users, each without a name named by number.
      {"missing name lines",
       "3\r\n0\r\nsky\r\nA\r\nB\r\n",
       3,
       0,
       "sky",
       {"A", "B", Ru("Пользователь 3")},
       TUserListDamage::udMissingNames},
      {"a name beyond reason",
       "1\r\n1\r\nsky\r\n" + std::string(900000, 'x') + "\r\n",
       1,
       1,
       "sky",
       {T1251String(MaxUserNameChars, 'x')},
       TUserListDamage::udLongName},
      {"extra name lines",
       "1\r\n1\r\nsky\r\nA\r\nB\r\nC\r\n",
       1,
       1,
       "sky",
       {"A"},
       TUserListDamage::udNone},
      {"spaces kept",
       "1\r\n1\r\nsky\r\n  a  b \r\n",
       1,
       1,
       "sky",
       {"  a  b "},
       TUserListDamage::udNone},
      {"no users", "0\r\n0\r\nsky\r\n\r\n", 0, 0, "sky", {}, TUserListDamage::udNone},
      {"Cyrillic",
       RuBytes("1\r\n1\r\nсиняя\r\nИван\r\n"),
       1,
       1,
       RuBytes("синяя"),
       {Ru("Иван")},
       TUserListDamage::udNone},
      {"selection past the list",
       "1\r\n5\r\nsky\r\nA\r\n",
       1,
       0,
       "sky",
       {"A"},
       TUserListDamage::udNone},
      {"negative selection",
       "1\r\n-1\r\nsky\r\nA\r\n",
       1,
       0,
       "sky",
       {"A"},
       TUserListDamage::udNone},
      {"skin that leaves the tree",
       "1\r\n1\r\n../../etc\r\nA\r\n",
       1,
       1,
       std1251,
       {"A"},
       TUserListDamage::udNone},
      {"empty skin line",
       "1\r\n1\r\n",
       1,
       1,
       std1251,
       {Ru("Пользователь 1")},
       TUserListDamage::udMissingNames},
      // Damaged: the usable empty list of a first start.
      {"count not a number",
       "two\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"negative count",
       "-3\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"count past 32 bits",
       "4294967296\r\n1\r\nsky\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"blanks around the numbers",
       "1 \r\n\t1\r\nsky\r\nA\r\n",
       1,
       1,
       "sky",
       {"A"},
       TUserListDamage::udNone},
      // A bad selection alone: the users stay, the create-user entry is selected.
      {"selection not a number",
       "2\r\none\r\nsky\r\nA\r\nB\r\n",
       2,
       0,
       "sky",
       {"A", "B"},
       TUserListDamage::udBadSelectedUser},
      {"selection in hex",
       "1\r\n0x1\r\nsky\r\nA\r\n",
       1,
       0,
       "sky",
       {"A"},
       TUserListDamage::udBadSelectedUser},
      {"selection empty",
       "1\r\n\r\nsky\r\nA\r\n",
       1,
       0,
       "sky",
       {"A"},
       TUserListDamage::udBadSelectedUser},
      {"count with $",
       "$1\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"count with 0x",
       "0x1\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"count with x",
       "x1\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"count with a plus",
       "+1\r\n1\r\nsky\r\nA\r\n",
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"empty file", "", 0, 0, std1251, {""}, TUserListDamage::udBadUserCount},
      {"garbage",
       std::string("\x00\xFF\x01\r\n\n", 6),
       0,
       0,
       std1251,
       {""},
       TUserListDamage::udBadUserCount},
      {"count beyond reason",
       "2147483647\r\n1\r\nsky\r\nA\r\nB\r\n",
       2,
       1,
       "sky",
       {"A", "B"},
       TUserListDamage::udTooManyUsers},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUserListParse r = ParseUserList(c.Bytes);
    // EXPECT, not ASSERT: a wrong field still lets the other fields and the later rows be checked.
    EXPECT_EQ(r.Damage, c.Damage);
    EXPECT_EQ(r.List.UserCount, c.Count);
    EXPECT_EQ(r.List.SelectedUser, c.Selected);
    EXPECT_EQ(r.List.LastSkinName, c.Skin);
    EXPECT_EQ(r.List.UserNames, c.Names);
  }
}

TEST(UserListFile, SavesWithCrLf) {
  // The default list has no users but one empty name, hence the blank fourth line.
  EXPECT_EQ(SerializeUserList(DefaultUserList()), RuBytes("0\r\n0\r\nстандартная\r\n\r\n"));
  // The fields go names, count, selection, skin, unlike the order of the lines in the file.
  TUserList list{{"A", " B "}, 2, 2, "sky"};
  EXPECT_EQ(SerializeUserList(list), "2\r\n2\r\nsky\r\nA\r\n B \r\n");
  // A line break in a stored value cannot shift the lines after it.
  TUserList broken{{"x\ny"}, 1, 1, "s\rk"};
  // Each break becomes one space, so the file keeps its four lines.
  EXPECT_EQ(SerializeUserList(broken), "1\r\n1\r\ns k\r\nx y\r\n");
}

TEST(UserListFile, LoadSaveRoundTrips) {
  // Only files already in the form the writer gives, with CRLF endings and as many names as the
  // count says, can come back byte for byte.
  const std::string files[] = {
      "0\r\n0\r\nsky\r\n",
      RuBytes("3\r\n2\r\nсиняя\r\n  Иван  Петров \r\n№1\r\n(a)+b=c/d\r\n"),
  };
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    EXPECT_EQ(SerializeUserList(ParseUserList(f).List), f);
  }
  // The empty line of a first start's list is not a user.
  EXPECT_EQ(SerializeUserList(ParseUserList("0\r\n0\r\nsky\r\n\r\n").List), "0\r\n0\r\nsky\r\n");
  // Missing name lines come back named by number; extra ones are dropped.
  EXPECT_EQ(SerializeUserList(ParseUserList("3\r\n1\r\ns\r\nA\r\nB\r\n").List),
            "3\r\n1\r\ns\r\nA\r\nB\r\n" + RuBytes("Пользователь 3") + "\r\n");
  EXPECT_EQ(SerializeUserList(ParseUserList("1\r\n1\r\ns\r\nA\r\nB\r\n").List),
            "1\r\n1\r\ns\r\nA\r\n");
}

}  // namespace
