#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"

struct TUserList {
  std::vector<T1251String> UserNames{T1251String()};
  int32_t UserCount = 0;
  int32_t SelectedUser = 0;  // 0 = the create-user entry
  // The file's bytes: the folder name in Windows-1251, or its own bytes when Windows-1251
  // cannot hold it (base/FileNames.h).
  std::string LastSkinName;
};
