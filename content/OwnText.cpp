/*
 * Turns a file's bytes into text the keyboard can type, then hands it out one exercise at a time.
 * ReadOwnText loads the file and passes its bytes through ReduceOwnText, keeping the result and
 * its hash in the caller's cache. OwnTextPartAt and OwnTextPercent then work on that reduced text,
 * where one character is one byte, so a position is a plain index. Cutting relies on the reduction
 * having left single spaces and none at the ends.
 */
#include "content/OwnText.h"

#include <algorithm>

#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "content/GlyphAlphabet.h"

namespace {

bool IsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f' ||
         cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
         cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0x85;
}

// The keyboard's form of a typographic character, or nullptr when it has none of its own.
const char* KeyboardForm(uint32_t cp) {
  // The results are Windows-1251 bytes, and a form may be longer than one character: an ellipsis
  // becomes three dots. Plain ' and ` are mapped too, both to the double quote.
  switch (cp) {
    case 0x0451: return "\xE5";  // ё
    case 0x0401: return "\xC5";  // Ё
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2039:
    case 0x203A:
    case '\'':
    case '`':
    case 0x00B4: return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
    case 0x00AD: return "-";
    case 0x2026: return "...";
    default: return nullptr;
  }
}

// Expects a code point as DecodeUtf8 yields it and checks no range. Example: 0x0416 gives 0xC0 |
// 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

TOwnTextReduction ReduceOwnText(std::string_view bytes) {
  TOwnTextReduction r;
  if (bytes.size() > MaxOwnTextBytes) {
    r.Error = "файл больше " + std::to_string(MaxOwnTextBytes >> 20) + " МБ";
    return r;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    r.Error = "это не текст в кодировке UTF-8 или Windows-1251";
    return r;
  }
  // The mark goes before the validity check and is not counted as dropped.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  r.Utf8 = IsValidUtf8(bytes);
  // Both encodings end up as UTF-8, so one loop serves them. Pure ASCII is valid UTF-8 and takes
  // the first branch.
  const std::string utf8 = r.Utf8 ? std::string(bytes) : Cp1251ToUtf8(As1251(bytes));
  bool pendingSpace = false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 0) {  // cannot happen after the checks above; skip the byte all the same
      ++i;
      ++r.Dropped;
      continue;
    }
    i += n;
    if (IsSpace(cp)) {
      pendingSpace = true;
      continue;
    }
    if (cp == 0xFEFF || cp == 0x200B || cp == 0x200C || cp == 0x200D) continue;  // invisible
    T1251String typed;
    if (const char* form = KeyboardForm(cp)) {
      typed = As1251(form);
    } else {
      const T1251String c = Utf8ToCp1251(EncodeUtf8(cp));
      // A '?' is accepted only if the source held one; otherwise it stands for a character
      // Windows-1251 lacks, which must count as dropped.
      if (c.size() == 1 && (c[0] != '?' || cp == '?') && InGlyphAlphabet(c[0])) typed = c;
    }
    if (typed.empty()) {
      ++r.Dropped;
      continue;
    }
    // The space is written only once a typed character follows, so none lands at either end. A
    // dropped character leaves the flag set: "a ☃ b" gives "a b", while "a☃b" gives "ab".
    if (pendingSpace && !r.Text.empty()) r.Text += ' ';
    pendingSpace = false;
    r.Text += typed;
  }
  if (r.Text.empty()) {
    r.Error = "в файле нет знаков, которые можно набрать";
    return r;
  }
  r.Ok = true;
  return r;
}

uint64_t OwnTextCheck(T1251View text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) {
    // Without the cast, a Cyrillic byte would be negative where char is signed, and its sign
    // extension would change the hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

TOwnTextPart OwnTextPartAt(T1251View text, int64_t position) {
  TOwnTextPart part;
  if (text.empty()) return part;
  size_t start = position > 0 && static_cast<uint64_t>(position) < text.size()
                     ? static_cast<size_t>(position)
                     : 0;
  // A position in the middle of a word (a file that changed) goes on from the next word.
  if (start > 0 && text[start - 1] != ' ') {
    const size_t space = text.find(' ', start);
    // No later space means the position was in the last word, so the text starts over.
    start = space == T1251View::npos ? 0 : space + 1;
  }
  size_t end;
  if (text.size() - start <= OwnTextPartLength) {
    end = text.size();
  } else {
    // The last word end within the length, or the end of a longer first word.
    end = text.rfind(' ', start + OwnTextPartLength);
    // A space found before start belongs to the previous part; the first word is then longer than
    // the limit and runs to its own end.
    if (end == T1251View::npos || end <= start) end = text.find(' ', start);
    if (end == T1251View::npos) end = text.size();
  }
  part.Text = T1251String(text.substr(start, end - start));
  // The + 1 steps over the space, so the next call begins on a word.
  part.Next = end + 1 < text.size() ? static_cast<int64_t>(end + 1) : 0;
  return part;
}

int OwnTextPercent(T1251View text, int64_t position) {
  if (text.empty() || position <= 0) return 0;
  return static_cast<int>(
      std::min<int64_t>(100, position * 100 / static_cast<int64_t>(text.size())));
}

bool ReadOwnText(const std::string& path, TOwnTextCache& cache) {
  // Clearing first keeps a failed read from leaving the previous file's text behind; Path stays
  // set even then. The path argument must not refer to cache.Path, which this line empties.
  cache = TOwnTextCache{};
  cache.Path = path;
  const TReadResult r = ReadFileBytes(path, MaxOwnTextBytes);
  if (r.Status == TReadStatus::rsMissing) {
    cache.Error = "файл не найден";
    return false;
  }
  if (r.Status == TReadStatus::rsTooLarge) {
    cache.Error = "файл больше " + std::to_string(MaxOwnTextBytes >> 20) + " МБ";
    return false;
  }
  if (!r.Ok()) {
    cache.Error = r.Error;
    return false;
  }
  TOwnTextReduction reduced = ReduceOwnText(r.Bytes);
  if (!reduced.Ok) {
    cache.Error = reduced.Error;
    return false;
  }
  cache.Text = std::move(reduced.Text);
  // Hashed from the cache because reduced.Text has just been moved from.
  cache.Check = OwnTextCheck(cache.Text);
  cache.Dropped = reduced.Dropped;
  return true;
}
