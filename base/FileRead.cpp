#include "base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Per thread: a paint of the main thread does not forbid what another thread reads.
thread_local int NoFileReadsDepth = 0;
std::atomic<int> ForbiddenReads{0};

void CheckReadAllowed(const std::string& path) {
  if (NoFileReadsDepth == 0) return;
  ++ForbiddenReads;
#ifndef NDEBUG
  std::fprintf(stderr, "A file was read during a paint: %s\n", path.c_str());
  std::abort();
#else
  (void)path;
#endif
}

}  // namespace

TNoFileReads::TNoFileReads() { ++NoFileReadsDepth; }
TNoFileReads::~TNoFileReads() { --NoFileReadsDepth; }

int FileReadsWhileForbidden() { return ForbiddenReads.load(); }

std::string SystemErrorText(int errorNumber) { return std::strerror(errorNumber); }

namespace {

// What stands in a file's place when it is not a file: the system would only say that an
// argument is invalid.
std::string NotAFileText(mode_t mode) {
  if (S_ISDIR(mode)) return SystemErrorText(EISDIR);
  if (S_ISFIFO(mode)) return "на месте файла именованный канал";
  if (S_ISSOCK(mode)) return "на месте файла сокет";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "на месте файла устройство";
  return "это не обычный файл";
}

}  // namespace

bool FileExists(const std::string& pathUtf8) {
  struct stat st;
  return ::stat(pathUtf8.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& pathUtf8) {
  struct stat st;
  return ::stat(pathUtf8.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TReadResult ReadFileBytes(const std::string& pathUtf8, size_t maxBytes) {
  CheckReadAllowed(pathUtf8);
  TReadResult r;
  // A device is never opened: opening some of them does something (a tape rewinds). The
  // check after opening stays, for a file swapped in between.
  struct stat before;
  if (::stat(pathUtf8.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    r.Status = TReadStatus::rsFailed;
    r.Error = NotAFileText(before.st_mode);
    return r;
  }
  // Non-blocking so that a FIFO in place of the file cannot hang the program.
  int fd = ::open(pathUtf8.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    int e = errno;
    r.Status = (e == ENOENT || e == ENOTDIR) ? TReadStatus::rsMissing : TReadStatus::rsFailed;
    if (r.Status == TReadStatus::rsFailed) r.Error = SystemErrorText(e);
    return r;
  }
  struct stat st;
  int statError = ::fstat(fd, &st) != 0 ? errno : 0;
  if (statError != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.Status = TReadStatus::rsFailed;
    r.Error = statError != 0 ? SystemErrorText(statError) : NotAFileText(st.st_mode);
    return r;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    r.Status = TReadStatus::rsTooLarge;
    r.Error = SystemErrorText(EFBIG);
    return r;
  }
  r.Bytes.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  for (;;) {
    if (have == r.Bytes.size()) {
      // The file may have grown since fstat; read on, but never past the cap.
      if (have >= maxBytes + 1) break;
      r.Bytes.resize(std::min(have + 4096, maxBytes + 1));
    }
    ssize_t n = ::read(fd, r.Bytes.data() + have, r.Bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      r.Status = TReadStatus::rsFailed;
      r.Error = SystemErrorText(e);
      r.Bytes.clear();
      return r;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  r.Bytes.resize(have);
  if (have > maxBytes) {
    r.Status = TReadStatus::rsTooLarge;
    r.Error = SystemErrorText(EFBIG);
    r.Bytes.clear();
  }
  return r;
}
