/*
 * Checks how user files are set aside in a time-stamped folder, against real temporary folders.
 * One test follows successful moves, including a name clash and an empty move; the other makes a
 * move fail midway by means of path length and looks at what stays where.
 */
#include "userdata/AsideFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempDir.h"

namespace {

// tm counts years from 1900 and months from 0, so 11 is December. The single-digit fields show the
// zero padding in the folder name.
std::tm Moment() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 3;
  t.tm_sec = 9;
  return t;
}

TEST(AsideFolder, MovesTheFilesIntoAFolderNamedForTheTime) {
  TDiskFileOps disk;
  TTempDir dir;
  PutFile(dir / "config.dat", "list");
  PutFile(dir / "stat1.dat", "s1");
  PutFile(dir / "stat2.dat", "s2");
  EXPECT_EQ(AsideFolderName(Moment()), "aside-2026-12-05-07-03-09");
  EXPECT_EQ(UserFilesIn(dir.Path, 0), (std::vector<std::string>{"stat1.dat", "stat2.dat"}));
  EXPECT_EQ(UserFilesIn(dir.Path, 2), (std::vector<std::string>{"stat2.dat"}));

  TAsideResult first =
      MoveFilesAside(disk, dir.Path, {"config.dat", "absent", "stat1.dat"}, Moment());
  EXPECT_TRUE(first.Ok());
  EXPECT_EQ(first.Folder, dir / "aside-2026-12-05-07-03-09/");
  // The absent name is passed over without counting as a failure.
  EXPECT_EQ(first.Moved, (std::vector<std::string>{"config.dat", "stat1.dat"}));
  EXPECT_EQ(GetFile(first.Folder + "config.dat"), "list");
  EXPECT_FALSE(std::filesystem::exists(dir / "stat1.dat"));

  // Within the same second: a folder of its own, nothing written over.
  TAsideResult second = MoveFilesAside(disk, dir.Path, {"stat2.dat"}, Moment());
  EXPECT_EQ(second.Folder, dir / "aside-2026-12-05-07-03-09-2/");
  EXPECT_EQ(GetFile(second.Folder + "stat2.dat"), "s2");

  // Nothing to move: no folder.
  TAsideResult none = MoveFilesAside(disk, dir.Path, {"absent"}, Moment());
  EXPECT_TRUE(none.Ok());
  EXPECT_TRUE(none.Folder.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "aside-2026-12-05-07-03-09-3"));
}

TEST(AsideFolder, StopsAtTheFirstFileThatCannotMove) {
  TDiskFileOps disk;
  // A folder so deep that a long name still fits in it but no longer in a folder below it.
  TTempDir dir;
  std::string deep = dir.Path;
  // Ends at 4000 or 4001 characters. The 80-character name then fits Linux's 4096-byte path limit,
  // but the aside folder adds 26 more and exceeds it.
  while (deep.size() < 4000)
    deep += std::string(std::min<size_t>(200, 4000 - deep.size()), 'd') + "/";
  std::filesystem::create_directories(deep);
  const std::string longName(80, 'n');
  for (const std::string& name : {std::string("a"), longName, std::string("c")})
    PutFile(deep + name, name);
  TAsideResult r = MoveFilesAside(disk, deep, {"a", longName, "c"}, Moment());
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.FailedName, longName);
  // The file moved before the failure is not brought back, and "c", short enough to move, is not
  // tried.
  EXPECT_EQ(r.Moved, (std::vector<std::string>{"a"}));
  EXPECT_EQ(GetFile(deep + longName), longName);
  EXPECT_EQ(GetFile(deep + "c"), "c");
}

}  // namespace
