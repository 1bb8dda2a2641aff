/*
 * Turns the learner's pair and key records into a practice text. The lesson words are first
 * indexed by letter pair and by letter; the records are then ranked by cost into weighted targets;
 * at last words are drawn through the index until the text is long enough. The index holds
 * positions in the word list, so it is valid only with the list it was built from and shares
 * ownership of it. Random numbers are clamped before they serve as positions.
 */
#include "content/WeakSpots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"

namespace {

// Draws the index of a weight, each the more often the larger it is.
class TWeights {
 public:
  explicit TWeights(const std::vector<TWeakSpot>& spots) {
    for (const TWeakSpot& s : spots) {
      // A weight below 1 counts as 1. Cumulative holds running totals: weights 5, 1 and 4 give 5,
      // 6 and 10.
      Total += std::max(s.Weight, 1);
      Cumulative.push_back(Total);
    }
  }
  size_t Draw(const TRandom& random) const {
    // Needs at least one spot, or the clamp's bounds cross. With totals 5, 6 and 10, a draw of 4
    // gives index 0, 5 gives 1 and 6 gives 2.
    const int64_t r = std::clamp<int64_t>(random(static_cast<int>(Total)), 0, Total - 1);
    return static_cast<size_t>(std::upper_bound(Cumulative.begin(), Cumulative.end(), r) -
                               Cumulative.begin());
  }

 private:
  std::vector<int64_t> Cumulative;
  int64_t Total = 0;
};

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 10,
// 20, 30, 40 gives 30.
double Median(std::vector<double> costs) {
  if (costs.empty()) return 0;
  const auto middle = costs.begin() + static_cast<std::ptrdiff_t>(costs.size() / 2);
  std::nth_element(costs.begin(), middle, costs.end());
  return *middle;
}

// A cost at the typical one still counts a little, so that a learner whose pairs all cost the
// same still meets each of them; one far above it takes most of the draws.
int WeightOf(double cost, double typical) {
  // With a typical cost of 400, a cost of 400 or less weighs 51 and one of 800 weighs 451.
  const double w = std::max(0.0, cost - typical) + typical / 8 + 1;
  // The cap keeps the sum over the few targets within the int that TWeights::Draw passes to
  // random.
  return static_cast<int>(std::min(w, 1e6));
}

// The list must not be empty; WeakSpotTargets keeps only pairs and letters that some word holds.
const T1251String& DrawFrom(const TLessonWords& words, const std::vector<uint32_t>& holding,
                            const TRandom& random) {
  const int n = static_cast<int>(std::min<size_t>(holding.size(), INT32_MAX));
  return words.Words[holding[static_cast<size_t>(std::clamp(random(n), 0, n - 1))]];
}

}  // namespace

int WordPairSlot(TPairCode code) {
  const int second = LessonLetterIndex(PairSecond(code));
  const char first = PairFirst(code);
  const int letter = LessonLetterIndex(first);
  if (second < 0 || (first != ' ' && letter < 0)) return -1;
  // Row 0 is for word starts and row letter + 1 for pairs of letters, so a space before а is slot
  // 0 and а before б is LessonLetterCount + 1.
  return (first == ' ' ? 0 : letter + 1) * LessonLetterCount + second;
}

const std::vector<uint32_t>& TWeakSpotWords::Holding(TPairCode code) const {
  static const std::vector<uint32_t> none;
  const int slot = WordPairSlot(code);
  if (slot < 0) return none;
  return ByPair[static_cast<size_t>(slot)];
}

TWeakSpotWords BuildWeakSpotWords(std::shared_ptr<const TLessonWords> words) {
  TWeakSpotWords w;
  w.Words = std::move(words);
  // Read through w.Words, since the parameter has been moved from.
  const std::vector<T1251String>& list = w.Words->Words;
  const size_t count = std::min<size_t>(list.size(), std::numeric_limits<uint32_t>::max());
  // A word holding a pair or a letter twice is listed once.
  auto add = [](std::vector<uint32_t>& to, uint32_t i) {
    // Looking at the last entry is enough: words are visited in rising order, so repeats of i come
    // one after another.
    if (to.empty() || to.back() != i) to.push_back(i);
  };
  for (size_t n = 0; n < count; ++n) {
    const auto i = static_cast<uint32_t>(n);
    const T1251String& word = list[n];
    for (size_t k = 0; k < word.size(); ++k) {
      const int letter = LessonLetterIndex(word[k]);
      if (letter < 0) continue;
      add(w.ByLetter[static_cast<size_t>(letter)], i);
      // A word's first letter pairs with a space: дом is listed under space-д, до and ом.
      const int slot = WordPairSlot(PairCode(k == 0 ? ' ' : word[k - 1], word[k]));
      if (slot >= 0) add(w.ByPair[static_cast<size_t>(slot)], i);
    }
  }
  return w;
}

void PrepareWeakSpotWords(TCorpora& corpora) {
  corpora.WeakSpotWords =
      std::make_shared<const TWeakSpotWords>(BuildWeakSpotWords(LessonWordsOf(corpora)));
}

std::shared_ptr<const TWeakSpotWords> WeakSpotWordsOf(const TCorpora& corpora) {
  if (corpora.WeakSpotWords) return corpora.WeakSpotWords;
  // Nothing is stored here, so without prepared words each call builds the whole index again.
  return std::make_shared<const TWeakSpotWords>(BuildWeakSpotWords(LessonWordsOf(corpora)));
}

bool WeakSpotsJudgeable(const TPairRecord& pairs) {
  size_t judged = 0;
  for (const auto& [code, s] : pairs.Pairs)
    if (s.Recent.size() >= WeakSpotsMinRecent && WordPairSlot(code) >= 0 &&
        ++judged >= WeakSpotsMinPairs)
      return true;
  return false;
}

TWeakSpotTargets WeakSpotTargets(const TWeakSpotWords& words, const TKeyRecord& keys,
                                 const TPairRecord& pairs) {
  TWeakSpotTargets t;
  // Asks for all judged pairs; the limit is applied in take, after the pairs no word holds are
  // dropped.
  auto worst = [&pairs](TPairOrder order) {
    return WorstPairs(pairs, order, WeakSpotsMinRecent, SIZE_MAX);
  };
  // The typical cost is that of the pairs a word can hold.
  std::vector<double> costs;
  const std::vector<TPairTally> costliest = worst(TPairOrder::poCostliest);
  for (const TPairTally& p : costliest)
    if (WordPairSlot(p.Code) >= 0) costs.push_back(CostMs(p.Recent));
  const double typical = Median(costs);
  // A pair no word holds is passed over and does not count toward `count`.
  auto take = [&](const std::vector<TPairTally>& ordered, size_t count) {
    size_t taken = 0;
    for (const TPairTally& p : ordered) {
      if (taken == count) break;
      if (words.Holding(p.Code).empty()) continue;
      // Counted before the check for duplicates: if the three slowest pairs are already among the
      // costliest, they add nothing and no further pairs replace them. So there are at most 8 + 3
      // + 3 = 14 pairs.
      ++taken;
      if (std::any_of(t.Pairs.begin(), t.Pairs.end(),
                      [&p](const TWeakSpot& s) { return s.Pair == p.Code; }))
        continue;
      t.Pairs.push_back({p.Code, 0, WeightOf(CostMs(p.Recent), typical)});
    }
  };
  take(costliest, WeakSpotsCostliestPairs);
  take(worst(TPairOrder::poSlowest), WeakSpotsSlowestPairs);
  take(worst(TPairOrder::poMostMistaken), WeakSpotsMistakenPairs);

  std::vector<std::pair<double, char>> judgedKeys;
  for (int i = 0; i < LessonLetterCount; ++i) {
    // In Windows-1251 the letters а..я run on from 0xE0; ё lies outside that run and is not
    // judged.
    const char c = static_cast<char>(0xE0 + i);
    if (keys[c].Recent.size() < WeakSpotsMinRecent ||
        words.ByLetter[static_cast<size_t>(i)].empty())
      continue;
    judgedKeys.emplace_back(CostMs(keys[c]), c);
  }
  std::vector<double> keyCosts;
  keyCosts.reserve(judgedKeys.size());
  for (const auto& [cost, c] : judgedKeys) keyCosts.push_back(cost);
  const double typicalKey = Median(keyCosts);
  // The costliest first, ties in the alphabet's order.
  std::stable_sort(judgedKeys.begin(), judgedKeys.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < judgedKeys.size() && i < WeakSpotsKeys; ++i)
    t.Keys.push_back({0, judgedKeys[i].second, WeightOf(judgedKeys[i].first, typicalKey)});
  return t;
}

std::optional<T1251String> GenerateWeakSpotsText(const TCorpora& corpora, const TKeyRecord& keys,
                                                 const TPairRecord& pairs, const TRandom& random) {
  if (!WeakSpotsJudgeable(pairs)) return GenerateExerciseText(emWords, corpora, random);
  // The index points into the lesson words, which it keeps alive.
  const std::shared_ptr<const TWeakSpotWords> index = WeakSpotWordsOf(corpora);
  const TWeakSpotTargets targets = WeakSpotTargets(*index, keys, pairs);
  const TLessonWords& words = *index->Words;
  if (targets.Pairs.empty() || words.Words.empty())
    return GenerateExerciseText(emWords, corpora, random);
  // keyWeights may be empty; draw uses it only after checking that there are target keys.
  const TWeights pairWeights(targets.Pairs), keyWeights(targets.Keys);
  const int plainCount = static_cast<int>(std::min<size_t>(words.Words.size(), INT32_MAX));

  // One word in three is plain; a quarter of the rest, one in six overall, is for a key, and the
  // remaining half is for a pair. Without target keys, pairs take that share too.
  auto draw = [&]() -> const T1251String& {
    if (random(WeakSpotsPlainEvery) == 0)
      return words.Words[static_cast<size_t>(std::clamp(random(plainCount), 0, plainCount - 1))];
    if (!targets.Keys.empty() && random(WeakSpotsKeyEvery) == 0)
      return DrawFrom(words,
                      index->ByLetter[static_cast<size_t>(
                          LessonLetterIndex(targets.Keys[keyWeights.Draw(random)].Key))],
                      random);
    return DrawFrom(words, index->Holding(targets.Pairs[pairWeights.Draw(random)].Pair), random);
  };
  T1251String text;
  // Points into the shared word list, which does not change during the loop, so equal pointers
  // mean the same entry.
  const T1251String* last = nullptr;
  // Words are added whole, so the text may run past the target by part of a word.
  while (text.size() < TextLengthTarget) {
    const T1251String* word = &draw();
    // The same word twice running reads as a slip; one more draw makes it rare.
    if (word == last) word = &draw();
    if (!text.empty()) text += ' ';
    text += *word;
    last = word;
  }
  return FilterToGlyphAlphabet(text);
}
