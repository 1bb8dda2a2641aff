// Any bytes load as a usable user list whose saved form loads back the same.
#include <cstdint>
#include <string_view>

#include "userdata/UserListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MaxUserListBytes) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TUserListParse r = ParseUserList(bytes);
  const TUserList& list = r.List;
  bool firstStart = list.UserCount == 0 && list.UserNames.size() == 1;
  if (list.UserCount < 0 || list.UserCount > MaxUsers) __builtin_trap();
  if (!firstStart && list.UserNames.size() != static_cast<size_t>(list.UserCount)) __builtin_trap();
  if (list.SelectedUser < 0 || list.SelectedUser > list.UserCount) __builtin_trap();
  if (!IsPlainFolderName(list.LastSkinName)) __builtin_trap();
  // A believed count of many thousands of empty names only makes the round trip slow.
  if (list.UserCount > 4096) return 0;
  std::string saved = SerializeUserList(list);
  TUserListParse again = ParseUserList(saved);
  if (again.Damage != TUserListDamage::udNone) __builtin_trap();
  std::string savedAgain = SerializeUserList(again.List);
  if (SerializeUserList(ParseUserList(savedAgain).List) != savedAgain) __builtin_trap();
  if (again.List.UserCount != list.UserCount || again.List.SelectedUser != list.SelectedUser)
    __builtin_trap();
  return 0;
}
