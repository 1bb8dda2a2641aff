#include "screens/UserDeletion.h"

#include <utility>
#include <vector>

std::optional<TFileOpError> DeleteUserFiles(IUserFileOps& ops, const std::string& dataDir, int k,
                                            int n) {
  if (k < 1 || k > n) return std::nullopt;
  for (auto fileName : {StatsFileName, OptionsFileName}) {
    std::string own = dataDir + fileName(k);
    if (ops.Exists(own))
      if (std::string e = ops.Remove(own); !e.empty()) return TFileOpError{own, e};
  }
  if (k == n) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> renamed;
  for (auto fileName : {StatsFileName, OptionsFileName}) {
    std::string last = dataDir + fileName(n), target = dataDir + fileName(k);
    if (!ops.Exists(last)) continue;
    if (std::string e = ops.Rename(last, target); !e.empty()) {
      for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) ops.Rename(it->second, it->first);
      return TFileOpError{last, e};
    }
    renamed.emplace_back(last, target);
  }
  return std::nullopt;
}
