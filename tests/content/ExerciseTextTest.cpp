// Exercise texts from the three corpora, and cutting a text into words.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "exercise/Typing.h"

namespace {

// Plays back the given draws, then falls back to a seeded generator. Records every n asked.
struct TScriptedRandom {
  // Taken from the front, one value per call, whatever the call is for, so a script must follow
  // the generator's exact order of draws.
  std::deque<int> Script;
  // The fixed seed keeps unscripted draws the same from run to run.
  std::mt19937 Fallback{12345};
  std::vector<int> Asked;
  int operator()(int n) {
    Asked.push_back(n);
    if (!Script.empty()) {
      int v = Script.front();
      Script.pop_front();
      // A value out of range means the script and the generator no longer agree on what is being
      // drawn.
      EXPECT_LT(v, n);
      return v;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(Fallback);
  }
};

// Captures by reference, so every copy of the callable uses up the same script and the test can
// read Asked afterwards. The TScriptedRandom must outlive the result.
TRandom Use(TScriptedRandom& r) {
  return [&r](int n) { return r(n); };
}

// Splits at every single space and keeps empty words: "a  b" gives "a", "", "b", and a trailing
// space gives a final "". A doubled or stray space in a generated text therefore shows up as a
// wrong word.
std::vector<T1251String> Words(const T1251String& text) {
  std::vector<T1251String> words;
  size_t start = 0;
  while (start <= text.size()) {
    size_t space = text.find(' ', start);
    // Without this, npos + 1 would wrap to 0 and the loop would start over for ever.
    if (space == std::string::npos) space = text.size();
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// Four drawable syllables, two of each kind: "ба" and "ко" run from consonant to vowel, "ат" and
// "ум" from vowel to consonant. "ы" is there only as the last line, which must not turn up in a
// text.
TCorpora SyllableCorpora() {
  TCorpora c;
  c.Syllables = {Ru("ба"), Ru("ко"), Ru("ат"), Ru("ум"), Ru("ы")};
  return c;
}

}  // namespace

// A word is built in rounds. Each round draws one syllable freely and appends it, then draws until
// a second one fits after it; the second is kept only if the word stays below its target. The
// target is the first draw plus 2. In the second word "ба" and "ко" make 4 of 7, "ат" makes 6, and
// the last "ба" ends it at 8.
TEST(ExerciseText, SyllablesJoinByTheRuleAndStopAtTheTarget) {
  TScriptedRandom r;
  r.Script = {
      2,        // target 4
      0, 1,     // "ба"; "ко" fits but would reach the target
      2, 1, 3,  // "ат" after a vowel anyway; "ко" does not fit after "т", "ум" does
      5,        // target 7
      0, 1,     // "ба" + fitting "ко"
      2, 3,     // "ат", fitting "ум" would reach 8
      0, 1,     // "ба" overshoots to 8
  };
  std::optional<T1251String> text = GenerateExerciseText(emSyllables, SyllableCorpora(), Use(r));
  ASSERT_TRUE(text.has_value());
  // These 14 characters are the two scripted words with their spaces; the rest of the text comes
  // from the fallback generator.
  EXPECT_EQ(text->substr(0, 14), Ru("баат бакоатба "));
  // The last line is never drawn.
  for (int n : r.Asked) EXPECT_TRUE(n == 6 || n == 4) << n;
}

TEST(ExerciseText, SyllableTextsReachTheTargetWithWholePseudoWords) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::optional<T1251String> text = GenerateExerciseText(emSyllables, SyllableCorpora(), random);
    ASSERT_TRUE(text.has_value());
    EXPECT_GE(text->size(), 250u);
    std::vector<T1251String> words = Words(*text);
    // Without its last word and the space before it the text is still short of 250, so generation
    // stopped at the first word that reached it.
    EXPECT_LT(text->size() - words.back().size() - 1, 250u);
    for (const T1251String& w : words) {
      // 2..7 letters asked for; a round may overshoot by one syllable.
      EXPECT_GE(w.size(), 2u) << Cp1251ToUtf8(w);
      EXPECT_LE(w.size(), 8u) << Cp1251ToUtf8(w);
      EXPECT_EQ(w.find(Ru("ы")), std::string::npos);
    }
  }
}

// The first word leaves the text one character short, so a second is added whole: 249 + 1 + 6 =
// 256. The two draws, each out of 2 for three lines, show that nothing is drawn after that.
TEST(ExerciseText, WordsStopAtTheFirstWordReaching250) {
  TCorpora c;
  c.Words = {T1251String(249, '\xE0'), Ru("абвгде"), Ru("никогда")};
  TScriptedRandom r;
  r.Script = {0, 1};
  std::optional<T1251String> text = GenerateExerciseText(emWords, c, Use(r));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 256u);
  EXPECT_EQ(text->substr(249), Ru(" абвгде"));
  EXPECT_EQ(r.Asked, (std::vector<int>{2, 2}));
}

// With one drawable line there is nothing to choose, so the generator must not call random at all.
TEST(ExerciseText, TwoLineCorpusUsesOnlyTheFirstLine) {
  TCorpora c;
  c.Words = {Ru("один"), Ru("два")};
  c.Texts = {Ru("первая строка"), Ru("вторая строка")};
  auto never = [](int n) -> int {
    ADD_FAILURE() << "random(" << n << ") drawn";
    return 0;
  };
  std::optional<T1251String> words = GenerateExerciseText(emWords, c, never);
  ASSERT_TRUE(words.has_value());
  for (const T1251String& w : Words(*words)) EXPECT_EQ(w, Ru("один"));
  EXPECT_EQ(GenerateExerciseText(emSentences, c, never), Ru("первая строка"));
}

// Only the characters go, and the spaces around them stay: the dash and "hello" vanish, leaving
// three spaces between "ж" and "мир".
TEST(ExerciseText, FilterRemovesCharactersWithoutGlyphsAnywhere) {
  TCorpora c;
  c.Texts = {Ru("«Ёлка», ёж – hello мир!ё"), ""};
  TScriptedRandom r;
  std::optional<T1251String> text = GenerateExerciseText(emSentences, c, Use(r));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, Ru("лка, ж   мир!"));
  for (char ch : *text) EXPECT_TRUE(InGlyphAlphabet(ch));
}

TEST(ExerciseText, LineThatFiltersToNothingIsDrawnAgain) {
  TCorpora c;
  c.Texts = {"hello", Ru("«»"), Ru("мир"), "never"};
  TScriptedRandom r;
  r.Script = {0, 1, 2};
  // An empty optional compares unequal to any text, so a failed generation is reported here
  // without being dereferenced.
  EXPECT_EQ(GenerateExerciseText(emSentences, c, Use(r)), Ru("мир"));
  EXPECT_EQ(r.Asked.size(), 3u);
}

TEST(ExerciseText, FailsInsteadOfLoopingOnUnusableCorpora) {
  TScriptedRandom r;
  TCorpora unfit;
  unfit.Texts = {"abc", "", "xyz"};
  EXPECT_FALSE(GenerateExerciseText(emSentences, unfit, Use(r)).has_value());
  // One draw per attempt, up to the limit. This has to be checked before the calls below, which
  // share the same r.
  EXPECT_EQ(r.Asked.size(), static_cast<size_t>(GenerateAttempts));

  TCorpora empty;
  EXPECT_FALSE(GenerateExerciseText(emSentences, empty, Use(r)).has_value());
  EXPECT_FALSE(GenerateExerciseText(emWords, empty, Use(r)).has_value());
  EXPECT_FALSE(GenerateExerciseText(emSyllables, empty, Use(r)).has_value());

  // Only "бат" can be drawn, and it cannot follow its own final consonant, so the search for a
  // second syllable has to give up.
  TCorpora noVowelStart;
  noVowelStart.Syllables = {Ru("бат"), Ru("кут")};
  EXPECT_FALSE(GenerateExerciseText(emSyllables, noVowelStart, Use(r)).has_value());
}

// A word takes at most one trailing space, so the second space of "a  b" becomes a word by itself.
// Position counts from 1 and marks where the current word starts: 1, 4 and 7 for "ab cd ef".
TEST(ExerciseText, AdvanceWordCutsWordsWithTheirTrailingSpace) {
  struct Case {
    const char* Text;
    std::vector<const char*> Words;
  } cases[] = {
      {"ab cd ef", {"ab ", "cd ", "ef"}},
      {"abc", {"abc"}},
      {"a  b", {"a ", " ", "b"}},
      {"ab ", {"ab "}},
      {" a", {" ", "a"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TExercise ex;
    ex.ExerciseText = c.Text;
    ex.Position = 1;
    int expectedPosition = 1;
    for (const char* w : c.Words) {
      AdvanceWord(ex);
      EXPECT_EQ(ex.CurrentWord, w);
      EXPECT_EQ(ex.Position, expectedPosition);
      expectedPosition += static_cast<int>(std::string(w).size());
    }
    // Past the end the word is empty and stays so on further calls.
    AdvanceWord(ex);
    EXPECT_EQ(ex.CurrentWord, "");
    AdvanceWord(ex);
    EXPECT_EQ(ex.CurrentWord, "");
  }
}
