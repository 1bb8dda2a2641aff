#include "userdata/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/FileRead.h"

namespace {

std::string HostName() {
  char name[256] = {};
  // The last byte is kept out of reach, so the name stays terminated even when it is cut.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The lock file itself, never what a link in its place points to: a link would have this
// program write into another file, and a dangling one or a loop would let two runs share the
// folder. writable: opened for writing, so that the holder can note itself.
int OpenLockFile(const std::string& path, bool create, bool& writable) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | flags | (create ? O_CREAT | O_EXCL : 0), 0644);
  writable = fd >= 0;
  if (fd < 0 && !create && errno != ELOOP && errno != ENOENT)
    fd = ::open(path.c_str(), O_RDONLY | flags);
  return fd;
}

bool IsRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Whether path still names the file open as fd: another run may have replaced a damaged lock
// file between our open and our lock.
bool StillNamed(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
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
  // A few rounds at most: each one follows another run's repair of the lock file.
  for (int round = 0; round < 4; ++round) {
    bool writable = false;
    int fd = OpenLockFile(path, false, writable);
    if (fd < 0 && errno == ENOENT) {
      fd = OpenLockFile(path, true, writable);
      if (fd < 0 && errno == EEXIST) continue;  // another run made it meanwhile
    }
    if (fd >= 0 && !IsRegular(fd)) {
      ::close(fd);
      fd = -1;
      errno = ELOOP;
    }
    if (fd < 0) {
      const int e = errno;
      struct stat st {};
      // A link, a pipe or a socket in the lock file's place is no lock: it is replaced by one.
      // A folder there is not removed; the run is refused.
      if (e == ELOOP && ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
          ::unlink(path.c_str()) == 0)
        continue;
      if (e != ELOOP) {
        if (error) *error = SystemErrorText(e);
        return TLockState::lsUnavailable;
      }
      if (error) *error = "на месте файла " + path + " стоит папка или другой не обычный файл";
      return TLockState::lsBlocked;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      if (e == EWOULDBLOCK) return TLockState::lsHeld;
      if (error) *error = SystemErrorText(e);
      return TLockState::lsUnavailable;
    }
    if (!StillNamed(fd, path)) {
      ::close(fd);
      continue;
    }
    Fd_ = fd;
    // Without this note the lock holds all the same; a second start only cannot find this run.
    if (writable && ::ftruncate(fd, 0) == 0) {
      const std::string holder = std::to_string(::getpid()) + " " + HostName() + "\n";
      [[maybe_unused]] ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
    }
    return TLockState::lsTaken;
  }
  if (error) *error = "файл " + path + " всё время заменяет другая программа";
  return TLockState::lsBlocked;
}
