/*
 * Converts text between Windows-1251 and UTF-8, and formats and parses numbers and message
 * sentences. One table of the upper 128 characters serves both directions: indexed by byte on the
 * way to UTF-8, and inverted into a map for the way back. Incoming UTF-8 goes through the decoder
 * one sequence at a time; it reports bad bytes by a zero length, and the converter picks what
 * replaces them. Number formatting follows the C library locale in force at the call.
 */
#include "base/Text.h"

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_map>

namespace {

// Unicode code points of the bytes 0x80..0xFF; 0xFFFD marks the one unused byte.
constexpr uint16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Three bytes are the longest form needed, since every table value is below 0x10000. For example
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Built on the first call and never freed, so it stays usable while other static objects are
// destroyed. The 0xFFFD entry is left out, so a U+FFFD in the input becomes '?' rather than byte
// 0x98.
const std::unordered_map<uint32_t, char>& ReverseTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<uint32_t, char>;
    for (int i = 0; i < 128; ++i)
      if (kHighHalf[i] != 0xFFFD) (*t)[kHighHalf[i]] = static_cast<char>(0x80 + i);
    return t;
  }();
  return *table;
}

}  // namespace

std::string Cp1251ToUtf8(T1251View cp1251) {
  std::string out;
  // Cyrillic letters take two bytes; a few signs take three, and then the string may grow.
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? b : kHighHalf[b - 0x80]);
  }
  return out;
}

// The lead byte gives the length and the top bits, and each continuation byte adds six more: D0 96
// gives 0x10, then 0x416. cp may be overwritten even when 0 is returned, so test the length first.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
  if (i >= text.size()) return 0;
  auto b = static_cast<unsigned char>(text[i]);
  size_t len;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  if ((b & 0xE0) == 0xC0) {
    len = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The least code point each length may carry, indexed by length; C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return len;
}

T1251String Utf8ToCp1251(std::string_view utf8) {
  T1251String out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t len = DecodeUtf8(utf8, i, cp);
    // Skipping a single byte lets decoding resume at the next valid character: D0 41 gives "?A".
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += len;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      auto it = ReverseTable().find(cp);
      out += it == ReverseTable().end() ? '?' : it->second;
    }
  }
  return out;
}

void PrintTo(const T1251String& text, std::ostream* os) { *os << '"' << Cp1251ToUtf8(text) << '"'; }

char LowerChar1251(char c) {
  // Plain char may be signed, so the ranges above 0x7F are compared as unsigned.
  auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  if (b == 0xA8) return static_cast<char>(0xB8);  // Ё
  return c;
}

// nearbyint follows the current rounding mode, so halves go to even only while that mode is the
// default: 2.5 gives 2, 3.5 gives 4.
int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

char LocaleDecimalSeparator() {
  const lconv* lc = std::localeconv();
  // A separator of several bytes cannot be returned as one char, so it falls back to '.'.
  if (lc && lc->decimal_point && lc->decimal_point[0] && !lc->decimal_point[1])
    return lc->decimal_point[0];
  return '.';
}

T1251String FormatFixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  T1251String s(buf);
  // snprintf already follows LC_NUMERIC; normalise to the locale's one-byte separator.
  for (char& ch : s)
    if (ch == '.' || ch == ',') ch = LocaleDecimalSeparator();
  return s;
}

std::optional<int64_t> ParseWinInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The prefix comes after the sign, so "-0x1F" gives -31. A lone 0 not followed by x stays a
  // decimal digit.
  size_t prefix = 0;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
    prefix = 1;
  else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
    prefix = 2;
  const int base = prefix > 0 ? 16 : 10;
  i += prefix;
  // Refuses an empty text, a lone sign and a bare prefix such as "$".
  if (i >= text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * base + d;
    // Checked after every digit: the value before a step is below 2^40, so multiplying by 16
    // cannot overflow 64 bits.
    if (value > 0xFFFFFFFFFFull)
      return std::nullopt;  // far beyond 32 bits: not a number we can hold
  }
  int64_t v = static_cast<int64_t>(value);
  return negative ? -v : v;
}

std::string Sentence(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  std::string s(text);
  if (s.empty()) return s;
  const char last = s.back();
  // The ellipsis is three bytes in UTF-8, so it is compared as a string and not through the last
  // byte.
  const bool ellipsis = s.size() >= 3 && s.compare(s.size() - 3, 3, "…") == 0;
  if (last != '.' && last != '!' && last != '?' && !ellipsis) s += '.';
  return s;
}
