#pragma once
#include <string>
#include <string_view>

// The 92 characters that have glyph pictures, in glyph order (Windows-1251):
// А..Я, а..я, 0..9, then . , ! " № ; % : ? * ( ) _ + - = / and space.
const std::string& GlyphAlphabet();
// 1-based position of c in GlyphAlphabet, 0 when it is not there.
int GlyphIndex(char c);
inline bool InGlyphAlphabet(char c) { return GlyphIndex(c) != 0; }
// The text without the characters outside GlyphAlphabet.
std::string FilterToGlyphAlphabet(std::string_view text);
