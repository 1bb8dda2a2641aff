#pragma once
// What lessons know of Russian words: the real words of the corpora and which letters follow
// which in them. Built once from the loaded corpora and kept beside them (PrepareLessonWords).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "content/Corpora.h"

// Lower-case letters а..я (Windows-1251 0xE0..0xFF); ё has no key of its own in the lessons.
constexpr int LessonLetterCount = 32;
// The index of a lower-case letter, -1 for any other character.
int LessonLetterIndex(char c);

// The rules of Russian spelling a made word must keep, whatever a corpus holds: ы, ь and ъ
// never begin a word, ъ comes only before е, ё, ю, я, and ж, ш take no ы, ч, щ no я or ю.
bool BreaksSpelling(const T1251String& word);
// Whether b may follow a by those rules (ъ before a vowel of the four, no жы, шы, чя, щя, чю, щю).
bool PairKeepsSpelling(char a, char b);

struct TLessonWords {
  // The distinct lower-case words of words.txt and texts.txt that keep the spelling rules.
  std::vector<T1251String> Words;
  // How often each letter begins and ends a word, and how often b follows a.
  std::array<int32_t, LessonLetterCount> Starts{};
  std::array<int32_t, LessonLetterCount> Ends{};
  std::array<std::array<int32_t, LessonLetterCount>, LessonLetterCount> Pairs{};

  // Whether b follows a in some corpus word.
  bool HasPair(char a, char b) const;
};

// Splits the corpus lines into words (runs of letters, lower-cased) and counts them.
TLessonWords BuildLessonWords(const std::vector<T1251String>& words,
                              const std::vector<T1251String>& texts);

// Builds the corpora's lesson words from their word and text lines, once they are loaded.
void PrepareLessonWords(TCorpora& corpora);
// The prepared lesson words, or, for corpora that never had them prepared, ones built now.
std::shared_ptr<const TLessonWords> LessonWordsOf(const TCorpora& corpora);
