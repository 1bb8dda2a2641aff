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
