// Exercise generation runs between the last countdown tick and the first frame; a keystroke
// check runs once per key.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>

#include "base/Text.h"
#include "content/CorpusFile.h"
#include "content/ExerciseText.h"
#include "content/LessonWords.h"
#include "content/Lessons.h"
#include "content/WeakSpots.h"
#include "exercise/Typing.h"

namespace {

std::vector<T1251String> ShippedOr(const char* file, std::vector<T1251String> fallback) {
  std::ifstream in(std::string(VESKO_SOURCE_DIR "/data/txt/") + file, std::ios::binary);
  if (!in) return fallback;
  std::vector<T1251String> lines = ParseCorpusLines(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  return lines.size() >= 2 ? lines : fallback;
}

const TCorpora& BenchCorpora() {
  static const TCorpora corpora = [] {
    TCorpora c;
    c.Texts = ShippedOr("texts.txt",
                        {Ru("Съешь же ещё этих мягких французских булок, да выпей чаю."), ""});
    c.Words =
        ShippedOr("words.txt", {Ru("дом"), Ru("лес"), Ru("клавиатура"), Ru("упражнение"), ""});
    c.Syllables =
        ShippedOr("syllables.txt", {Ru("ма"), Ru("ро"), Ru("ка"), Ru("ол"), Ru("ан"), Ru("ту")});
    PrepareLessonWords(c);
    PrepareWeakSpotWords(c);
    return c;
  }();
  return corpora;
}

void BM_GenerateExerciseText(benchmark::State& state) {
  auto mode = static_cast<TExerciseMode>(state.range(0));
  std::mt19937 rng(1);
  TRandom random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const TCorpora& corpora = BenchCorpora();
  for (auto _ : state) benchmark::DoNotOptimize(GenerateExerciseText(mode, corpora, random));
}
BENCHMARK(BM_GenerateExerciseText)->Arg(emSyllables)->Arg(emWords)->Arg(emSentences);

// A lesson at the given level for a learner with a full record of the open letters, one of
// them weak.
void BM_GenerateLessonText(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  TKeyRecord record;
  for (char c : LessonUnlockedChars(level))
    record[c].Recent.assign(KeyRecentCount, TKeyOccurrence{0, 300});
  record[Ru("д")[0]].Recent.assign(KeyRecentCount, TKeyOccurrence{1, 900});
  std::mt19937 rng(1);
  TRandom random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // The lesson words are built once, as when the corpora load, and not timed.
  const TCorpora& corpora = BenchCorpora();
  benchmark::DoNotOptimize(GenerateLessonText(corpora, record, level, random));
  for (auto _ : state)
    benchmark::DoNotOptimize(GenerateLessonText(corpora, record, level, random));
}
BENCHMARK(BM_GenerateLessonText)->Arg(1)->Arg(5)->Arg(LessonGroupCount());

// A learner with a full record: every pair the corpus words hold and every letter at their most
// recent occurrences, a few pairs and a key slower or more often mistaken.
struct TFullRecord {
  TKeyRecord Keys;
  TPairRecord Pairs;
};

const TFullRecord& FullRecord() {
  static const TFullRecord record = [] {
    TFullRecord r;
    std::mt19937 fill(2);
    auto occurrences = [&fill](size_t n, int slowerBy, int errorEvery) {
      std::vector<TKeyOccurrence> o(n);
      for (size_t i = 0; i < n; ++i)
        o[i] = {static_cast<uint8_t>(errorEvery > 0 && i % static_cast<size_t>(errorEvery) == 0),
                static_cast<uint16_t>(150 + slowerBy + static_cast<int>(fill() % 200))};
      return o;
    };
    const TWeakSpotWords& words = *WeakSpotWordsOf(BenchCorpora());
    for (int first = -1; first < LessonLetterCount; ++first)
      for (int second = 0; second < LessonLetterCount; ++second) {
        const TPairCode code = PairCode(first < 0 ? ' ' : static_cast<char>(0xE0 + first),
                                        static_cast<char>(0xE0 + second));
        if (!words.Holding(code).empty())
          r.Pairs.Pairs[code].Recent = occurrences(PairRecentCount, 0, 0);
      }
    // Capitals and signs after letters, as sentences leave them in the record.
    for (const char* pair : {"Мы", "Ст", "а,", "о.", "ь!"})
      r.Pairs.Pairs[PairCode(Ru(pair)[0], Ru(pair)[1])].Recent = occurrences(PairRecentCount, 0, 0);
    for (const char* pair : {"ст", "пр", "ою", " щ"})
      r.Pairs.Pairs[PairCode(Ru(pair)[0], Ru(pair)[1])].Recent =
          occurrences(PairRecentCount, 500, 4);
    for (int i = 0; i < LessonLetterCount; ++i)
      r.Keys[static_cast<char>(0xE0 + i)].Recent = occurrences(KeyRecentCount, 0, 0);
    r.Keys[Ru("ф")[0]].Recent = occurrences(KeyRecentCount, 600, 3);
    return r;
  }();
  return record;
}

void BM_GenerateWeakSpotsText(benchmark::State& state) {
  const TCorpora& corpora = BenchCorpora();
  const TFullRecord& r = FullRecord();
  std::mt19937 rng(1);
  TRandom random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (auto _ : state)
    benchmark::DoNotOptimize(GenerateWeakSpotsText(corpora, r.Keys, r.Pairs, random));
  state.counters["pairs"] = static_cast<double>(r.Pairs.Pairs.size());
}
BENCHMARK(BM_GenerateWeakSpotsText);

// A lesson with every group open that also weighs its words by the full record's pairs.
void BM_GenerateLessonTextWithPairs(benchmark::State& state) {
  const TCorpora& corpora = BenchCorpora();
  const TFullRecord& r = FullRecord();
  std::mt19937 rng(1);
  TRandom random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (auto _ : state)
    benchmark::DoNotOptimize(
        GenerateLessonText(corpora, r.Keys, LessonGroupCount(), random, &r.Pairs));
}
BENCHMARK(BM_GenerateLessonTextWithPairs);

// One correct character in the middle of a word and its Backspace, with the key lighting;
// the pair leaves the exercise as it found it.
void BM_TypeCharacterAndBackspace(benchmark::State& state) {
  TExercise ex;
  StartExerciseState(ex, Ru("клавиатура упражнение"));
  TypeCharacter(ex, ex.ExerciseText[0]);
  TKeyLighting keys;
  const char next = ex.ExerciseText[1];
  for (auto _ : state) {
    benchmark::DoNotOptimize(TypeCharacter(ex, next, &keys));
    benchmark::DoNotOptimize(TypeBackspace(ex, &keys));
  }
}
BENCHMARK(BM_TypeCharacterAndBackspace);

}  // namespace
