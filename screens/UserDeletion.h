#pragma once
// The file side of deleting a user: numbers stay dense, so the last user's files move into
// the number that was freed.
#include <optional>
#include <string>

#include "userdata/UserFilesOps.h"

// Removes user k's files and, when k < n, renames user n's files to number k. Absent files are
// skipped. Stops at the first failure and undoes the renames already made, so that no user is
// left holding another user's files; the failure is returned. dataDir ends with '/'.
std::optional<TFileOpError> DeleteUserFiles(IUserFileOps& ops, const std::string& dataDir, int k,
                                            int n);
