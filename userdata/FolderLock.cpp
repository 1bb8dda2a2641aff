#include "userdata/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/FileRead.h"

namespace {

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

TFolderLock::~TFolderLock() { Release(); }

void TFolderLock::Release() {
  if (Fd_ >= 0) ::close(Fd_);
  Fd_ = -1;
}

TLockState TFolderLock::Take(const std::string& dataDir, std::string* error) {
  Release();
  const std::string path = dataDir + std::string(LockFileName);
  // Close-on-exec: a process this one starts must not go on holding the folder after it.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd >= 0;
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = SystemErrorText(errno);
    return TLockState::lsUnavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return TLockState::lsHeld;
    if (error) *error = SystemErrorText(e);
    return TLockState::lsUnavailable;
  }
  Fd_ = fd;
  // Without this note the lock holds all the same; a second start only cannot find this run.
  if (writable && ::ftruncate(fd, 0) == 0) {
    const std::string holder = std::to_string(::getpid()) + " " + HostName() + "\n";
    [[maybe_unused]] ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
  }
  return TLockState::lsTaken;
}
