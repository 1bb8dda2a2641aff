// Corpus lines from raw bytes, and the data the generators must never see.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "content/CorpusFile.h"

using Lines = std::vector<T1251String>;

// CR LF counts as one break, a lone CR or LF as one each. A break closes its line and opens no new
// one, so "a\r\nb\r\n" gives two lines, not three. Whatever follows the last break is still a
// line, even if it is only blanks, and blanks are kept.
TEST(CorpusFile, SplitsLinesAtEveryKindOfBreak) {
  struct Case {
    std::string Bytes;
    Lines Expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {"\r\n\r\n", {"", ""}},
      {" a \t\r\n  ", {" a \t", "  "}},
      {"\xE0\xE1\xB8\xAB\r\n", {"\xE0\xE1\xB8\xAB"}},
  };
  for (const auto& c : cases) {
    // PrintToString escapes CR and LF, so a failing case shows which breaks it held.
    SCOPED_TRACE(testing::PrintToString(c.Bytes));
    EXPECT_EQ(ParseCorpusLines(c.Bytes), c.Expected);
  }
}

TEST(CorpusFile, RefusesDataTheGeneratorsCannotUse) {
  struct Case {
    const char* Name;
    TCorpusKind Kind;
    Lines Corpus;
    // Lines count from 1; 0 blames the corpus as a whole.
    int Line;  // -1: accepted
  } cases[] = {
      {"empty texts", ckTexts, {}, 0},
      {"empty words", ckWords, {}, 0},
      {"empty syllables", ckSyllables, {}, 0},
      {"empty sentence lines are fine", ckTexts, {"", ""}, -1},
      {"syllables", ckSyllables, {Ru("ба"), Ru("ор"), Ru("ку")}, -1},
      {"empty syllable", ckSyllables, {Ru("ба"), "", Ru("ор")}, 2},
      {"begins with a capital", ckSyllables, {Ru("ба"), Ru("ор"), Ru("Ку")}, 3},
      {"ends outside the classes", ckSyllables, {Ru("ба"), Ru("ор."), Ru("ку")}, 2},
      {"begins with ё", ckSyllables, {Ru("ёж"), Ru("ба")}, 1},
      // Only the last line begins with a vowel, and it is never drawn.
      {"nothing can follow a consonant", ckSyllables, {Ru("бат"), Ru("ку"), Ru("ор")}, 1},
      {"nothing can follow a vowel", ckSyllables, {Ru("ор"), Ru("а"), Ru("ку")}, 2},
      {"consonant starts only, vowel ends", ckSyllables, {Ru("ба"), Ru("ку")}, -1},
      {"one syllable that cannot follow itself", ckSyllables, {Ru("бак")}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto error = ValidateCorpus(c.Kind, c.Corpus);
    if (c.Line < 0) {
      EXPECT_FALSE(error.has_value());
    } else {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->Line, c.Line);
      EXPECT_FALSE(error->Problem.empty());
    }
  }
}

TEST(CorpusFile, MessageNamesFileAndLine) {
  std::string file = "/путь/data/txt/syllables.txt";
  std::string withLine = CorpusErrorText(file, TCorpusError{7, Ru("пустая строка")});
  EXPECT_NE(withLine.find(file), std::string::npos);
  EXPECT_NE(withLine.find("строка 7: пустая строка."), std::string::npos);
  std::string whole = CorpusErrorText(file, TCorpusError{0, Ru("файл пуст")});
  EXPECT_NE(whole.find(file), std::string::npos);
  EXPECT_EQ(whole.find("строка"), std::string::npos);
}
