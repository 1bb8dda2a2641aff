/*
 * Reads and edits INI text held as a list of lines. Parse splits the text, the read and write
 * methods scan the lines for a section and key, and Serialize joins them again. Since edits touch
 * single lines, comments, blank lines and unknown keys survive a load and save. The typed methods
 * all go through ReadString and WriteString, so the rules for names and quotes live there.
 */
#include "userdata/Ini.h"

#include <limits>

#include "base/Text.h"
#include "userdata/TextLines.h"

namespace {

std::string_view Trim(std::string_view s) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Letter case is ignored through LowerChar1251, one byte at a time, so names must be in that
// single-byte encoding to match beyond ASCII.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar1251(a[i]) != LowerChar1251(b[i])) return false;
  return true;
}

// nullopt means that the line is no header, while "[]" is a header with an empty name. A missing
// bracket is tolerated: "[Main" gives "Main", and text after the bracket is ignored.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  size_t close = line.find(']');
  if (close != std::string_view::npos) line = line.substr(0, close);
  return Trim(line);
}

struct TKeyLine {
  std::string_view Key;
  std::string_view Value;
};

std::optional<TKeyLine> KeyLine(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  // The first equals sign splits the line, so "a=b=c" has the key "a" and the value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return TKeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

// A line break inside a value would start a new line in the file, which could read back as another
// key or section.
std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// A value that the reader would trim or unquote is written in quotes, so it reads back as
// it was written.
std::string QuotedIfNeeded(std::string value) {
  bool blankEnds = !value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                      value.back() == ' ' || value.back() == '\t');
  // The value "a" with its quotes gets a second pair, because ReadString strips one pair and would
  // otherwise lose the value's own.
  bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front();
  return blankEnds || quoted ? '"' + value + '"' : value;
}

}  // namespace

std::optional<int32_t> ParseProfileInt32(std::string_view text) {
  std::optional<int64_t> v = ParseWinInteger(text);
  if (!v) return std::nullopt;
  // The parsed number no longer shows how it was written, so the text is scanned again for the
  // sign and the hex prefix.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool hex =
      i < text.size() &&
      (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
       (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')));
  if (hex) {
    // Hex stands for a 32-bit pattern, so "$FFFFFFFF" becomes -1 and "-$FFFFFFFF" becomes 1. The
    // same number in decimal, 4294967295, is refused by the range check below.
    uint64_t magnitude = static_cast<uint64_t>(negative ? -*v : *v);
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (*v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*v);
}

TIniFile TIniFile::Parse(std::string_view text) {
  TIniFile ini;
  for (std::string_view line : SplitLines(text)) ini.Lines.emplace_back(line);
  return ini;
}

bool TIniFile::SectionExists(std::string_view section) const {
  for (const std::string& line : Lines)
    if (auto name = SectionName(line); name && SameName(*name, section)) return true;
  return false;
}

std::optional<std::string> TIniFile::ReadString(std::string_view section,
                                                std::string_view key) const {
  bool inSection = false;
  bool seenSection = false;
  for (const std::string& line : Lines) {
    if (auto name = SectionName(line)) {
      // Set only once the wanted section was found, so the next header of whatever name ends the
      // search. A later section with the same name is not read.
      if (seenSection) break;  // only the first section of that name counts
      inSection = SameName(*name, section);
      seenSection = inSection;
      continue;
    }
    if (!inSection) continue;
    auto kv = KeyLine(line);
    // The first matching key wins; a repeat further down has no effect.
    if (!kv || !SameName(kv->Key, key)) continue;
    std::string_view value = kv->Value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // The cut comes after unquoting, so the quotes do not count towards the limit.
    if (value.size() > MaxValueLength) value = value.substr(0, MaxValueLength);
    return std::string(value);
  }
  return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  std::optional<std::string> v = ReadString(section, key);
  return v ? std::move(*v) : std::string(defaultValue);
}

int64_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int64_t defaultValue) const {
  std::optional<std::string> v = ReadString(section, key);
  if (!v) return defaultValue;
  std::optional<int32_t> n = ParseProfileInt32(*v);
  // Text that is no 32-bit integer gives the default, the same as a missing key.
  return n ? *n : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Any number but 0 is true, so "2" and "-1" count as true as well.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // The key is trimmed because KeyLine trims it on reading.
  std::string newLine = OneLine(Trim(key)) + "=" + QuotedIfNeeded(OneLine(value));
  size_t header = Lines.size();
  for (size_t i = 0; i < Lines.size(); ++i)
    if (auto name = SectionName(Lines[i]); name && SameName(*name, section)) {
      header = i;
      break;
    }
  // No such section yet: it is added at the end of the file together with the key.
  if (header == Lines.size()) {
    Lines.push_back(std::string("[").append(OneLine(section)).append("]"));
    Lines.push_back(std::move(newLine));
    return;
  }
  size_t insertAt = header + 1;  // after the last non-blank line of the section
  for (size_t i = header + 1; i < Lines.size(); ++i) {
    if (SectionName(Lines[i])) break;
    // Replaces the first match, the one that ReadString finds. The whole line is rewritten, with
    // any spacing around the equals sign.
    if (auto kv = KeyLine(Lines[i]); kv && SameName(kv->Key, key)) {
      Lines[i] = std::move(newLine);
      return;
    }
    // With the header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, insertAt
    // ends as 3. The new key joins the others and the blank line still separates the sections.
    if (!Trim(Lines[i]).empty()) insertAt = i + 1;
  }
  Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(newLine));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TIniFile::Serialize() const {
  std::string out;
  for (const std::string& line : Lines) {
    out += line;
    // Each line ends with CR LF, the last one too, whatever line ends the text had when it was
    // read.
    out += "\r\n";
  }
  return out;
}
