#pragma once
// data/config.dat: user count, selected entry, skin of the user list, then one name a line.
// Windows-1251 text; lines end at CR or LF when read and with CR LF when written.
#include <cstdint>
#include <string>
#include <string_view>

#include "userdata/UserList.h"

constexpr size_t MaxUserListBytes = 1u << 20;
// More users than anyone types in; a count above it can only come from a damaged file.
constexpr int32_t MaxUsers = 100000;
// Far longer than a screen shows: the list screen measures its names at every key, and a name
// of a million characters would take seconds.
constexpr size_t MaxUserNameChars = 1000;

enum class TUserListDamage {
  udNone,
  udBadUserCount,     // not a decimal number, or negative: the empty list
  udBadSelectedUser,  // not a decimal number: the list is kept, the create-user entry selected
  udTooManyUsers,     // count beyond reason: the names present are kept
  udMissingNames,     // fewer names than users: the users without one are named by number
  udLongName,         // a name far longer than a screen shows: it is cut
};

struct TUserListParse {
  TUserList List;
  TUserListDamage Damage = TUserListDamage::udNone;
};

std::string StandardSkinName();  // "стандартная" as the list file keeps it
// The name a user whose name the list lost is shown by: "Пользователь 3".
T1251String NumberedUserName(int user);
// The list of a first start: no users, the create-user entry selected, the standard skin,
// and the one empty name that the first new user fills.
TUserList DefaultUserList();
// A skin name must name a folder directly under the skin tree and nothing else.
bool IsPlainFolderName(std::string_view name);

TUserListParse ParseUserList(std::string_view bytes);
std::string SerializeUserList(const TUserList& list);
