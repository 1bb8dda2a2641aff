#pragma once
#include <string>

// The letters that take part in joining syllables (Windows-1251 lower case).
const std::string& ConsonantChars();
const std::string& VowelChars();
bool IsConsonant(char c);
bool IsVowel(char c);
