#pragma once
// Deleting a user as one change of the data folder: user numbers stay dense, so the last
// user's files take the number that was freed, and the list is written in the same change.
#include <string>
#include <string_view>

#include "userdata/UserFilesOps.h"
#include "userdata/UserList.h"

inline constexpr std::string_view DeletedSuffix = ".deleted";

struct TDeletion {
  // The list on disk is the list without the user and the files follow it (or the next start
  // finishes what is left). When false, every file and the list are as they were.
  bool Deleted = false;
  std::string Error;  // UTF-8, the whole message; empty when all went well
};

// Deletes user `user` of `before`: its files go, the last user's files are renumbered to
// `user`, and config.dat becomes `after` (the list without the user, as the list screen
// made it). dataDir ends with '/'.
TDeletion DeleteUser(IUserFileOps& ops, const std::string& dataDir, const TUserList& before,
                     int user, const TUserList& after);
