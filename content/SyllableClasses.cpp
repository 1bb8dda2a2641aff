/*
 * Sorts letters into consonants, ъ and ь among them, and vowels by searching two strings built on
 * first use; capitals match neither.
 */
#include "content/SyllableClasses.h"

#include "base/Text.h"

const std::string& ConsonantChars() {
  static const std::string chars = Ru("бвгджзйклмнпрстфхцчшщъь");
  return chars;
}

const std::string& VowelChars() {
  static const std::string chars = Ru("аеиоуыэюя");
  return chars;
}

bool IsConsonant(char c) { return c != '\0' && ConsonantChars().find(c) != std::string::npos; }
bool IsVowel(char c) { return c != '\0' && VowelChars().find(c) != std::string::npos; }
