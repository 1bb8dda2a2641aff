#pragma once
#include <string>
#include <string_view>

#include "base/Text.h"

// The 92 characters that have glyph pictures, in glyph order:
// А..Я, а..я, 0..9, then . , ! " № ; % : ? * ( ) _ + - = / and space.
const T1251String& GlyphAlphabet();
// 1-based position of c in GlyphAlphabet, 0 when it is not there.
int GlyphIndex(char c);
inline bool InGlyphAlphabet(char c) { return GlyphIndex(c) != 0; }
// The text without the characters outside GlyphAlphabet.
T1251String FilterToGlyphAlphabet(T1251View text);
