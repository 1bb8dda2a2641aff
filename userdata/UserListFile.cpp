/*
 * Turns the bytes of the user list into a TUserList and back. Reading always yields a list: a part
 * that cannot be used gets a fallback value, and the result carries a single damage code, so of
 * several kinds of damage only one is told. The count decides how many names are taken, and a name
 * belongs to its user by position alone.
 */
#include "userdata/UserListFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "base/Text.h"
#include "userdata/TextLines.h"

std::string StandardSkinName() { return BytesString(Ru("стандартная")); }

TUserList DefaultUserList() {
  TUserList list;
  list.UserNames = {T1251String()};
  list.UserCount = 0;
  list.SelectedUser = 0;
  list.LastSkinName = StandardSkinName();
  return list;
}

// The explicit length 2 puts the NUL byte into the search set; built from the bare literal, the
// view would end before it.
bool IsPlainFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

namespace {

// The count and selection lines hold plain decimal numbers; blanks around them are allowed.
std::optional<int32_t> ParseDecimalInt32(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  int32_t value = 0;
  // from_chars takes a minus sign but no plus, and reports a number beyond int32_t as an error;
  // comparing end refuses trailing characters, as in "12x".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

TUserListParse ParseUserList(std::string_view bytes) {
  TUserListParse result;
  std::vector<std::string_view> lines = SplitLines(bytes);
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };

  std::optional<int32_t> count = ParseDecimalInt32(line(0));
  std::optional<int32_t> selected = ParseDecimalInt32(line(1));
  if (!count || *count < 0) {
    result.List = DefaultUserList();
    result.Damage = TUserListDamage::udBadUserCount;
    return result;
  }
  // A bad selection alone costs only the selection.
  if (!selected) result.Damage = TUserListDamage::udBadSelectedUser;
  TUserList& list = result.List;
  list.UserCount = *count;
  // Three lines come before the names, so 5 lines hold 2 names; the test keeps the unsigned
  // subtraction from wrapping on a shorter file.
  size_t namesPresent = lines.size() > 3 ? lines.size() - 3 : 0;
  if (list.UserCount > MaxUsers) {
    list.UserCount = static_cast<int32_t>(std::min<size_t>(namesPresent, MaxUsers));
    result.Damage = TUserListDamage::udTooManyUsers;
  }
  // Users are numbered from 1, so a selection equal to the count is the last user: with 3 users, 3
  // stays and 4 becomes 0, with no damage code.
  list.SelectedUser = selected && *selected >= 0 && *selected <= list.UserCount ? *selected : 0;
  list.LastSkinName = std::string(line(2));
  if (!IsPlainFolderName(list.LastSkinName)) list.LastSkinName = StandardSkinName();
  list.UserNames.assign(static_cast<size_t>(list.UserCount), T1251String());
  for (size_t i = 0; i < list.UserNames.size(); ++i) {
    if (3 + i >= lines.size()) {
      // A list cut short: its users keep their numbers, and so their files.
      list.UserNames[i] = NumberedUserName(static_cast<int>(i + 1));
      if (result.Damage == TUserListDamage::udNone) result.Damage = TUserListDamage::udMissingNames;
      continue;
    }
    std::string_view name = lines[3 + i];
    // Windows-1251 has one byte per character, so cutting by bytes cannot split a character.
    if (name.size() > MaxUserNameChars) {
      name = name.substr(0, MaxUserNameChars);
      if (result.Damage == TUserListDamage::udNone) result.Damage = TUserListDamage::udLongName;
    }
    list.UserNames[i] = As1251(name);
  }
  return result;
}

T1251String NumberedUserName(int user) { return Ru("Пользователь ") + Digits1251(user); }

// Writes all of UserNames, whatever UserCount says; ParseUserList ignores names beyond the count.
std::string SerializeUserList(const TUserList& list) {
  std::string out;
  auto putLine = [&](std::string_view text) {
    // A line break inside a value would shift every line after it.
    for (char c : text) out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    out += "\r\n";
  };
  putLine(std::to_string(list.UserCount));
  putLine(std::to_string(list.SelectedUser));
  putLine(list.LastSkinName);
  for (const T1251String& name : list.UserNames) putLine(BytesOf(name));
  return out;
}
