#pragma once
// Windows-1251 text and its helpers. Such text has a type of its own, so that it cannot be
// mixed with UTF-8 (messages, file names, GTK) without one of the explicit conversions below.
// Conversion to UTF-8 happens only at the edges (Pango, GTK, file names); everything else
// keeps one byte per character.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

struct TCp1251Traits : std::char_traits<char> {};
using T1251String = std::basic_string<char, TCp1251Traits>;
using T1251View = std::basic_string_view<char, TCp1251Traits>;

std::string Cp1251ToUtf8(T1251View cp1251);
// Characters without a Windows-1251 form become '?', and so does every byte of a malformed
// sequence.
T1251String Utf8ToCp1251(std::string_view utf8);
// The bytes of a Windows-1251 file taken as its text, and the text's bytes to write back:
// no byte changes either way. Also for ASCII text (digits, say), which both encodings share.
inline T1251String As1251(std::string_view bytes) { return {bytes.data(), bytes.size()}; }
inline std::string_view BytesOf(T1251View text) { return {text.data(), text.size()}; }
inline std::string BytesString(T1251View text) { return {text.data(), text.size()}; }
// How test failures show a text: as UTF-8.
void PrintTo(const T1251String& text, std::ostream* os);
// A number in decimal digits.
inline T1251String Digits1251(int64_t v) { return As1251(std::to_string(v)); }
// The length of the well-formed UTF-8 sequence at text[i], its code point in cp; 0 when the
// bytes there are not UTF-8 (overlong forms and surrogates included).
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp);
// Shorthand for the program's own Russian texts, written as UTF-8 in the source.
inline T1251String Ru(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// Windows lower-casing of a single Windows-1251 character.
char LowerChar1251(char c);
inline bool IsUpper1251(char c) { return LowerChar1251(c) != c; }

// Round to nearest, halves to even (the default floating-point rounding mode).
int64_t RoundHalfEven(double v);

// "%.2f" with the decimal separator of the user's locale.
T1251String FormatFixed2(double v);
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
