/*
 * Builds the file names that carry a user number, reads the number back out of a name, and carries
 * out the file operations that change the data folder. The names run through UserFileName in one
 * direction and NumberSpan in the other, so both must agree on prefixes and suffixes. TDiskFileOps
 * acts on the disk and turns errno into a TResult; TCountedFileOps numbers each step and may
 * refuse it before handing it to the operations it wraps.
 */
#include "userdata/UserFilesOps.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "userdata/AtomicFile.h"

std::string UserFileName(TUserFile file, int user) {
  const std::string n = std::to_string(user);
  switch (file) {
    case TUserFile::ufStats: return "stat" + n + ".dat";
    case TUserFile::ufOptions: return "opt" + n + ".ini";
    case TUserFile::ufStatsBackup: return "stat" + n + ".dat.bak";
    case TUserFile::ufKeys: return "keys" + n + ".dat";
    case TUserFile::ufKeysBackup: return "keys" + n + ".dat.bak";
    case TUserFile::ufDays: return "days" + n + ".dat";
    case TUserFile::ufDaysBackup: return "days" + n + ".dat.bak";
    case TUserFile::ufPairs: return "pairs" + n + ".dat";
    case TUserFile::ufPairsBackup: return "pairs" + n + ".dat.bak";
  }
  // Reached for a value that matches no case; UserFilePath then gives back the bare folder.
  return {};
}

std::string UserFilePath(const std::string& dataDir, TUserFile file, int user) {
  return dataDir + UserFileName(file, user);
}

std::string StatsFileName(int user) { return UserFileName(TUserFile::ufStats, user); }
std::string OptionsFileName(int user) { return UserFileName(TUserFile::ufOptions, user); }
std::string StatsBackupFileName(int user) { return UserFileName(TUserFile::ufStatsBackup, user); }
std::string KeysFileName(int user) { return UserFileName(TUserFile::ufKeys, user); }
std::string KeysBackupFileName(int user) { return UserFileName(TUserFile::ufKeysBackup, user); }
std::string DaysFileName(int user) { return UserFileName(TUserFile::ufDays, user); }
std::string DaysBackupFileName(int user) { return UserFileName(TUserFile::ufDaysBackup, user); }
std::string PairsFileName(int user) { return UserFileName(TUserFile::ufPairs, user); }
std::string PairsBackupFileName(int user) { return UserFileName(TUserFile::ufPairsBackup, user); }

// Lists the names whether or not the files exist. A new kind of file needs a case in UserFileName,
// a place here and, if its prefix is new, a pair in NumberSpan; otherwise UserFileNumber gives 0
// for it.
std::vector<std::string> UserFileNames(int user) {
  return {StatsFileName(user),     OptionsFileName(user),    StatsBackupFileName(user),
          KeysFileName(user),      KeysBackupFileName(user), DaysFileName(user),
          DaysBackupFileName(user), PairsFileName(user),     PairsBackupFileName(user)};
}

namespace {

// Where the user number of a user file's name begins and ends; {0, 0} for another name.
std::pair<size_t, size_t> NumberSpan(std::string_view fileName) {
  // None of these prefixes begins another, so once one matches, a mismatch further on can return
  // at once without trying the rest.
  for (auto [prefix, suffix] : {std::pair{"stat", ".dat"}, std::pair{"opt", ".ini"},
                                std::pair{"keys", ".dat"}, std::pair{"days", ".dat"},
                                std::pair{"pairs", ".dat"}}) {
    const std::string_view p(prefix);
    if (fileName.substr(0, p.size()) != p) continue;
    size_t end = p.size();
    // The number must start with 1 to 9, so "stat0.dat" and "stat01.dat" are not user files.
    if (end >= fileName.size() || fileName[end] < '1' || fileName[end] > '9') return {};
    while (end < fileName.size() && fileName[end] >= '0' && fileName[end] <= '9') ++end;
    // Nine digits at most keep the value within an int for atoi in UserFileNumber.
    if (end - p.size() > 9) return {};
    std::string_view rest = fileName.substr(end);
    if (rest.substr(0, 4) != suffix) return {};
    rest.remove_prefix(4);
    // After the suffix only a further dotted part may follow: "stat3.dat.bak" passes, "stat3.data"
    // does not.
    if (!rest.empty() && rest[0] != '.') return {};
    return {p.size(), end};
  }
  return {};
}

}  // namespace

int UserFileNumber(std::string_view fileName) {
  auto [begin, end] = NumberSpan(fileName);
  if (begin == end) return 0;
  return std::atoi(std::string(fileName.substr(begin, end - begin)).c_str());
}

// Replaces just the digits: "stat12.dat.bak" with user 3 becomes "stat3.dat.bak". A name without a
// user number comes back unchanged.
std::string RenumberedFileName(std::string_view fileName, int user) {
  auto [begin, end] = NumberSpan(fileName);
  if (begin == end) return std::string(fileName);
  return std::string(fileName.substr(0, begin)) + std::to_string(user) +
         std::string(fileName.substr(end));
}

// lstat does not follow links, so a dangling symbolic link still counts as a name that is taken.
bool TDiskFileOps::Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {

// Reads errno, so it must be called straight after the failed call, before anything else can
// change it.
TResult SystemFailure(const std::string& path) {
  return TResult::Failure(path, SystemErrorText(errno));
}

}  // namespace

TResult TDiskFileOps::Remove(const std::string& path) {
  return std::remove(path.c_str()) == 0 ? TResult{} : SystemFailure(path);
}

// rename replaces an existing target file without asking; a caller that must not lose one checks
// Exists first, as DeleteUser does. A failure names the source path.
TResult TDiskFileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? TResult{} : SystemFailure(from);
}

TResult TDiskFileOps::MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 ? TResult{} : SystemFailure(path);
}

TResult TDiskFileOps::Stage(const std::string& path, std::string_view bytes, std::string& temp) {
  return StageFile(path, bytes, temp);
}

TResult TDiskFileOps::Write(const std::string& path, std::string_view bytes) {
  return WriteFileAtomic(path, bytes);
}

// The leading :: is needed: without it the member would call itself without end.
void TDiskFileOps::SyncFolder(const std::string& folder) { ::SyncFolder(folder); }

// The count goes up before the callback runs, so the first step is number 1 and a refused step is
// counted too. If the callback fails step 3, the third operation never reaches Inner_, while the
// first two have already been carried out.
TResult TCountedFileOps::Step(const std::string& path) {
  ++Steps_;
  return BeforeStep_ ? BeforeStep_(Steps_, path) : TResult{};
}

TResult TCountedFileOps::Remove(const std::string& path) {
  if (TResult r = Step(path); !r.Ok()) return r;
  return Inner_.Remove(path);
}

TResult TCountedFileOps::Rename(const std::string& from, const std::string& to) {
  if (TResult r = Step(from); !r.Ok()) return r;
  return Inner_.Rename(from, to);
}

TResult TCountedFileOps::MakeFolder(const std::string& path) {
  if (TResult r = Step(path); !r.Ok()) return r;
  return Inner_.MakeFolder(path);
}

TResult TCountedFileOps::Stage(const std::string& path, std::string_view bytes,
                               std::string& temp) {
  // Cleared before the step, so that a refused one does not leave the caller with an old temporary
  // path.
  temp.clear();
  if (TResult r = Step(path); !r.Ok()) return r;
  return Inner_.Stage(path, bytes, temp);
}

TResult TCountedFileOps::Write(const std::string& path, std::string_view bytes) {
  if (TResult r = Step(path); !r.Ok()) return r;
  return Inner_.Write(path, bytes);
}

// A leftover that cannot be removed is skipped and left out of the result; the loop goes on to the
// next.
int RemoveSaveLeftovers(IUserFileOps& ops, const std::string& folder) {
  int removed = 0;
  for (const std::string& path : SaveLeftovers(folder))
    if (ops.Remove(path).Ok()) ++removed;
  return removed;
}
