#include "userdata/UserFilesOps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Fills data/ with stat and opt files of the given users, each holding its own name.
void MakeFiles(const TTempDir& dir, std::initializer_list<int> users) {
  for (int u : users) {
    PutFile(dir / StatsFileName(u), "stat of " + std::to_string(u));
    PutFile(dir / OptionsFileName(u), "opt of " + std::to_string(u));
  }
}

std::map<std::string, std::string> Contents(const TTempDir& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir.Path))
    out[e.path().filename().string()] = GetFile(e.path().string());
  return out;
}

TEST(UserFilesOps, DeletionKeepsNumbersDense) {
  struct {
    const char* Name;
    std::initializer_list<int> Users;
    int K, N;
    std::map<std::string, std::string> After;
  } cases[] = {
      {"user 2 of 4", {1, 2, 3, 4}, 2, 4,
       {{"stat1.dat", "stat of 1"}, {"opt1.ini", "opt of 1"}, {"stat2.dat", "stat of 4"},
        {"opt2.ini", "opt of 4"}, {"stat3.dat", "stat of 3"}, {"opt3.ini", "opt of 3"}}},
      {"user 2 of 4, user 4 without files", {1, 2, 3}, 2, 4,
       {{"stat1.dat", "stat of 1"}, {"opt1.ini", "opt of 1"}, {"stat3.dat", "stat of 3"},
        {"opt3.ini", "opt of 3"}}},
      {"the last user", {1, 2}, 2, 2, {{"stat1.dat", "stat of 1"}, {"opt1.ini", "opt of 1"}}},
      {"user without files", {2}, 1, 2, {{"stat1.dat", "stat of 2"}, {"opt1.ini", "opt of 2"}}},
      {"user 12 of 12", {1, 12}, 12, 12, {{"stat1.dat", "stat of 1"}, {"opt1.ini", "opt of 1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    MakeFiles(dir, c.Users);
    TDiskFileOps ops;
    EXPECT_TRUE(RenumberUserFiles(ops, dir.Path, c.K, c.N).empty());
    EXPECT_EQ(Contents(dir), c.After);
  }
}

// Records the operations and fails those it is told to.
class TScriptedOps : public IUserFileOps {
 public:
  std::map<std::string, bool> Files;
  std::string FailOn;
  std::vector<std::string> Log;
  bool Exists(const std::string& p) override { return Files.count(p) > 0; }
  std::string Remove(const std::string& p) override {
    Log.push_back("remove " + p);
    if (p == FailOn) return "busy";
    Files.erase(p);
    return {};
  }
  std::string Rename(const std::string& from, const std::string& to) override {
    Log.push_back("rename " + from + " " + to);
    if (from == FailOn) return "busy";
    Files.erase(from);
    Files[to] = true;
    return {};
  }
};

TEST(UserFilesOps, FailuresAreReturnedAndTheRestIsStillDone) {
  TScriptedOps ops;
  ops.Files = {{"d/stat2.dat", true}, {"d/opt2.ini", true}, {"d/stat3.dat", true}, {"d/opt3.ini", true}};
  ops.FailOn = "d/stat2.dat";
  std::vector<TFileOpError> errors = RenumberUserFiles(ops, "d/", 2, 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Path, "d/stat2.dat");
  EXPECT_EQ(errors[0].Error, "busy");
  EXPECT_EQ(ops.Log, (std::vector<std::string>{"remove d/stat2.dat", "remove d/opt2.ini",
                                               "rename d/stat3.dat d/stat2.dat",
                                               "rename d/opt3.ini d/opt2.ini"}));
  EXPECT_TRUE(RenumberUserFiles(ops, "d/", 0, 3).empty());
  EXPECT_TRUE(RenumberUserFiles(ops, "d/", 4, 3).empty());
}

TEST(UserFilesOps, FileNamesCarryTheirUsersNumber) {
  struct {
    const char* Name;
    int Number;
  } cases[] = {
      {"stat1.dat", 1},       {"opt12.ini", 12},        {"stat3.dat.bak", 3},
      {"stat3.dat.damaged2", 3}, {"opt7.ini.x", 7},     {"stat0.dat", 0},
      {"stat01.dat", 0},      {"stat.dat", 0},          {"stat1.dat2", 0},
      {"stat1.ini", 0},       {"opt1.dat", 0},          {"config.dat", 0},
      {"stat1x.dat", 0},      {"stat99999999999.dat", 0}, {"xstat1.dat", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UserFileNumber(c.Name), c.Number) << c.Name;
  EXPECT_EQ(UserFileNames(4), (std::vector<std::string>{"stat4.dat", "opt4.ini", "stat4.dat.bak"}));
}

}  // namespace
