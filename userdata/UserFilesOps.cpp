/*
 * Builds and parses the names of per-user files, and carries out the disk operations of a change
 * to them. NumberSpan is the one parser of names; both the number lookup and the renumbering rest
 * on it. Remove, Rename, Stage and Write first call BeforeStep, which advances a shared count and
 * may fail or end the run before the disk is touched.
 */
#include "userdata/UserFilesOps.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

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
  }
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

std::vector<std::string> UserFileNames(int user) {
  return {StatsFileName(user),     OptionsFileName(user),    StatsBackupFileName(user),
          KeysFileName(user),      KeysBackupFileName(user), DaysFileName(user),
          DaysBackupFileName(user)};
}

namespace {

// Where the user number of a user file's name begins and ends; {0, 0} for another name.
std::pair<size_t, size_t> NumberSpan(std::string_view fileName) {
  // Each suffix here is four characters long, and the fixed 4s below depend on it. No prefix
  // begins another, so once one matches a later mismatch can end the search.
  for (auto [prefix, suffix] : {std::pair{"stat", ".dat"}, std::pair{"opt", ".ini"},
                                std::pair{"keys", ".dat"}, std::pair{"days", ".dat"}}) {
    const std::string_view p(prefix);
    if (fileName.substr(0, p.size()) != p) continue;
    size_t end = p.size();
    // The number may not start with 0, so "stat0.dat" and "stat01.dat" carry none and each number
    // has a single spelling.
    if (end >= fileName.size() || fileName[end] < '1' || fileName[end] > '9') return {};
    while (end < fileName.size() && fileName[end] >= '0' && fileName[end] <= '9') ++end;
    // Nine digits at most keep the number within int, so the atoi in UserFileNumber cannot
    // overflow.
    if (end - p.size() > 9) return {};
    std::string_view rest = fileName.substr(end);
    if (rest.substr(0, 4) != suffix) return {};
    rest.remove_prefix(4);
    // Only a dot may continue the name: "stat3.dat.bak" is accepted, "stat3.data" is not.
    if (!rest.empty() && rest[0] != '.') return {};
    // For "stat12.dat.bak" this is {4, 6}. A match holds at least one digit, which is why callers
    // can take begin == end as no number.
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

std::string RenumberedFileName(std::string_view fileName, int user) {
  auto [begin, end] = NumberSpan(fileName);
  if (begin == end) return std::string(fileName);
  return std::string(fileName.substr(0, begin)) + std::to_string(user) +
         std::string(fileName.substr(end));
}

namespace {

TFileStepHook& StepHook() {
  static TFileStepHook hook;
  return hook;
}

long StepCount = 0;

// Runs before each step; the step's failure, if the hook makes one.
std::string BeforeStep() {
  ++StepCount;
  // While a hook is set it alone decides, and the environment variable is not consulted.
  if (StepHook()) return StepHook()(StepCount);
  // Read once, at the first step without a hook; a later change of the variable has no effect.
  // Text that is not a number gives 0, which kills nothing.
  static const long killAt = [] {
    const char* v = std::getenv("VESKO_KILL_AT_FILE_STEP");
    return v ? std::atol(v) : 0L;
  }();
  if (killAt > 0 && StepCount == killAt) ::raise(SIGKILL);
  return {};
}

}  // namespace

void SetFileStepHook(TFileStepHook hook) {
  StepHook() = std::move(hook);
  // Restarting the count makes the next operation step 1 for the new hook.
  StepCount = 0;
}

bool TDiskFileOps::Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as occupying
  // the name.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string TDiskFileOps::Remove(const std::string& path) {
  if (std::string e = BeforeStep(); !e.empty()) return e;
  return std::remove(path.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}

std::string TDiskFileOps::Rename(const std::string& from, const std::string& to) {
  if (std::string e = BeforeStep(); !e.empty()) return e;
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}

std::string TDiskFileOps::Stage(const std::string& path, std::string_view bytes,
                                std::string& temp) {
  // Cleared before the step can fail, so that a caller never finds the name from an earlier call
  // in temp.
  temp.clear();
  if (std::string e = BeforeStep(); !e.empty()) return e;
  TSaveResult r = StageFile(path, bytes, temp);
  return r.Ok ? std::string() : r.Error;
}

std::string TDiskFileOps::Write(const std::string& path, std::string_view bytes) {
  if (std::string e = BeforeStep(); !e.empty()) return e;
  TSaveResult r = WriteFileAtomic(path, bytes);
  return r.Ok ? std::string() : r.Error;
}

// The leading :: picks the free function; without it the member would call itself. This is not
// counted as a step.
void TDiskFileOps::SyncFolder(const std::string& folder) { ::SyncFolder(folder); }
