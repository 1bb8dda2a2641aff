#pragma once
// The per-user files, and the file operations that change them: the seam through which tests
// stop a change after any of its steps.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"

enum class TUserFile {
  ufStats,
  ufOptions,
  ufStatsBackup,
  ufKeys,
  ufKeysBackup,
  ufDays,
  ufDaysBackup,
  ufPairs,
  ufPairsBackup
};

std::string UserFileName(TUserFile file, int user);
// The one way to the path of a user's file. dataDir ends with '/'.
std::string UserFilePath(const std::string& dataDir, TUserFile file, int user);

std::string StatsFileName(int user);        // "stat<N>.dat"
std::string OptionsFileName(int user);      // "opt<N>.ini"
std::string StatsBackupFileName(int user);  // "stat<N>.dat.bak": the statistics before a reset
std::string KeysFileName(int user);         // "keys<N>.dat": the record per key
std::string KeysBackupFileName(int user);   // "keys<N>.dat.bak": the record before a reset
std::string DaysFileName(int user);         // "days<N>.dat": the record by day
std::string DaysBackupFileName(int user);   // "days<N>.dat.bak": the record before a reset
std::string PairsFileName(int user);        // "pairs<N>.dat": the record per letter pair
std::string PairsBackupFileName(int user);  // "pairs<N>.dat.bak": the record before a reset
// The files that belong to user N and move with the user's number.
std::vector<std::string> UserFileNames(int user);
// The user number that a file name of the data folder carries: stat<N>.dat, opt<N>.ini,
// keys<N>.dat, days<N>.dat, pairs<N>.dat and any name that continues them after a dot (backups,
// damaged copies); 0 for any other name.
int UserFileNumber(std::string_view fileName);
// The same name with another user number ("stat3.dat.damaged" to "stat1.dat.damaged"); the
// name as it stands when it carries none.
std::string RenumberedFileName(std::string_view fileName, int user);

// Every operation that changes the data folder during a change of user files, and during the
// recovery of one at the start. Whoever changes the user files is given one; the program makes
// the disk's once, and tests wrap it to stop a change at any step.
class IUserFileOps {
 public:
  virtual ~IUserFileOps() = default;
  // Whether anything of that name is there.
  virtual bool Exists(const std::string& path) = 0;
  // A file, or an empty folder.
  virtual TResult Remove(const std::string& path) = 0;
  virtual TResult Rename(const std::string& from, const std::string& to) = 0;
  // A new folder; fails with EEXIST when the name is taken.
  virtual TResult MakeFolder(const std::string& path) = 0;
  // Writes bytes to a new temporary file beside path and names it in temp (AtomicFile's
  // StageFile).
  virtual TResult Stage(const std::string& path, std::string_view bytes, std::string& temp) = 0;
  // Replaces the file by write-then-rename.
  virtual TResult Write(const std::string& path, std::string_view bytes) = 0;
  // Makes the folder's renames and removals so far reach the disk.
  virtual void SyncFolder(const std::string& folder) = 0;
};

// The real file system.
class TDiskFileOps : public IUserFileOps {
 public:
  bool Exists(const std::string& path) override;
  TResult Remove(const std::string& path) override;
  TResult Rename(const std::string& from, const std::string& to) override;
  TResult MakeFolder(const std::string& path) override;
  TResult Stage(const std::string& path, std::string_view bytes, std::string& temp) override;
  TResult Write(const std::string& path, std::string_view bytes) override;
  void SyncFolder(const std::string& folder) override;
};

// Another implementation's operations, each step that changes the folder (Remove, Rename,
// MakeFolder, Stage, Write) numbered from 1 and shown first to BeforeStep with its path: a
// failed answer makes the step fail with it in place of the step, and a throw stops the change
// there, as a kill would.
class TCountedFileOps : public IUserFileOps {
 public:
  using TBeforeStep = std::function<TResult(long step, const std::string& path)>;
  TCountedFileOps(IUserFileOps& inner, TBeforeStep beforeStep)
      : Inner_(inner), BeforeStep_(std::move(beforeStep)) {}

  long Steps() const { return Steps_; }

  bool Exists(const std::string& path) override { return Inner_.Exists(path); }
  TResult Remove(const std::string& path) override;
  TResult Rename(const std::string& from, const std::string& to) override;
  TResult MakeFolder(const std::string& path) override;
  TResult Stage(const std::string& path, std::string_view bytes, std::string& temp) override;
  TResult Write(const std::string& path, std::string_view bytes) override;
  void SyncFolder(const std::string& folder) override { Inner_.SyncFolder(folder); }

 private:
  TResult Step(const std::string& path);

  IUserFileOps& Inner_;
  TBeforeStep BeforeStep_;
  long Steps_ = 0;
};

// Removes from the folder the temporary files of saves whose process ended before the save
// could finish (killed or crashed); returns how many.
int RemoveSaveLeftovers(IUserFileOps& ops, const std::string& folder);
