// One program per data folder: the lock, who holds it, and a holder that dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "userdata/FolderLock.h"

namespace {

TEST(FolderLock, TheFirstTakesTheFolderAndTheSecondFindsItHeld) {
  TTempDir dir;
  // Two locks in one process must shut each other out as well, which classic POSIX record locks,
  // owned by the process, would not do.
  TFolderLock first, second;
  EXPECT_EQ(first.Take(dir.Path), TLockState::lsTaken);
  // gethostname may leave a cut name without its closing zero; the last byte is kept back for it.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(GetFile(dir / "vesko.lock"), std::to_string(::getpid()) + " " + host + "\n");
  EXPECT_EQ(LockHolder(dir.Path), ::getpid());
  EXPECT_EQ(second.Take(dir.Path), TLockState::lsHeld);
  first.Release();
  EXPECT_EQ(second.Take(dir.Path), TLockState::lsTaken);
}

TEST(FolderLock, AKilledHolderKeepsNobodyOut) {
  TTempDir dir;
  // The pipe makes the parent wait until the child has tried the lock; without it the parent could
  // get there first.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TFolderLock lock;
    char c = lock.Take(dir.Path) == TLockState::lsTaken ? 't' : 'f';
    // The child leaves by _exit so that it does not run on into the parent's test run and its
    // clean-up.
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 't');
  TFolderLock lock;
  EXPECT_EQ(lock.Take(dir.Path), TLockState::lsHeld);
  EXPECT_EQ(LockHolder(dir.Path), child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // waitpid has returned, so the child has ended and its lock with it. The lock file outlives it,
  // and Take must write the new holder over the old.
  EXPECT_EQ(lock.Take(dir.Path), TLockState::lsTaken);
  EXPECT_EQ(LockHolder(dir.Path), ::getpid());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, OnlyAHolderOnThisMachineUnderThisNameIsNamed) {
  TTempDir dir;
  const std::string self = std::to_string(::getpid());
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  // Nobody holds the folder here; each text fails to name a holder for its own reason, and 0
  // stands for none. Process 1 runs, but is another program.
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"another machine", self + " elsewhere.example\n"},
      {"another program", "1 " + std::string(host) + "\n"},
      {"no machine", self + "\n"},
      {"not a number", "x" + self + " " + host + "\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    PutFile(dir / "vesko.lock", c.Text);
    EXPECT_EQ(LockHolder(dir.Path), 0) << c.Name;
  }
}

TEST(FolderLock, AFolderThatIsNotThereCannotBeLocked) {
  TTempDir dir;
  TFolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(dir / "missing/", &error), TLockState::lsUnavailable);
  EXPECT_NE(error, "");
}

}  // namespace
