/*
 * Writes files so that a reader finds either the old content or the complete new one, and deals
 * with what interrupted or damaged files leave behind. WriteFileAtomic stages the bytes in a
 * temporary file, renames it over the target and then syncs the folder. SaveLeftovers recognises
 * temporaries by the name pattern StageFile builds, so the two must change together. System errors
 * travel as TResult, or as text through an error pointer.
 */
#include "userdata/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Marks the temporary file of a save, followed by the saving process's id and mkstemp's
// six characters, so that a leftover is recognised as ours and its owner as gone.
constexpr std::string_view TempMark = ".tmp";

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may take only part of the bytes, so each round drops what was accepted and goes on with
// the rest. A signal before anything was written just repeats the call; on false, errno still
// holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

TResult Failure(const std::string& path, int errorNumber) {
  return TResult::Failure(path, SystemErrorText(errorNumber));
}

}  // namespace

TResult StageFile(const std::string& pathUtf8, std::string_view bytes, std::string& tempUtf8) {
  tempUtf8.clear();
  mode_t mode = 0644;
  struct stat st;
  if (::stat(pathUtf8.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure(pathUtf8, EISDIR);
    if (!S_ISREG(st.st_mode)) return Failure(pathUtf8, EINVAL);
    // A rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failure(pathUtf8, EACCES);
    mode = st.st_mode & 07777;
  }
  // For a.dat and process 123 this gives a name like a.dat.tmp123-Ab3dEf. Staying in the target's
  // folder keeps both on one filesystem, which rename requires.
  std::string temp = pathUtf8 + std::string(TempMark) + std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failure(pathUtf8, errno);
  // The error number arrives by value, taken before close and unlink can change errno.
  auto abandon = [&](int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure(pathUtf8, e);
  };
  // mkstemp creates the file with mode 0600. fchmod ignores the umask, so the old file's bits are
  // restored exactly, or 0644 is set for a new file.
  if (::fchmod(fd, mode) != 0) return abandon(errno);
  if (!WriteAll(fd, bytes)) return abandon(errno);
  // The data must be on disk before the caller renames; otherwise a crash could leave the new name
  // on an empty or partial file.
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return Failure(pathUtf8, e);
  }
  tempUtf8 = std::move(temp);
  return {};
}

void SyncFolder(const std::string& folderUtf8) {
  int dirFd = ::open(folderUtf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

TResult WriteFileAtomic(const std::string& pathUtf8, std::string_view bytes) {
  std::string temp;
  if (TResult r = StageFile(pathUtf8, bytes, temp); !r.Ok()) return r;
  if (::rename(temp.c_str(), pathUtf8.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return Failure(pathUtf8, e);
  }
  // The rename itself must reach the disk too.
  SyncFolder(FolderOf(pathUtf8));
  return {};
}

std::string DamagedCopyName(const std::string& pathUtf8) {
  namespace fs = std::filesystem;
  for (int i = 1; i <= 99; ++i) {
    std::string candidate = pathUtf8 + ".damaged" + (i == 1 ? std::string() : std::to_string(i));
    std::error_code ec;
    // A dangling link also occupies its name here, because the link itself is examined and not its
    // target.
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return {};
}

std::string KeepDamagedCopy(const std::string& pathUtf8, bool move, std::string* error) {
  namespace fs = std::filesystem;
  std::string target = DamagedCopyName(pathUtf8);
  if (target.empty()) {
    if (error) *error = SystemErrorText(EEXIST);
    return {};
  }
  std::error_code ec;
  if (move)
    fs::rename(pathUtf8, target, ec);
  else
    fs::copy_file(pathUtf8, target, fs::copy_options::none, ec);
  if (ec) {
    if (error) *error = SystemErrorText(ec.value());
    return {};
  }
  return target;
}

std::vector<std::string> SaveLeftovers(const std::string& folderUtf8) {
  namespace fs = std::filesystem;
  std::vector<std::string> leftovers;
  std::error_code ec;
  for (fs::directory_iterator it(folderUtf8, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    size_t mark = name.rfind(TempMark);
    if (mark == std::string::npos || mark == 0) continue;
    std::string_view rest = std::string_view(name).substr(mark + TempMark.size());
    size_t dash = rest.find('-');
    // In a.dat.tmp123-Ab3dEf the rest is 123-Ab3dEf: ten characters with the dash at 3, and 10 - 3
    // - 1 = 6 matches the suffix length.
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 6) continue;
    std::string_view digits = rest.substr(0, dash);
    // Nine digits at most keep the number within a 32-bit pid_t and std::stol from throwing.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    pid_t owner = static_cast<pid_t>(std::stol(std::string(digits)));
    // A save of another running copy of the program is still under way; its file is not
    // ours to take. Our own process saves nothing while it looks.
    if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno != ESRCH)) continue;
    std::error_code typeError;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), typeError))) continue;
    leftovers.push_back(it->path().string());
  }
  return leftovers;
}

TResult WriteNewFile(const std::string& pathUtf8, std::string_view bytes, unsigned mode) {
  // O_EXCL makes the check for a free name and the creation one step, so a file appearing at the
  // last moment gives EEXIST instead of being overwritten.
  int fd = ::open(pathUtf8.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Failure(pathUtf8, errno);
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(pathUtf8.c_str());
    return Failure(pathUtf8, e);
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(pathUtf8.c_str());
    return Failure(pathUtf8, e);
  }
  // The umask may have taken bits away that the file needs.
  ::chmod(pathUtf8.c_str(), mode);
  return {};
}
