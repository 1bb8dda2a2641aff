/*
 * Turns virtual keys into Russian characters, and characters into places of the on-screen
 * keyboard. VkCodes and the two character strings are tied together by index alone, so a change in
 * one must be matched in the others.
 */
#include "exercise/KeyMap.h"

#include <array>

#include "base/Text.h"

const TVirtualKey VkCodes[TranslatedKeyCount] = {
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50,
    0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xDB, 0xDD, 0xBA, 0xDE, 0xBC, 0xBE,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xBD, 0xBB, 0xDC, 0xBF, 0x20,
};

const T1251String& UnshiftedChars() {
  static const T1251String chars = Ru("фисвуапршолдьтщзйкыегмцчняхъжэбю0123456789-=\\. ");
  return chars;
}

const T1251String& ShiftedChars() {
  static const T1251String chars = Ru("ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯХЪЖЭБЮ)!\"№;%:?*(_+/, ");
  return chars;
}

// Caps Lock alone shifts the digits too: 0x31, at index 33, then gives '!' instead of '1'.
char TranslateKey(TVirtualKey key, const TShiftState& shift) {
  for (int i = 0; i < TranslatedKeyCount; ++i)
    if (VkCodes[i] == key)
      return (shift.Shift || shift.CapsLock) ? ShiftedChars()[i] : UnshiftedChars()[i];
  return 0;
}

// A position is the index plus one, so a byte inserted or dropped here would part the later keys
// from constants such as LeftShiftKey, 42.
const T1251String& KeyTable() {
  static const T1251String table = [] {
    T1251String t;
    t += '\xB8';  // ё
    t += "1234567890-=\x08";
    t += '\x09' + Ru("йцукенгшщзхъ") + '\x5C';
    t += CapsLockChar + Ru("фывапролджэ") + '\x0D';
    t += '\xA0' + Ru("ячсмитьбю") + ".\xA1";
    t += "\xA2\x5B\x01\x20\x01\x5C\xA3";
    t += Ru("!\"№;%:?*()_+/,");
    return t;
  }();
  return table;
}

int KeyTablePosition(char c) {
  static const std::array<unsigned char, 256> positions = [] {
    std::array<unsigned char, 256> p{};
    const T1251String& t = KeyTable();
    // Runs backwards so that the first occurrence is written last and wins: the backslash byte
    // stands at 28 and 59 and gives 28.
    for (size_t i = t.size(); i-- > 0;)
      p[static_cast<unsigned char>(t[i])] = static_cast<unsigned char>(i + 1);
    return p;
  }();
  return positions[static_cast<unsigned char>(c)];
}

int BaseKey(int position) {
  // The twelve symbols of the digit row stand over keys 2..13.
  if (position >= FirstShiftedSymbol && position <= FirstShiftedSymbol + 11)
    return position - FirstShiftedSymbol + 2;
  if (position == KeyTableSize - 1) return BackslashKey;
  if (position == KeyTableSize) return FullStopKey;
  return position;
}

const T1251String& RightHandChars() {
  static const T1251String chars = Ru(":?*()_+нгшщзхъ/ролджэтьбю,");
  return chars;
}

// Digits, the space and the full stop are in neither string, as they need no Shift.
const T1251String& LeftHandChars() {
  static const T1251String chars = Ru("ё!\"№;%йцукефывапячсми");
  return chars;
}
