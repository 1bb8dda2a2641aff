#pragma once
// The weak spots mode: a text of real words that hold the letter pairs and the keys that cost
// this learner the most, with ordinary words between them. Until the pair record has enough to
// judge, the mode gives words mode's text.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "content/Corpora.h"
#include "content/CorpusDraw.h"
#include "content/LessonWords.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"

// A pair or a key is judged once it has this many recent occurrences.
constexpr size_t WeakSpotsMinRecent = 10;
// The record has enough to judge once this many letter pairs are judged.
constexpr size_t WeakSpotsMinPairs = 5;
// A text aims at this many of the costliest pairs, and beside them at a few of the slowest and
// of the most mistaken ones, and at this many of the costliest keys.
constexpr size_t WeakSpotsCostliestPairs = 8;
constexpr size_t WeakSpotsSlowestPairs = 3;
constexpr size_t WeakSpotsMistakenPairs = 3;
constexpr size_t WeakSpotsKeys = 4;
// About one word in this many is an ordinary word; of the others, one in this many is drawn
// for a key and the rest for a pair.
constexpr int WeakSpotsPlainEvery = 3;
constexpr int WeakSpotsKeyEvery = 4;

// The pairs a word can hold: two lower-case letters а..я, or a word's start (a space) before
// one. Each has a slot 0..WordPairSlots-1; any other pair has none (-1).
constexpr int WordPairSlots = (LessonLetterCount + 1) * LessonLetterCount;
int WordPairSlot(TPairCode code);

// The lesson words by the pairs and the letters they hold. Built once when the corpora load.
struct TWeakSpotWords {
  std::shared_ptr<const TLessonWords> Words;  // the indexes below point into Words->Words
  std::array<std::vector<uint32_t>, WordPairSlots> ByPair;
  std::array<std::vector<uint32_t>, LessonLetterCount> ByLetter;
  // The words holding the pair; empty for a pair no word holds.
  const std::vector<uint32_t>& Holding(TPairCode code) const;
};

TWeakSpotWords BuildWeakSpotWords(std::shared_ptr<const TLessonWords> words);
// Builds the corpora's weak spot words from their lesson words (PrepareLessonWords first).
void PrepareWeakSpotWords(TCorpora& corpora);
// The prepared ones, or, for corpora that never had them prepared, ones built now.
std::shared_ptr<const TWeakSpotWords> WeakSpotWordsOf(const TCorpora& corpora);

// Whether the pair record has enough to judge: at least WeakSpotsMinPairs pairs a word can
// hold, each with at least WeakSpotsMinRecent recent occurrences.
bool WeakSpotsJudgeable(const TPairRecord& pairs);

// What a text aims at, with the weight each is drawn by: its cost (CostMs) above the typical
// cost of the learner's judged pairs (or keys), so that a pair as costly as the others is drawn
// rarely and one far costlier often. Key is 0 for a pair, Pair 0 for a key.
struct TWeakSpot {
  TPairCode Pair = 0;
  char Key = 0;
  int Weight = 0;
};
struct TWeakSpotTargets {
  std::vector<TWeakSpot> Pairs;  // only pairs some word holds
  std::vector<TWeakSpot> Keys;   // only letters а..я
};
TWeakSpotTargets WeakSpotTargets(const TWeakSpotWords& words, const TKeyRecord& keys,
                                 const TPairRecord& pairs);

// A text of about TextLengthTarget characters, only GlyphAlphabet characters: lower-case real
// words of the corpora, as words mode types them, about two in three chosen for a weak spot
// (a word holding one of the target pairs, or one of the target keys) and the rest ordinary.
// Words mode's text while the record has too little to judge (WeakSpotsJudgeable) or no word
// holds a target; nullopt only when words mode has none either.
std::optional<T1251String> GenerateWeakSpotsText(const TCorpora& corpora, const TKeyRecord& keys,
                                                 const TPairRecord& pairs, const TRandom& random);
