// The corpora that ship beside the program: the generators trust their shape, so it is
// checked here rather than left to the first exercise.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "content/CorpusFile.h"
#include "tests/support/ShippedCorpora.h"
#include "content/GlyphAlphabet.h"
#include "content/SyllableClasses.h"
#include "tests/support/Bytes1251.h"

namespace {

// True when no byte is upper case, so signs, spaces and an empty string pass too; other checks
// have to catch those.
bool IsLower(const T1251String& s) {
  for (char c : s)
    if (IsUpper1251(c)) return false;
  return true;
}

struct TShippedCase {
  const char* File;
  TCorpusKind Kind;
  // A floor, not an exact count: a corpus may grow freely, but one cut short fails.
  size_t MinLines;
};

class ShippedCorpus : public testing::TestWithParam<TShippedCase> {};

TEST_P(ShippedCorpus, EveryLineIsUsable) {
  const TShippedCase& c = GetParam();
  std::vector<T1251String> lines = ShippedLines(c.File);
  ASSERT_GE(lines.size(), c.MinLines) << c.File;
  // Non-fatal, so the checks per line below still run and name the other bad lines.
  if (auto error = ValidateCorpus(c.Kind, lines)) ADD_FAILURE() << CorpusErrorText(c.File, *error);

  bool vowelStart = false, consonantStart = false;
  std::set<T1251String> seen;
  for (size_t k = 0; k < lines.size(); ++k) {
    const T1251String& line = lines[k];
    std::string where =
        std::string(c.File) + ":" + std::to_string(k + 1) + " " + Cp1251ToUtf8(line);
    // Fatal because front() and back() below are undefined on an empty string.
    ASSERT_FALSE(line.empty()) << where;
    // The filter must give the line back unchanged; a difference means it holds something outside
    // the alphabet.
    EXPECT_EQ(FilterToGlyphAlphabet(line), line) << where;
    switch (c.Kind) {
      case ckSyllables:
        EXPECT_TRUE(IsLower(line)) << where;
        // A sign is neither vowel nor consonant, so "ро!" passes here but fails on its last
        // character.
        EXPECT_TRUE(IsConsonant(line.front()) || IsVowel(line.front())) << where;
        EXPECT_TRUE(IsConsonant(line.back()) || IsVowel(line.back())) << where;
        vowelStart |= IsVowel(line.front());
        consonantStart |= IsConsonant(line.front());
        break;
      case ckWords:
        EXPECT_TRUE(IsLower(line)) << where;
        // insert() reports false for a word already in the set, so the failure names the later of
        // the two lines.
        EXPECT_TRUE(seen.insert(line).second) << where << " appears twice";
        break;
      case ckTexts:
        // Code page 1251 has one byte per character, so both inclusive bounds count characters.
        EXPECT_GE(line.size(), 40u) << where;
        EXPECT_LE(line.size(), 200u) << where;
        EXPECT_EQ(line.find("  "), std::string::npos) << where;
        break;
    }
  }
  // The flags gather over the whole file and stay false for the other kinds.
  if (c.Kind == ckSyllables) {
    EXPECT_TRUE(vowelStart) << "no syllable begins with a vowel";
    EXPECT_TRUE(consonantStart) << "no syllable begins with a consonant";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedCorpus,
                         testing::Values(TShippedCase{"syllables.txt", ckSyllables, 100},
                                         TShippedCase{"words.txt", ckWords, 3000},
                                         TShippedCase{"texts.txt", ckTexts, 300}),
                         [](const testing::TestParamInfo<TShippedCase>& info) {
                           // Test names can't contain a dot, so the kind names the case instead of
                           // the file.
                           return std::string(info.param.Kind == ckSyllables ? "Syllables"
                                              : info.param.Kind == ckWords   ? "Words"
                                                                             : "Texts");
                         });

}  // namespace
