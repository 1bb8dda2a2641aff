#pragma once
// The disk edge of the user files: whole-file reads with a size cap, and saves that
// never leave a half-written file behind (temporary file, fsync, rename over the old one).
#include <cstddef>
#include <string>
#include <string_view>

struct TSaveResult {
  bool Ok = true;
  std::string Error;  // the system's description of the failure, UTF-8
};

enum class TReadStatus { rsOk, rsMissing, rsTooLarge, rsFailed };

struct TReadResult {
  TReadStatus Status = TReadStatus::rsOk;
  std::string Bytes;
  std::string Error;  // UTF-8, set for rsTooLarge and rsFailed
  bool Ok() const { return Status == TReadStatus::rsOk; }
};

// A missing file (or a missing folder on the way) is rsMissing, not a failure. Anything that
// is not a regular file fails; a file longer than maxBytes is rsTooLarge and is not read.
TReadResult ReadFileBytes(const std::string& pathUtf8, size_t maxBytes = 64u << 20);

// Replaces the file with bytes, or leaves the old one untouched when anything fails.
// A file without any write permission counts as read-only and is not replaced.
TSaveResult WriteFileAtomic(const std::string& pathUtf8, std::string_view bytes);

// Removes from the folder the temporary files of saves whose process ended before the save
// could finish (killed or crashed); returns how many.
int RemoveSaveLeftovers(const std::string& folderUtf8);

bool FileExists(const std::string& pathUtf8);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& pathUtf8);

// Keeps a damaged file before anything overwrites it: copies it (or, with move, renames it)
// to path + ".damaged", or ".damaged2" … when those are taken. Returns the new path, or
// an empty string with error set.
std::string KeepDamagedCopy(const std::string& pathUtf8, bool move, std::string* error);

std::string SystemErrorText(int errorNumber);
