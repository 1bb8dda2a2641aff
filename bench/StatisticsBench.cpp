// The statistics screen painted whole at 1920 x 1080 with the shipped standard skin.
#include <benchmark/benchmark.h>

#include "app/frmMain.h"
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

void StatisticsPaint(benchmark::State& state) {
  THeadlessPlatform platform(1920, 1080);
  TfrmMain form(platform, {}, PortableFolders(VESKO_TREE));
  platform.Attach(form);
  form.FormCreate();
  platform.Show();
  form.Stats = History(static_cast<int>(state.range(0)));
  form.SetViewState(vsStatistics);
  form.StatisticsScreen.SetupGraph();
  for (auto _ : state) {
    platform.Invalidate(form.Layout.ClientRegion);
    platform.PaintPending();
  }
}

}  // namespace

// 20 exercises show every value; 2500 show none but fill the area with many points.
BENCHMARK(StatisticsPaint)->Arg(20)->Arg(2500)->Unit(benchmark::kMillisecond);
