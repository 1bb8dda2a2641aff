#pragma once
// The file side of deleting a user: numbers stay dense, so the last user's files move into
// the number that was freed.
#include <optional>
#include <string>

#include "userdata/UserFilesOps.h"

// Removes user k's files and, when k < n, renames user n's files to number k. Absent files are
// skipped. On the first failure every file goes back where it was, so that each user keeps
// all of its own files and no other; the failure is returned. dataDir ends with '/'.
std::optional<TFileOpError> DeleteUserFiles(IUserFileOps& ops, const std::string& dataDir, int k,
                                            int n);
