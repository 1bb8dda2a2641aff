// The weak spots mode's text: words holding the learner's costliest pairs and keys, and words
// mode's text while the record is too thin to judge.
#include "content/WeakSpots.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "tests/support/ShippedCorpora.h"

namespace {

TRandom Seeded(std::mt19937& rng) {
  return [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
}

unsigned PrintedSeed() {
  const unsigned seed = std::random_device{}();
  std::cout << "seed " << seed << "\n";
  return seed;
}

std::vector<TKeyOccurrence> Occurrences(size_t n, uint16_t ms, size_t errorEvery = 0) {
  std::vector<TKeyOccurrence> o(n, TKeyOccurrence{0, ms});
  if (errorEvery > 0)
    for (size_t i = 0; i < n; i += errorEvery) o[i].Errors = 1;
  return o;
}

// A learner who types every pair the corpus words hold, and every letter, evenly.
struct TEvenLearner {
  TKeyRecord Keys;
  TPairRecord Pairs;
  explicit TEvenLearner(const TCorpora& corpora) {
    const TWeakSpotWords& words = *WeakSpotWordsOf(corpora);
    for (int first = -1; first < LessonLetterCount; ++first)
      for (int second = 0; second < LessonLetterCount; ++second) {
        const TPairCode code = PairCode(first < 0 ? ' ' : static_cast<char>(0xE0 + first),
                                        static_cast<char>(0xE0 + second));
        if (!words.Holding(code).empty())
          Pairs.Pairs[code].Recent = Occurrences(PairRecentCount, 200);
      }
    for (int i = 0; i < LessonLetterCount; ++i)
      Keys[static_cast<char>(0xE0 + i)].Recent = Occurrences(KeyRecentCount, 200);
  }
};

size_t CountOf(const T1251String& text, const T1251String& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != T1251String::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

// A slow pair, a mistaken pair and a slow key each come several times as often as in words mode.
TEST(WeakSpots, TheCostliestPairsAndKeysComeSeveralTimesAsOftenAsInWordsMode) {
  const unsigned seed = PrintedSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  const TCorpora& corpora = ShippedCorpora();
  auto count = [&](const T1251String& part, auto&& generate) {
    std::mt19937 rng(seed);
    size_t n = 0;
    for (int i = 0; i < 200; ++i) n += CountOf(*generate(Seeded(rng)), part);
    return n;
  };
  const struct {
    const char* Name;
    const char* Part;  // a pair, or a single letter for a key
    uint16_t Ms;
    size_t ErrorEvery;
  } cases[] = {
      {"slow pair", "ст", 900, 0},
      {"mistaken pair", "пр", 200, 3},
      {"slow key", "ф", 900, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TEvenLearner learner(corpora);
    const T1251String part = Ru(c.Part);
    if (part.size() == 2)
      learner.Pairs.Pairs[PairCode(part[0], part[1])].Recent =
          Occurrences(PairRecentCount, c.Ms, c.ErrorEvery);
    else
      learner.Keys[part[0]].Recent = Occurrences(KeyRecentCount, c.Ms, c.ErrorEvery);
    const size_t words =
        count(part, [&](const TRandom& r) { return GenerateExerciseText(emWords, corpora, r); });
    const size_t weak = count(part, [&](const TRandom& r) {
      return GenerateWeakSpotsText(corpora, learner.Keys, learner.Pairs, r);
    });
    EXPECT_GT(weak, 3 * words) << "words mode " << words << ", weak spots " << weak;
  }
}

// Every text is lower-case corpus words between single spaces, as long as words mode's, and
// one in three or so of them is an ordinary word that holds none of the weak spots.
TEST(WeakSpots, TextsAreCorpusWordsOfTheGlyphAlphabetAndTheLength) {
  const unsigned seed = PrintedSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  const TCorpora& corpora = ShippedCorpora();
  TEvenLearner learner(corpora);
  learner.Pairs.Pairs[PairCode(Ru("с")[0], Ru("т")[0])].Recent = Occurrences(PairRecentCount, 900);
  const std::vector<T1251String>& list = LessonWordsOf(corpora)->Words;
  const std::set<T1251String> known(list.begin(), list.end());
  size_t longest = 0;
  for (const T1251String& w : list) longest = std::max(longest, w.size());
  std::mt19937 rng(seed);
  size_t words = 0, withoutPair = 0;
  for (int i = 0; i < 200; ++i) {
    const T1251String text =
        *GenerateWeakSpotsText(corpora, learner.Keys, learner.Pairs, Seeded(rng));
    ASSERT_GE(text.size(), TextLengthTarget);
    ASSERT_LE(text.size(), TextLengthTarget + longest);
    for (char c : text) ASSERT_TRUE(c == ' ' || InGlyphAlphabet(c)) << static_cast<int>(c);
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find(' ', start), text.size());
      const T1251String word = text.substr(start, end - start);
      EXPECT_TRUE(known.count(word)) << "not a corpus word: [" << Cp1251ToUtf8(word) << "]";
      ++words;
      withoutPair += word.find(Ru("ст")) == T1251String::npos ? 1 : 0;
      start = end + 1;
    }
  }
  EXPECT_GT(withoutPair * 5, words);  // ordinary words stay, about a third and more
  EXPECT_LT(withoutPair * 5, words * 4);
}

// Until WeakSpotsMinPairs word pairs have WeakSpotsMinRecent occurrences each, the text is
// words mode's, draw for draw; pairs no word can hold (capitals, signs) never count.
TEST(WeakSpots, AThinRecordGivesWordsModesText) {
  const TCorpora& corpora = ShippedCorpora();
  const T1251String letters = Ru("ствпр");
  auto record = [&](size_t judged, size_t recent) {
    TPairRecord r;
    for (size_t i = 0; i < judged; ++i)
      r.Pairs[PairCode(' ', letters[i])].Recent = Occurrences(recent, 900);
    // Many pairs, each one short of being judged, and judged ones words cannot type.
    for (char c : Ru("абвгдежзийклмно"))
      r.Pairs[PairCode(Ru("а")[0], c)].Recent = Occurrences(WeakSpotsMinRecent - 1, 900);
    for (char c : Ru("АБВГД,.!"))
      r.Pairs[PairCode(' ', c)].Recent = Occurrences(PairRecentCount, 900);
    return r;
  };
  const struct {
    const char* Name;
    size_t Judged, Recent;
    bool Judgeable;
  } cases[] = {
      {"empty", 0, 0, false},
      {"one pair short", WeakSpotsMinPairs - 1, PairRecentCount, false},
      {"enough pairs, one occurrence short", WeakSpotsMinPairs, WeakSpotsMinRecent - 1, false},
      {"enough", WeakSpotsMinPairs, WeakSpotsMinRecent, true},
  };
  const TKeyRecord keys;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPairRecord pairs = record(c.Judged, c.Recent);
    EXPECT_EQ(WeakSpotsJudgeable(pairs), c.Judgeable);
    size_t same = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::mt19937 a(seed), b(seed);
      same += GenerateWeakSpotsText(corpora, keys, pairs, Seeded(a)) ==
                      GenerateExerciseText(emWords, corpora, Seeded(b))
                  ? 1
                  : 0;
    }
    EXPECT_EQ(same, c.Judgeable ? 0u : 20u);
  }
}

TEST(WeakSpots, WordsAreIndexedByTheirPairsOnceWhenTheCorporaLoad) {
  TCorpora c;
  c.Words = {Ru("стоп"), Ru("пост"), Ru("Сестра"), Ru("конец")};  // the last line is never drawn
  PrepareLessonWords(c);
  PrepareWeakSpotWords(c);
  EXPECT_EQ(WeakSpotWordsOf(c), c.WeakSpotWords);
  const TWeakSpotWords& w = *c.WeakSpotWords;
  auto holding = [&](const char* pair) {
    const T1251String p = Ru(pair);
    std::vector<T1251String> out;
    for (uint32_t i : w.Holding(PairCode(p[0], p[1]))) out.push_back(w.Words->Words[i]);
    return out;
  };
  EXPECT_EQ(holding("ст"), (std::vector<T1251String>{Ru("стоп"), Ru("пост"), Ru("сестра")}));
  EXPECT_EQ(holding(" с"), (std::vector<T1251String>{Ru("стоп"), Ru("сестра")}));
  EXPECT_TRUE(holding("ко").empty());
  EXPECT_TRUE(holding("С,").empty());
  EXPECT_EQ(WordPairSlot(PairCode(Ru("С")[0], Ru("т")[0])), -1);
  // Corpora that never had them prepared get them built on demand.
  TCorpora bare;
  bare.Words = c.Words;
  EXPECT_EQ(WeakSpotWordsOf(bare)->Holding(PairCode(Ru("с")[0], Ru("е")[0])).size(), 1u);
}
