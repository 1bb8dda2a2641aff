#pragma once
#include <string>

#include "base/Text.h"

// The letters that take part in joining syllables (lower case).
const T1251String& ConsonantChars();
const T1251String& VowelChars();
bool IsConsonant(char c);
bool IsVowel(char c);
