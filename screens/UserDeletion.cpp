#include "screens/UserDeletion.h"

#include <utility>
#include <vector>

namespace {

constexpr const char* DoomedSuffix = ".deleted";

}  // namespace

std::optional<TFileOpError> DeleteUserFiles(IUserFileOps& ops, const std::string& dataDir, int k,
                                            int n) {
  if (k < 1 || k > n) return std::nullopt;
  // Every step before the removal is a rename that can be undone, so a failure anywhere
  // gives every file back to its own user; the deleted user's files are removed last.
  std::vector<std::pair<std::string, std::string>> moved;
  auto undo = [&] {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) ops.Rename(it->second, it->first);
    moved.clear();
  };
  auto move = [&](const std::string& from, const std::string& to) -> std::optional<TFileOpError> {
    if (!ops.Exists(from)) return std::nullopt;
    if (std::string e = ops.Rename(from, to); !e.empty()) {
      undo();
      return TFileOpError{from, e};
    }
    moved.emplace_back(from, to);
    return std::nullopt;
  };

  const std::vector<std::string> freedNames = UserFileNames(k);
  for (const std::string& name : freedNames)
    if (auto e = move(dataDir + name, dataDir + name + DoomedSuffix)) return e;
  std::vector<std::string> doomed;
  doomed.reserve(moved.size());
  for (const auto& m : moved) doomed.push_back(m.second);

  if (k < n) {
    const std::vector<std::string> lastNames = UserFileNames(n);
    for (size_t i = 0; i < lastNames.size(); ++i)
      if (auto e = move(dataDir + lastNames[i], dataDir + freedNames[i])) return e;
  }

  for (size_t i = 0; i < doomed.size(); ++i) {
    if (std::string e = ops.Remove(doomed[i]); !e.empty()) {
      // Before the first removal everything can still go back. After it the user is gone;
      // what could not be removed stays behind under its marked name and is never read.
      if (i == 0) {
        undo();
        return TFileOpError{doomed[i], e};
      }
    }
  }
  return std::nullopt;
}
