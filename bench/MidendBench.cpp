// The exercise's midend alone, without a window or a paint: what a keystroke costs before the
// screen turns its parts into rectangles.
#include <benchmark/benchmark.h>

#include "base/Text.h"
#include "exercise/ExerciseMidend.h"
#include "exercise/KeyMap.h"

namespace {

// A front end with no window, clock or real timers: it returns fixed answers and remembers only
// whether the seconds timer is on. The benchmark makes the ticks itself.
struct TBenchFront : IExerciseFrontEnd {
  bool Seconds = false;
  void SetState(uint8_t /*state*/) override {}
  void StartTimer(TExerciseTimer timer, int /*intervalMs*/) override {
    if (timer == TExerciseTimer::Seconds) Seconds = true;
  }
  void StopTimer(TExerciseTimer timer) override {
    if (timer == TExerciseTimer::Seconds) Seconds = false;
  }
  bool TimerRunning(TExerciseTimer timer) const override {
    return timer == TExerciseTimer::Seconds && Seconds;
  }
  std::optional<T1251String> NewExerciseText() override {
    return Ru("Съешь же ещё этих мягких французских булок, да выпей чаю.");
  }
  TExerciseView View() const override { return {1920, 1, true}; }
  // A fixed 20 per character, so no font is measured.
  int TextWidth(const T1251String& text) const override {
    return 20 * static_cast<int>(text.size());
  }
  bool Typeable(char c) const override { return static_cast<unsigned char>(c) >= ' '; }
  bool CapsLockOn() const override { return false; }
  TDate LocalDate() const override { return 20270104; }
};

// A character of the first word typed and taken back again.
void BM_MidendKeystroke(benchmark::State& state) {
  TBenchFront front;
  TOptions options;
  const TExerciseMode mode = emSentences;
  TUserStats stats;
  TKeyRecord keys;
  TDayRecord days;
  TPairRecord pairs;
  TExerciseMidend m(front, {options, mode, stats, keys, days, pairs});
  // Ticks are called by hand, as nothing here fires them; the animation runs until the text has
  // stopped arriving, all outside the timed loop.
  m.StartCountdown();
  for (int i = 0; i < 3; ++i) m.CountdownTick();
  while (m.State() == vsTextArriving) m.AnimationTick();
  const char c = m.Exercise().ExerciseText[0];
  TVirtualKey key = 0;
  TShiftState shift;
  // The three tables share one index, so the matching character gives its key code, and a match
  // among the shifted characters also sets Shift.
  for (int i = 0; i < TranslatedKeyCount; ++i) {
    if (UnshiftedChars()[i] == c) key = VkCodes[i];
    if (ShiftedChars()[i] == c) key = VkCodes[i], shift.Shift = true;
  }
  // Made-up time: each key comes 100 after the last, so the first pass uses 100 and 200.
  int64_t now = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.Key(key, shift, now += 100));
    // Taking the character back lets every pass type the same one, however many passes run.
    benchmark::DoNotOptimize(m.Key(VkBackspace, {}, now += 100));
  }
  // Each pass is two keys, so the reported rate counts keystrokes, not passes.
  state.SetItemsProcessed(2 * state.iterations());
}

}  // namespace

BENCHMARK(BM_MidendKeystroke)->Unit(benchmark::kNanosecond);
