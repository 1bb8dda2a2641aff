#pragma once
// The per-user files and the renumbering that keeps user numbers dense after a deletion.
#include <string>
#include <string_view>
#include <vector>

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
// keys<N>.dat, days<N>.dat and any name that continues them after a dot (backups, damaged copies); 0 for
// any other name.
int UserFileNumber(std::string_view fileName);

class IUserFileOps {
 public:
  virtual ~IUserFileOps() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Empty on success, else the system's description of the failure.
  virtual std::string Remove(const std::string& path) = 0;
  virtual std::string Rename(const std::string& from, const std::string& to) = 0;
};

// The real file system.
class TDiskFileOps : public IUserFileOps {
 public:
  bool Exists(const std::string& path) override;
  std::string Remove(const std::string& path) override;
  std::string Rename(const std::string& from, const std::string& to) override;
};

struct TFileOpError {
  std::string Path;
  std::string Error;  // UTF-8
};

