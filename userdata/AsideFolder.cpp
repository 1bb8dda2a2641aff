/*
 * Moves chosen files into a fresh folder and reports how far it got. MoveFilesAside filters the
 * names, makes the folder, then renames file by file; its changes go through ops, while its
 * lookups read the disk directly. UserFilesIn returns bare names, the form MoveFilesAside takes.
 */
#include "userdata/AsideFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "userdata/AtomicFile.h"
#include "userdata/UserFilesOps.h"

std::string AsideFolderName(const std::tm& local) {
  char text[64];
  std::snprintf(text, sizeof text, "aside-%04d-%02d-%02d-%02d-%02d-%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

TAsideResult MoveFilesAside(IUserFileOps& ops, const std::string& dataDir,
                            const std::vector<std::string>& names, const std::tm& local) {
  namespace fs = std::filesystem;
  TAsideResult result;
  std::vector<std::string> present;
  for (const std::string& name : names) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is moved too.
    if (fs::exists(fs::symlink_status(dataDir + name, ec))) present.push_back(name);
  }
  if (present.empty()) return result;

  // A second setting-aside within the same second gets a folder of its own.
  const std::string base = dataDir + AsideFolderName(local);
  const std::string taken = SystemErrorText(EEXIST);
  // Starting from a made-up "exists" failure lets the loop run its first round. Later rounds
  // follow only that same error text, trying base, base-2 up to base-99; another error ends the
  // search at once.
  TResult made = TResult::Failure(base, taken);
  for (int i = 1; i <= 99 && !made.Ok() && made.Error().Error == taken; ++i) {
    std::string candidate = i == 1 ? base : base + "-" + std::to_string(i);
    made = ops.MakeFolder(candidate);
    if (made.Ok()) result.Folder = candidate + "/";
  }
  if (result.Folder.empty()) {
    result.FailedName = present.front();
    result.Error = made.Error().Error;
    return result;
  }
  for (const std::string& name : present) {
    // Files moved before a failure stay in the new folder, so Moved and Error can both be filled.
    if (TResult r = ops.Rename(dataDir + name, result.Folder + name); !r.Ok()) {
      result.FailedName = name;
      result.Error = r.Error().Error;
      break;
    }
    result.Moved.push_back(name);
  }
  if (result.Moved.empty()) {
    (void)ops.Remove(result.Folder);  // an empty folder left behind says nothing
    result.Folder.clear();
  }
  return result;
}

std::vector<std::string> UserFilesIn(const std::string& dataDir, int user) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    int number = UserFileNumber(name);
    // Number 0 means the name belongs to no user, which frees 0 to mean any user in the parameter.
    if (number != 0 && (user == 0 || number == user)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::tm LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}
