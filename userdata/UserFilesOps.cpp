#include "userdata/UserFilesOps.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "userdata/AtomicFile.h"

std::string StatsFileName(int user) { return "stat" + std::to_string(user) + ".dat"; }
std::string OptionsFileName(int user) { return "opt" + std::to_string(user) + ".ini"; }
std::string StatsBackupFileName(int user) { return StatsFileName(user) + ".bak"; }
std::string KeysFileName(int user) { return "keys" + std::to_string(user) + ".dat"; }
std::string KeysBackupFileName(int user) { return KeysFileName(user) + ".bak"; }
std::string DaysFileName(int user) { return "days" + std::to_string(user) + ".dat"; }
std::string DaysBackupFileName(int user) { return DaysFileName(user) + ".bak"; }

std::vector<std::string> UserFileNames(int user) {
  return {StatsFileName(user), OptionsFileName(user), StatsBackupFileName(user),
          KeysFileName(user), KeysBackupFileName(user), DaysFileName(user),
          DaysBackupFileName(user)};
}

int UserFileNumber(std::string_view fileName) {
  for (auto [prefix, suffix] :
       {std::pair{"stat", ".dat"}, std::pair{"opt", ".ini"}, std::pair{"keys", ".dat"},
        std::pair{"days", ".dat"}}) {
    std::string_view rest = fileName;
    if (rest.substr(0, std::string_view(prefix).size()) != prefix) continue;
    rest.remove_prefix(std::string_view(prefix).size());
    if (rest.empty() || rest[0] < '1' || rest[0] > '9') return 0;
    int number = 0;
    while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
      if (number > 100000000) return 0;
      number = number * 10 + (rest[0] - '0');
      rest.remove_prefix(1);
    }
    if (rest.substr(0, 4) != suffix) return 0;
    rest.remove_prefix(4);
    return rest.empty() || rest[0] == '.' ? number : 0;
  }
  return 0;
}

bool TDiskFileOps::Exists(const std::string& path) { return FileExists(path); }

std::string TDiskFileOps::Remove(const std::string& path) {
  return std::remove(path.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}

std::string TDiskFileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : SystemErrorText(errno);
}
