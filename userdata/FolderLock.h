#pragma once
// One program per data folder: the first run takes an exclusive lock on a file in the folder
// and keeps it until it ends. The system lets go of it when the process dies, however it dies,
// so a killed run never keeps the next one out.
#include <string>
#include <string_view>

inline constexpr std::string_view LockFileName = "vesko.lock";

enum class TLockState {
  lsTaken,        // this process holds the folder
  lsHeld,         // another process holds it
  lsUnavailable,  // no lock file could be opened (a folder that cannot be written, or none)
  lsBlocked,      // a folder stands in the lock file's place: the folder cannot be kept to one run
};

class TFolderLock {
 public:
  TFolderLock() = default;
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  // Takes the lock on dataDir (ending with '/') without waiting and writes this process's id
  // and the machine's name into the lock file. error: the reason for lsUnavailable and
  // lsBlocked. A link, a pipe or a socket in the lock file's place is replaced by a lock file.
  TLockState Take(const std::string& dataDir, std::string* error = nullptr);
  void Release();
  bool Held() const { return Fd_ >= 0; }

 private:
  int Fd_ = -1;
};
