// The statistics screen painted whole at 1920 x 1080 with the shipped standard skin, and the
// keys of the screen over a very long history.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/frmMain.h"
#include "platform/KeyCodes.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

TUserStats History(int n) {
  TUserStats s;
  s.ExerciseCount = n;
  s.History.assign(n + 1, TStatEntry{});
  for (int i = 0; i < n; ++i) {
    const int speed = 150000 + (i * 7919) % 250000;
    s.History[i] = {speed, 250000, (i * 31) % 900, 40};
    s.RecordSpeed = std::max(s.RecordSpeed, speed / 1000);
  }
  return s;
}

// A learner who keeps getting faster, with the day-to-day scatter around the trend.
TUserStats LongHistory(int n) {
  TUserStats s;
  s.ExerciseCount = n;
  s.History.assign(n + 1, TStatEntry{});
  int64_t sum = 0;
  uint32_t r = 12345;
  for (int i = 0; i < n; ++i) {
    r = r * 1103515245u + 12345u;
    const int trend = 100000 + static_cast<int>(int64_t{300000} * i / n);
    const int speed = trend + static_cast<int>((r >> 8) % 80000) - 40000;
    sum += speed;
    s.History[i] = {speed, static_cast<int32_t>(sum / (i + 1)), static_cast<int32_t>(r % 1500), 40};
    s.RecordSpeed = std::max(s.RecordSpeed, speed / 1000);
  }
  s.AverageSpeed = s.History[n - 1].AverageSpeed;
  return s;
}

// A user on the ready screen with a long history: n exercises on a 16:9 screen `height`
// pixels high (1080, or 2160 with the large picture set).
struct TLongHistoryApp {
  THeadlessPlatform Platform;
  TDiskFileOps Disk;
  TfrmMain Form{Platform, Disk, {}, VESKO_TREE};
  TLongHistoryApp(int n, int height) : Platform(height * 16 / 9, height) {
    Platform.Attach(Form);
    Form.FormCreate();
    Platform.Show();
    Form.UserRecordsForTest().Stats = LongHistory(n);
    Form.HostForTest().SetViewState(vsReady);
    Platform.PaintPending();
  }
};

constexpr TVirtualKey kF2 = vk::F1 + 1;

// F2 on the ready screen: the graph set up and the screen painted.
void StatisticsOpen(benchmark::State& state) {
  TLongHistoryApp app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    app.Form.HostForTest().SetViewState(vsReady);
    state.ResumeTiming();
    app.Platform.PressKey(kF2);
  }
}

// Tab back from the keys to the graph.
void StatisticsTabBack(benchmark::State& state) {
  TLongHistoryApp app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  app.Platform.PressKey(kF2);
  for (auto _ : state) {
    state.PauseTiming();
    app.Platform.PressKey(vk::Tab);
    state.ResumeTiming();
    app.Platform.PressKey(vk::Tab);
  }
}

// One step of paging (Right, then Left) or of zooming (Up, then Down), each with its paint.
void StatisticsKeys(benchmark::State& state, TVirtualKey forth, TVirtualKey back) {
  TLongHistoryApp app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  app.Platform.PressKey(kF2);
  app.Platform.PressKey(vk::Up);
  bool there = false;
  for (auto _ : state) {
    app.Platform.PressKey(there ? back : forth);
    there = !there;
  }
}

void StatisticsPage(benchmark::State& state) { StatisticsKeys(state, vk::Right, vk::Left); }
void StatisticsZoom(benchmark::State& state) { StatisticsKeys(state, vk::Up, vk::Down); }

void StatisticsPaint(benchmark::State& state) {
  THeadlessPlatform platform(1920, 1080);
  TDiskFileOps disk;
  TfrmMain form(platform, disk, {}, PortableFolders(VESKO_TREE));
  platform.Attach(form);
  form.FormCreate();
  platform.Show();
  form.UserRecordsForTest().Stats = History(static_cast<int>(state.range(0)));
  form.HostForTest().SetViewState(vsStatistics);
  for (auto _ : state) {
    platform.Invalidate(form.Layout().ClientRegion);
    platform.PaintPending();
  }
}

}  // namespace

// 20 exercises show every value; 2500 show none but fill the area with many points.
BENCHMARK(StatisticsPaint)->Arg(20)->Arg(2500)->Unit(benchmark::kMillisecond);
// 2,000,000 exercises (a stat1.dat of 32 MB) at 1920 x 1080 and 3840 x 2160; 4,194,304, the
// most a statistics file holds.
#define LONG_HISTORIES ->Args({2000000, 1080})->Args({2000000, 2160})->Args({1 << 22, 1080})
BENCHMARK(StatisticsOpen) LONG_HISTORIES->Unit(benchmark::kMillisecond);
// Ordinary histories at both sizes, the longest of them the most that are drawn exercise by
// exercise (one a pixel column), and the most exercises that are still drawn as dots one by
// one (8 a pixel column).
BENCHMARK(StatisticsOpen)
    ->Args({1000, 1080})
    ->Args({1000, 2160})
    ->Args({1700, 1080})
    ->Args({1700, 2160})
    ->Args({13000, 1080})
    ->Args({27000, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticsTabBack)->Args({2000000, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticsPage) LONG_HISTORIES->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticsZoom) LONG_HISTORIES->Unit(benchmark::kMillisecond);
