#include "userdata/UserFilesOps.h"

#include <cerrno>
#include <cstdio>

#include "userdata/AtomicFile.h"

std::string StatsFileName(int user) { return "stat" + std::to_string(user) + ".dat"; }
std::string OptionsFileName(int user) { return "opt" + std::to_string(user) + ".ini"; }

bool TDiskFileOps::Exists(const std::string& path) { return FileExists(path); }

std::string TDiskFileOps::Remove(const std::string& path) {
  return std::remove(path.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}

std::string TDiskFileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}

std::vector<TFileOpError> RenumberUserFiles(IUserFileOps& ops, const std::string& dataDir,
                                            int k, int n) {
  std::vector<TFileOpError> errors;
  if (k < 1 || k > n) return errors;
  for (auto fileName : {StatsFileName, OptionsFileName}) {
    std::string own = dataDir + fileName(k);
    if (ops.Exists(own))
      if (std::string e = ops.Remove(own); !e.empty()) errors.push_back({own, e});
  }
  if (k == n) return errors;
  for (auto fileName : {StatsFileName, OptionsFileName}) {
    std::string last = dataDir + fileName(n);
    if (ops.Exists(last))
      if (std::string e = ops.Rename(last, dataDir + fileName(k)); !e.empty())
        errors.push_back({last, e});
  }
  return errors;
}
