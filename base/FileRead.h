#pragma once
// Reading the program's inputs: whole files of bounded size, and only regular files, so that
// a pipe, a device or an endless file in the place of one can neither block nor fill memory.
#include <cstddef>
#include <string>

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

bool FileExists(const std::string& pathUtf8);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& pathUtf8);

std::string SystemErrorText(int errorNumber);

// Paints draw only what is already in memory. A paint marks its extent with this guard; a file
// read while one is alive stops a debug build with the file's name and is counted in any build.
class TNoFileReads {
 public:
  TNoFileReads();
  ~TNoFileReads();
  TNoFileReads(const TNoFileReads&) = delete;
  TNoFileReads& operator=(const TNoFileReads&) = delete;
};

// How many files were read while a TNoFileReads guard was alive, since the start.
int FileReadsWhileForbidden();
