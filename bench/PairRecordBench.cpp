// The record per letter pair: its part of finishing an exercise (the exercise's pairs added to
// a learner's full record, and its evenness), and its file written and read back.
#include <benchmark/benchmark.h>

#include <string>

#include "base/Text.h"
#include "exercise/PairRecord.h"
#include "userdata/PairsFile.h"

namespace {

// A learner of some months: 1100 pairs, each with its full recent occurrences, and a year of
// days.
TPairRecord FullRecord() {
  TPairRecord r;
  for (int i = 0; r.Pairs.size() < 1100; ++i) {
    TKeyStats& s = r.Pairs[PairCode(static_cast<char>(0xC0 + i % 64),
                                    static_cast<char>(0xC0 + (i / 64) % 64))];
    s.Count = s.Timed = 900;
    s.Errors = 25;
    s.TotalMs = 900 * 290;
    for (size_t k = 0; k < PairRecentCount; ++k)
      s.Recent.push_back({static_cast<uint8_t>(k % 11 == 0), static_cast<uint16_t>(200 + k * 7)});
  }
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 28; ++d) r.Days[20260000 + m * 100 + d] = {12, 12 * 71};
  return r;
}

// One exercise of the trainer's size, typed with a few errors and varied times.
TExerciseKeys TypedExercise() {
  const T1251String text =
      Ru("Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
         "южных губерний даст мощный толчок подъёму сельского хозяйства.");
  TExerciseKeys keys;
  for (size_t i = 0; i < text.size(); ++i)
    keys.Occurrences.push_back(
        {text[i], {static_cast<uint8_t>(i % 17 == 0), static_cast<uint16_t>(150 + i * 37 % 300)}});
  return keys;
}

void BM_PairRecordOfAFinishedExercise(benchmark::State& state) {
  TPairRecord record = FullRecord();
  const TExerciseKeys keys = TypedExercise();
  for (auto _ : state) {
    AddToPairRecord(record, keys, 20261201);
    benchmark::DoNotOptimize(record);
  }
  state.counters["characters"] = static_cast<double>(keys.Occurrences.size());
}
BENCHMARK(BM_PairRecordOfAFinishedExercise)->Unit(benchmark::kMicrosecond);

void BM_SerializePairRecord(benchmark::State& state) {
  const TPairRecord record = FullRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = SerializePairRecord(record);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializePairRecord)->Unit(benchmark::kMicrosecond);

void BM_ParsePairRecord(benchmark::State& state) {
  const std::string text = SerializePairRecord(FullRecord());
  for (auto _ : state) {
    TPairRecord record;
    if (ParsePairRecord(text, record) != TPairsDamage::pdNone) state.SkipWithError("damaged");
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ParsePairRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
