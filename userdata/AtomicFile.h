#pragma once
// The disk edge of the user files: saves that never leave a half-written file behind
// (temporary file, fsync, rename over the old one), and what keeps damaged files.
#include <string>
#include <string_view>
#include <vector>

#include "base/FileRead.h"
#include "base/Result.h"

// Replaces the file with bytes, or leaves the old one untouched when anything fails.
// A file without any write permission counts as read-only and is not replaced.
TResult WriteFileAtomic(const std::string& pathUtf8, std::string_view bytes);

// Creates the file with bytes and the permission bits only when the name is free, so that
// nothing already there is ever overwritten; a file that could not be written whole is
// removed again.
TResult WriteNewFile(const std::string& pathUtf8, std::string_view bytes, unsigned mode);

// The first half of a save: bytes written and flushed to a new temporary file beside path,
// named in tempUtf8, with the mode the file at path has; path itself is untouched. The
// temporary counts as a leftover for RemoveSaveLeftovers once this process has ended.
TResult StageFile(const std::string& pathUtf8, std::string_view bytes, std::string& tempUtf8);

// Makes the renames and removals done in the folder so far reach the disk.
void SyncFolder(const std::string& folderUtf8);

// The temporary files in the folder of saves whose process ended before the save could finish
// (killed or crashed), as full paths, for the caller to remove.
std::vector<std::string> SaveLeftovers(const std::string& folderUtf8);

// The first free name among path + ".damaged", ".damaged2" …; empty when all are taken.
std::string DamagedCopyName(const std::string& pathUtf8);

// Keeps a damaged file before anything overwrites it: copies it (or, with move, renames it)
// to path + ".damaged", or ".damaged2" … when those are taken. Returns the new path, or
// an empty string with error set.
std::string KeepDamagedCopy(const std::string& pathUtf8, bool move, std::string* error);
