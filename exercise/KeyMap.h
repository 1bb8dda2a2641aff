#pragma once
// The physical keys that type, and the places of the on-screen keyboard.
#include <string>

#include "base/Text.h"

#include "base/Types.h"

constexpr int TranslatedKeyCount = 47;
constexpr int KeyTableSize = 74;
// Positions 1..KeyboardKeyCount are the keys of the keyboard; the shifted symbols that follow,
// FirstShiftedSymbol..KeyTableSize, are drawn over the key of their unshifted symbol.
constexpr int KeyboardKeyCount = 60;
constexpr int FirstShiftedSymbol = 61;
// The two shifted symbols that stand apart from the digit row: over the backslash key and the
// full stop's key.
constexpr int BackslashKey = 28;
constexpr int FullStopKey = 52;
// The character of the Caps Lock key in the key table.
constexpr char CapsLockChar = '\x14';
constexpr int LeftShiftKey = 42;
constexpr int RightShiftKey = 53;
// The virtual key of Backspace, which erases rather than types.
constexpr TVirtualKey VkBackspace = 0x08;

// Parallel tables: virtual-key code i types UnshiftedChars()[i] or ShiftedChars()[i].
extern const TVirtualKey VkCodes[TranslatedKeyCount];
const T1251String& UnshiftedChars();
const T1251String& ShiftedChars();

// The Russian character of a key, or 0. Shift and Caps Lock each select the shifted
// character; they do not cancel each other.
char TranslateKey(TVirtualKey key, const TShiftState& shift);

// 74 bytes: positions 1..60 are the keys in five rows, 61..74 the shifted symbols.
const T1251String& KeyTable();
// 1-based position of the first occurrence of c in KeyTable, 0 when it is not there.
int KeyTablePosition(char c);
// The key a position is shown on: 61..74 map to the key of their unshifted symbol.
int BaseKey(int position);

// Characters (lower case) whose shift is the left one, and those whose shift is the right one.
const T1251String& RightHandChars();
const T1251String& LeftHandChars();
