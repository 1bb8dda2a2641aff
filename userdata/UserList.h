#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TUserList {
  std::vector<std::string> UserNames{std::string()};
  int32_t UserCount = 0;
  int32_t SelectedUser = 0;  // 0 = the create-user entry
  // As the file keeps it: Windows-1251, or the folder name's own bytes when Windows-1251
  // cannot hold it (base/FileNames.h).
  std::string LastSkinName;
};
