#pragma once
// Files taken out of the program's way without deleting them: moved into a folder of their
// own under the data folder, named by the date and time.
#include <ctime>
#include <string>
#include <vector>

#include "userdata/UserFilesOps.h"

// "aside-2026-12-15-16-13-34" for that local time.
std::string AsideFolderName(const std::tm& local);

struct TAsideResult {
  std::string Folder;              // UTF-8, ending with '/'; empty when none could be made
  std::vector<std::string> Moved;  // the names now in Folder
  std::string FailedName;          // the first name that could not be moved, if any
  std::string Error;               // its reason, or why no folder could be made; UTF-8
  bool Ok() const { return Error.empty(); }
};

// Moves the named files of dataDir (ending with '/') into a new folder named for the time,
// in the order given, and stops at the first failure. Names that do not exist are skipped;
// a folder that would stay empty is not left behind.
TAsideResult MoveFilesAside(IUserFileOps& ops, const std::string& dataDir,
                            const std::vector<std::string>& names, const std::tm& local);

// The names of dataDir's files that carry user number `user` (any user number when 0),
// in a stable order.
std::vector<std::string> UserFilesIn(const std::string& dataDir, int user);

std::tm LocalTimeNow();
