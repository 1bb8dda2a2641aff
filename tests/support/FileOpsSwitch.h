#pragma once
#include <string>
#include <string_view>

#include "userdata/UserFilesOps.h"

// Forwards every operation to the operations it points at, which a test swaps while the
// program runs over it.
class TFileOpsSwitch : public IUserFileOps {
 public:
  explicit TFileOpsSwitch(IUserFileOps& target) : Target(&target) {}
  bool Exists(const std::string& path) override { return Target->Exists(path); }
  TResult Remove(const std::string& path) override { return Target->Remove(path); }
  TResult Rename(const std::string& from, const std::string& to) override {
    return Target->Rename(from, to);
  }
  TResult MakeFolder(const std::string& path) override { return Target->MakeFolder(path); }
  TResult Stage(const std::string& path, std::string_view bytes, std::string& temp) override {
    return Target->Stage(path, bytes, temp);
  }
  TResult Write(const std::string& path, std::string_view bytes) override {
    return Target->Write(path, bytes);
  }
  void SyncFolder(const std::string& folder) override { Target->SyncFolder(folder); }

  IUserFileOps* Target;
};
