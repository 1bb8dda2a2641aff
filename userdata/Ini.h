#pragma once
// An INI file held in memory, read and written the way the Windows profile functions do:
// section and key names match without regard to case, values are trimmed and at most
// 2047 characters long, numbers are decimal or hexadecimal after $, x, X, 0x or 0X.
// Writing a key touches only that key's line; every other line is kept as it was.
// Text stays Windows-1251; lines are read up to CR or LF and written with CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
 public:
  static constexpr size_t MaxValueLength = 2047;

  static TIniFile Parse(std::string_view text);

  // nullopt when the section or the key is absent.
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // A 32-bit integer: decimal within the 32-bit range, or up to eight hex digits taken as
  // the bits of a signed 32-bit value (so 0xFF000000 reads as -16777216). Anything else,
  // and an absent key, gives the default.
  int64_t ReadInteger(std::string_view section, std::string_view key, int64_t defaultValue) const;
  // Any non-zero number is true; text that is not a number gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  bool SectionExists(std::string_view section) const;

  // Replaces the key's line or adds it at the end of its section; adds the section at the
  // end of the file when it is missing. Line breaks inside the value become spaces, so a
  // value can never add lines of its own; a value with blanks at either end, or one that
  // is itself in quotes, is written in quotes so that it reads back unchanged.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int64_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Every line followed by CR LF.
  std::string Serialize() const;

 private:
  std::vector<std::string> Lines;
};

// The value of a profile integer as the 32-bit reader sees it; nullopt when it is not one.
std::optional<int32_t> ParseProfileInt32(std::string_view text);
