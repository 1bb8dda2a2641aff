/*
 * Builds the glyph alphabet once and derives a 256-entry lookup table from it, which answers the
 * index and filter calls. The order of the characters is the glyph numbering, so moving one
 * renumbers those after it.
 */
#include "content/GlyphAlphabet.h"

#include <array>

namespace {

T1251String BuildAlphabet() {
  T1251String s;
  // Ё (0xA8) and ё (0xB8) lie outside both ranges, so the filter drops them.
  for (int c = 0xC0; c <= 0xDF; ++c) s += static_cast<char>(c);
  for (int c = 0xE0; c <= 0xFF; ++c) s += static_cast<char>(c);
  for (char c = '0'; c <= '9'; ++c) s += c;
  s += ".,!\"";
  s += static_cast<char>(0xB9);  // №
  s += ";%:?*()_+-=/ ";
  return s;
}

const std::array<unsigned char, 256>& IndexTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    const T1251String& a = GlyphAlphabet();
    for (size_t i = 0; i < a.size(); ++i)
      t[static_cast<unsigned char>(a[i])] = static_cast<unsigned char>(i + 1);
    return t;
  }();
  return table;
}

}  // namespace

const T1251String& GlyphAlphabet() {
  static const T1251String alphabet = BuildAlphabet();
  return alphabet;
}

// Without the cast a Cyrillic byte could be a negative index where char is signed.
int GlyphIndex(char c) { return IndexTable()[static_cast<unsigned char>(c)]; }

T1251String FilterToGlyphAlphabet(T1251View text) {
  T1251String out;
  out.reserve(text.size());
  for (char c : text)
    if (InGlyphAlphabet(c)) out += c;
  return out;
}
