#pragma once
// Fault injection for changes to the user files: file operations that stop a change after any
// step, as a kill would, or make a step fail; and a folder's files as a value, to compare
// before and after.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/FileOpsSwitch.h"
#include "userdata/UserFilesOps.h"

// Thrown in place of the step a kill stopped.
struct TKilled {};

enum class TFault {
  fKill,      // the run ends before step k; nothing after it happens
  fFail,      // step k fails, the others go on
  fFailFrom,  // step k and every later one fail: the disk has gone
};

// The operations of inner with the fault at step k; steps are counted from its construction.
class TStepFault : public TCountedFileOps {
 public:
  TStepFault(IUserFileOps& inner, long step, TFault fault)
      : TCountedFileOps(inner, [this, step, fault](long n, const std::string& path) -> TResult {
          if (n < step || (n > step && fault == TFault::fFail)) return {};
          Hit = true;
          if (fault == TFault::fKill) throw TKilled{};
          return TResult::Failure(path, "Injected failure");
        }) {}
  // The switch's operations go through the fault for its lifetime.
  TStepFault(TFileOpsSwitch& through, long step, TFault fault)
      : TStepFault(*through.Target, step, fault) {
    Switch_ = &through;
    Previous_ = through.Target;
    through.Target = this;
  }
  ~TStepFault() override {
    if (Switch_) Switch_->Target = Previous_;
  }
  TStepFault(const TStepFault&) = delete;
  TStepFault& operator=(const TStepFault&) = delete;

  bool Hit = false;  // whether the change reached step k

 private:
  TFileOpsSwitch* Switch_ = nullptr;
  IUserFileOps* Previous_ = nullptr;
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
