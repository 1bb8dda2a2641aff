#pragma once
// The corpora the program ships (data/txt/ of the source tree), read as the program reads them,
// with their lesson and weak spot words prepared.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/Corpora.h"
#include "content/CorpusFile.h"
#include "content/LessonWords.h"
#include "content/WeakSpots.h"

inline std::vector<T1251String> ShippedLines(const std::string& file) {
  std::ifstream in(std::string(VESKO_SOURCE_DIR) + "/data/txt/" + file, std::ios::binary);
  EXPECT_TRUE(in) << file << " is missing";
  return ParseCorpusLines(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

inline const TCorpora& ShippedCorpora() {
  static const TCorpora corpora = [] {
    TCorpora c;
    c.Texts = ShippedLines(TextsFile);
    c.Words = ShippedLines(WordsFile);
    c.Syllables = ShippedLines(SyllablesFile);
    PrepareLessonWords(c);
    PrepareWeakSpotWords(c);
    return c;
  }();
  return corpora;
}
