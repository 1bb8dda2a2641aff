#pragma once
// The per-user files, and the file operations that change them: the seam through which tests
// stop a change after any of its steps.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TUserFile {
  ufStats,
  ufOptions,
  ufStatsBackup,
  ufKeys,
  ufKeysBackup,
  ufDays,
  ufDaysBackup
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
// The files that belong to user N and move with the user's number.
std::vector<std::string> UserFileNames(int user);
// The user number that a file name of the data folder carries: stat<N>.dat, opt<N>.ini,
// keys<N>.dat, days<N>.dat and any name that continues them after a dot (backups, damaged copies);
// 0 for any other name.
int UserFileNumber(std::string_view fileName);
// The same name with another user number ("stat3.dat.damaged" to "stat1.dat.damaged"); the
// name as it stands when it carries none.
std::string RenumberedFileName(std::string_view fileName, int user);

// Every operation that changes the data folder during a change of user files.
class IUserFileOps {
 public:
  virtual ~IUserFileOps() = default;
  // Whether anything of that name is there.
  virtual bool Exists(const std::string& path) = 0;
  // The rest return an empty string on success, else the system's description of the failure.
  virtual std::string Remove(const std::string& path) = 0;
  virtual std::string Rename(const std::string& from, const std::string& to) = 0;
  // Writes bytes to a new temporary file beside path and names it in temp (AtomicFile's
  // StageFile).
  virtual std::string Stage(const std::string& path, std::string_view bytes, std::string& temp) = 0;
  // Replaces the file by write-then-rename.
  virtual std::string Write(const std::string& path, std::string_view bytes) = 0;
  // Makes the folder's renames and removals so far reach the disk.
  virtual void SyncFolder(const std::string& folder) = 0;
};

// The real file system. Each Remove, Rename, Stage and Write is one step of the run's count.
class TDiskFileOps : public IUserFileOps {
 public:
  bool Exists(const std::string& path) override;
  std::string Remove(const std::string& path) override;
  std::string Rename(const std::string& from, const std::string& to) override;
  std::string Stage(const std::string& path, std::string_view bytes, std::string& temp) override;
  std::string Write(const std::string& path, std::string_view bytes) override;
  void SyncFolder(const std::string& folder) override;
};

// Called before every step of TDiskFileOps with the step's number, counted from 1 since the
// hook was set: a non-empty answer makes the step fail with it as the reason, and a throw
// stops the change there, as a kill would. An empty function removes the hook. Without a
// hook, VESKO_KILL_AT_FILE_STEP=k makes the program kill itself (SIGKILL) in place of the
// run's k-th step, for the real-window tests.
using TFileStepHook = std::function<std::string(long step)>;
void SetFileStepHook(TFileStepHook hook);

struct TFileOpError {
  std::string Path;
  std::string Error;  // UTF-8
};
