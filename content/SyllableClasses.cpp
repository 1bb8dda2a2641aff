/*
 * Sorts lower-case Russian letters into consonants, with й, ъ and ь among them, and vowels,
 * without ё; '\0' is neither.
 */
#include "content/SyllableClasses.h"

#include "base/Text.h"

const T1251String& ConsonantChars() {
  static const T1251String chars = Ru("бвгджзйклмнпрстфхцчшщъь");
  return chars;
}

const T1251String& VowelChars() {
  static const T1251String chars = Ru("аеиоуыэюя");
  return chars;
}

bool IsConsonant(char c) { return c != '\0' && ConsonantChars().find(c) != T1251String::npos; }
bool IsVowel(char c) { return c != '\0' && VowelChars().find(c) != T1251String::npos; }
