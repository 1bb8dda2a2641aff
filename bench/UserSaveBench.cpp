// A user's save, as it runs once the result of every exercise has been drawn: the statistics,
// the records per key, by day and (with pairs=1) per letter pair and the options staged,
// journalled, renamed and synced.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "userdata/UserFilesOps.h"
#include "userdata/UserSession.h"

namespace {

void BM_SaveUserAfterAnExercise(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("vesko-bench-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TDiskFileOps disk;
  TUserSession session(disk, dir.string() + "/", 18);
  session.SetUser(1, "user");
  // A learner of some months: the given number of exercises, every key met, a day for each
  // ten exercises.
  const int exercises = static_cast<int>(state.range(0));
  session.Stats.ExerciseCount = exercises;
  session.Stats.History.assign(static_cast<size_t>(exercises) + 1,
                               TStatEntry{210000, 205000, 350, 60});
  // Every key of the keyboard met, with its latest timed occurrences.
  for (int c = 128; c < 256; ++c) {
    TKeyStats& k = session.Keys.Keys[static_cast<size_t>(c)];
    k.Count = k.Timed = 400;
    k.Errors = 12;
    k.TotalMs = 400 * 280;
    k.Recent.assign(KeyRecentCount, TKeyOccurrence{0, 280});
  }
  for (int d = 0; d < exercises / 10; ++d)
    session.Days.Days[20260101 + (d % 28) + 100 * ((d / 28) % 12)] = {600, 10, 1500, 40, 250, 2100};
  // 1100 letter pairs met, each with its full recent occurrences.
  if (state.range(1) != 0)
    for (int i = 0; session.Pairs.Pairs.size() < 1100; ++i) {
      TKeyStats& p = session.Pairs.Pairs[PairCode(static_cast<char>(0xC0 + i % 64),
                                                  static_cast<char>(0xC0 + (i / 64) % 64))];
      p.Count = p.Timed = 900;
      p.Errors = 25;
      p.TotalMs = 900 * 290;
      p.Recent.assign(PairRecentCount, TKeyOccurrence{0, 290});
    }
  session.OptionsLoaded = true;
  for (auto _ : state) {
    const TFileNotes notes = session.Save();
    if (!notes.empty()) state.SkipWithError("the save failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveUserAfterAnExercise)
    ->ArgNames({"exercises", "pairs"})
    ->Args({100, 0})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
