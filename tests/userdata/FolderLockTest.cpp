// One program per data folder: the lock, a holder that dies, and a second start asking the
// holder to come forward.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <future>

#include "TempDir.h"
#include "userdata/ComeForward.h"
#include "userdata/FolderLock.h"

namespace {

TEST(FolderLock, TheFirstTakesTheFolderAndTheSecondFindsItHeld) {
  TTempDir dir;
  TFolderLock first, second;
  EXPECT_EQ(first.Take(dir.Path), TLockState::lsTaken);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(GetFile(dir / "vesko.lock"), std::to_string(::getpid()) + " " + host + "\n");
  EXPECT_EQ(second.Take(dir.Path), TLockState::lsHeld);
  first.Release();
  EXPECT_EQ(second.Take(dir.Path), TLockState::lsTaken);
}

TEST(FolderLock, AKilledHolderKeepsNobodyOut) {
  TTempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TFolderLock lock;
    char c = lock.Take(dir.Path) == TLockState::lsTaken ? 't' : 'f';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 't');
  TFolderLock lock;
  EXPECT_EQ(lock.Take(dir.Path), TLockState::lsHeld);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(lock.Take(dir.Path), TLockState::lsTaken);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, AFolderThatIsNotThereCannotBeLocked) {
  TTempDir dir;
  TFolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(dir / "missing/", &error), TLockState::lsUnavailable);
  EXPECT_NE(error, "");
}

// What stands in the lock file's place is never followed: a link, a pipe or a socket is
// replaced by a lock file, so that the target stays as it is and a second run still finds the
// folder held; a folder there refuses the run.
TEST(FolderLock, ALinkOrAPipeInItsPlaceIsReplaced) {
  namespace fs = std::filesystem;
  struct TCase {
    const char* Name;
    std::function<void(const fs::path& lock, const fs::path& dir)> Make;
  };
  const TCase cases[] = {
      {"a link to another file",
       [](const fs::path& lock, const fs::path& dir) {
         PutFile((dir / "victim.txt").string(), "mine");
         fs::create_symlink(dir / "victim.txt", lock);
       }},
      {"a dangling link", [](const fs::path& lock,
                             const fs::path& dir) { fs::create_symlink(dir / "nowhere", lock); }},
      {"a link loop",
       [](const fs::path& lock, const fs::path&) { fs::create_symlink(lock, lock); }},
      {"a pipe", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0644); }},
  };
  for (const TCase& c : cases) {
    TTempDir dir;
    const fs::path lock = fs::path(dir.Path) / "vesko.lock";
    c.Make(lock, dir.Path);
    TFolderLock first, second;
    std::string error;
    EXPECT_EQ(first.Take(dir.Path, &error), TLockState::lsTaken) << c.Name << ": " << error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << c.Name;
    EXPECT_EQ(second.Take(dir.Path), TLockState::lsHeld) << c.Name;
    if (fs::exists(fs::path(dir.Path) / "victim.txt"))
      EXPECT_EQ(GetFile(dir / "victim.txt"), "mine");
  }
  TTempDir dir;
  fs::create_directory(fs::path(dir.Path) / "vesko.lock");
  TFolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(dir.Path, &error), TLockState::lsBlocked);
  EXPECT_NE(error.find("vesko.lock"), std::string::npos) << error;
}

// The holder's listener answers a request for its own folder, once it has read it; a folder
// nobody listens for, one that is not there, and a listener gone give no answer.
TEST(ComeForward, OnlyTheFoldersListenerAnswers) {
  TTempDir held, other;
  {
    TComeForwardListener listener;
    ASSERT_TRUE(listener.Listen(held.Path));
    TComeForwardListener twice;
    EXPECT_FALSE(twice.Listen(held.Path));
    EXPECT_FALSE(AskToComeForward(other.Path));
    EXPECT_FALSE(listener.TakeRequest());  // nothing waits

    std::future<bool> asked = std::async(std::launch::async, AskToComeForward, held.Path);
    pollfd p{listener.Fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1);
    EXPECT_TRUE(listener.TakeRequest());
    EXPECT_TRUE(asked.get());
  }
  EXPECT_FALSE(AskToComeForward(held.Path));
  TComeForwardListener missing;
  EXPECT_FALSE(missing.Listen(held / "missing/"));
  EXPECT_FALSE(AskToComeForward(held / "missing/"));
}

}  // namespace
