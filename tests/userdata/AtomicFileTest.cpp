/*
 * Checks saving, reading and setting aside a file against the real file system, each test in a
 * temporary folder of its own. A save is judged by what the folder holds afterwards: the new text
 * under the old mode or, after a failure, the old text and no extra file. Reads are judged by
 * their status together with the error text and bytes that go with it, and damaged copies by the
 * names they get.
 */
#include "userdata/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

size_t FilesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  TTempDir dir;
  std::string path = dir / "stat1.dat";
  // The old text is far longer than the new one, so bytes left over from it would show in the
  // comparison.
  PutFile(path, std::string(1000, 'o'));
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(path, "new").Ok());
  EXPECT_EQ(GetFile(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  EXPECT_EQ(FilesIn(dir.Path), 1u);
  TReadResult r = ReadFileBytes(path);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Bytes, "new");
}

TEST(AtomicFile, FailedSavesKeepTheOldFile) {
  TTempDir dir;
  std::string readOnly = dir / "opt1.ini";
  PutFile(readOnly, "old");
  ::chmod(readOnly.c_str(), 0444);
  fs::create_directory(dir / "stat1.dat");
  // Three different obstacles: a file without write permission, a folder under the target's name,
  // and a parent folder that does not exist. Replacing by rename needs write permission on the
  // folder only, so the first must be refused on the file's own mode.
  struct {
    std::string Path;
  } cases[] = {{readOnly}, {dir / "stat1.dat"}, {dir / "missing/config.dat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    TResult r = WriteFileAtomic(c.Path, "new");
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Error().Error.empty());
  }
  EXPECT_EQ(GetFile(readOnly), "old");
  // The two entries are opt1.ini and the folder stat1.dat.
  EXPECT_EQ(FilesIn(dir.Path), 2u);  // no temporary left behind
}

TEST(AtomicFile, ReadingTellsMissingFromFailed) {
  TTempDir dir;
  fs::create_directory(dir / "folder");
  PutFile(dir / "big", std::string(100, 'x'));
  PutFile(dir / "plain", "");
  ::mkfifo((dir / "fifo").c_str(), 0644);
  struct {
    std::string Path;
    TReadStatus Status;
  } cases[] = {
      {dir / "absent", TReadStatus::rsMissing},
      {dir / "plain/below", TReadStatus::rsMissing},  // a file where a folder should be
      {dir / "folder", TReadStatus::rsFailed},
      {dir / "fifo", TReadStatus::rsFailed},  // must not block
      {dir / "big", TReadStatus::rsTooLarge},
      {dir / "plain", TReadStatus::rsOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    // The limit of 50 lies below the 100 bytes of "big", which must yield no bytes at all instead
    // of its first 50.
    TReadResult r = ReadFileBytes(c.Path, 50);
    EXPECT_EQ(r.Status, c.Status);
    // A missing file is an ordinary answer and carries no error text.
    EXPECT_EQ(r.Error.empty(), c.Status == TReadStatus::rsOk || c.Status == TReadStatus::rsMissing);
    EXPECT_TRUE(r.Bytes.empty());
  }
}

// Opening a device or a pipe can have effects of its own; what is not a regular file is
// refused without being opened.
TEST(AtomicFile, ReadingNeverOpensWhatIsNotARegularFile) {
  TTempDir dir;
  const std::string fifo = dir / "config.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch has to stand before the read, or an open would go unrecorded.
  ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
  TReadResult r = ReadFileBytes(fifo);
  EXPECT_EQ(r.Status, TReadStatus::rsFailed);
  char events[256];
  // With no event queued, the non-blocking descriptor makes this read return -1; a blocking one
  // would hang here.
  EXPECT_LT(::read(watch, events, sizeof events), 0) << "the pipe was opened";
  ::close(watch);
}

TEST(AtomicFile, DamagedCopiesNeverOverwriteEarlierOnes) {
  TTempDir dir;
  std::string path = dir / "config.dat";
  PutFile(path, "first");
  EXPECT_EQ(KeepDamagedCopy(path, false, nullptr), path + ".damaged");
  PutFile(path, "second");
  EXPECT_EQ(KeepDamagedCopy(path, true, nullptr), path + ".damaged2");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(GetFile(path + ".damaged"), "first");
  EXPECT_EQ(GetFile(path + ".damaged2"), "second");
  std::string error;
  // Failure shows as an empty name, with the reason in the error text.
  EXPECT_EQ(KeepDamagedCopy(dir / "absent", false, &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
