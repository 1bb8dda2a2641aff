#pragma once
// Windows-1251 text helpers. Conversion to UTF-8 happens only at the edges
// (Pango, GTK, file names); everything else keeps one byte per character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string Cp1251ToUtf8(std::string_view cp1251);
// Characters without a Windows-1251 form become '?', and so does every byte of a malformed
// sequence.
std::string Utf8ToCp1251(std::string_view utf8);
// The length of the well-formed UTF-8 sequence at text[i], its code point in cp; 0 when the
// bytes there are not UTF-8 (overlong forms and surrogates included).
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp);
// Shorthand for the program's own Russian texts, written as UTF-8 in the source.
inline std::string Ru(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// Windows lower-casing of a single Windows-1251 character.
char LowerChar1251(char c);
inline bool IsUpper1251(char c) { return LowerChar1251(c) != c; }

// Round to nearest, halves to even (the default floating-point rounding mode).
int64_t RoundHalfEven(double v);

// "%.2f" with the decimal separator of the user's locale.
std::string FormatFixed2(double v);
// The decimal separator of the user's locale (',' under Russian settings).
char LocaleDecimalSeparator();

// Integers as the profile functions and the skin options read them: optional leading
// spaces, an optional sign, decimal digits or hex digits after $, x, X, 0x or 0X,
// nothing after. nullopt when the text is not such an integer.
std::optional<int64_t> ParseWinInteger(std::string_view text);

// A sentence of a message ends with one full stop: one is added to a text (a system's error
// description, say) unless it ends with a full stop, a question or exclamation mark or an
// ellipsis already. Trailing spaces go.
std::string Sentence(std::string_view text);
