#pragma once
// Fault injection for changes to the user files: the step hook of TDiskFileOps stops a change
// after any step, as a kill would, or makes a step fail; and a folder's files as a value, to
// compare before and after.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "userdata/UserFilesOps.h"

// Thrown in place of the step a kill stopped.
struct TKilled {};

enum class TFault {
  fKill,      // the run ends before step k; nothing after it happens
  fFail,      // step k fails, the others go on
  fFailFrom,  // step k and every later one fail: the disk has gone
};

// Sets the hook for its lifetime; steps are counted from its construction.
class TStepFault {
 public:
  TStepFault(long step, TFault fault) {
    SetFileStepHook([this, step, fault](long n) -> std::string {
      if (n < step || (n > step && fault == TFault::fFail)) return {};
      Hit = true;
      if (fault == TFault::fKill) throw TKilled{};
      return "Injected failure";
    });
  }
  ~TStepFault() { SetFileStepHook({}); }
  TStepFault(const TStepFault&) = delete;
  TStepFault& operator=(const TStepFault&) = delete;

  bool Hit = false;  // whether the change reached step k
};

// Every entry of a folder: a file by its bytes, a folder as "<folder>" (its files under
// "name/"), so that no leftover of any kind goes unnoticed.
using TFolderFiles = std::map<std::string, std::string>;

inline TFolderFiles FolderFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  TFolderFiles files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_directory()) {
      files[name] = "<folder>";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Makes the folder hold exactly these files.
inline void SetFolderFiles(const std::string& dir, const TFolderFiles& files) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  for (const auto& [name, bytes] : files) {
    if (bytes == "<folder>") {
      fs::create_directories(fs::path(dir) / name);
      continue;
    }
    fs::create_directories((fs::path(dir) / name).parent_path());
    std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
  }
}
