/*
 * Checks the mapping between user numbers and file names in both directions, on plain strings with
 * no disk access.
 */
#include "userdata/UserFilesOps.h"

#include <gtest/gtest.h>

namespace {

// A result of 0 means the name belongs to no user. That covers a leading zero, a missing number,
// the wrong extension and a number too large for an int. A tail counts only after a dot:
// stat3.dat.bak is user 3's, stat1.dat2 is nobody's.
TEST(UserFilesOps, FileNamesCarryTheirUsersNumber) {
  struct {
    const char* Name;
    int Number;
  } cases[] = {
      {"stat1.dat", 1},     {"opt12.ini", 12},
      {"stat3.dat.bak", 3}, {"stat3.dat.damaged2", 3},
      {"opt7.ini.x", 7},    {"stat0.dat", 0},
      {"stat01.dat", 0},    {"stat.dat", 0},
      {"stat1.dat2", 0},    {"stat1.ini", 0},
      {"opt1.dat", 0},      {"config.dat", 0},
      {"stat1x.dat", 0},    {"stat99999999999.dat", 0},
      {"xstat1.dat", 0},    {"keys5.dat", 5},
      {"keys5.dat.bak", 5}, {"keys5.dat.damaged", 5},
      {"keys05.dat", 0},    {"keys5.ini", 0},
      {"keys.dat", 0},      {"days7.dat", 7},
      {"days7.dat.bak", 7}, {"days7.ini", 0},
      {"pairs8.dat", 8},    {"pairs8.dat.bak", 8},
      {"pairs8.dat.damaged", 8}, {"pairs08.dat", 0},
      {"pairs.dat", 0},     {"pair8.dat", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UserFileNumber(c.Name), c.Number) << c.Name;
  // The vectors are compared whole, so the order of the names matters too.
  EXPECT_EQ(UserFileNames(4),
            (std::vector<std::string>{"stat4.dat", "opt4.ini", "stat4.dat.bak", "keys4.dat",
                                      "keys4.dat.bak", "days4.dat", "days4.dat.bak", "pairs4.dat",
                                      "pairs4.dat.bak"}));
}

// A name without a valid user number, such as config.dat or stat01.dat, comes back unchanged.
TEST(UserFilesOps, RenumberingKeepsWhatFollowsTheNumber) {
  struct {
    const char* Name;
    int User;
    const char* Renumbered;
  } cases[] = {
      {"stat3.dat", 1, "stat1.dat"},
      {"keys12.dat.bak", 3, "keys3.dat.bak"},
      {"opt3.ini.damaged2", 10, "opt10.ini.damaged2"},
      {"pairs5.dat.bak", 2, "pairs2.dat.bak"},
      {"config.dat", 1, "config.dat"},
      {"stat01.dat", 1, "stat01.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenumberedFileName(c.Name, c.User), c.Renumbered) << c.Name;
  EXPECT_EQ(UserFilePath("/d/", TUserFile::ufKeysBackup, 7), "/d/keys7.dat.bak");
}

}  // namespace
