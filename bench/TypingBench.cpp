// Paints of the exercise and result screens on the headless window, with the shipped
// standard skin and a background picture (the costlier case): the normal set's picture
// stretched to the screen, or at 3840 x 2160 the large set's own, as a new user's window
// shows it there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& p, T1251View text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << BytesOf(text);
}

// A run tree in a temporary folder that borrows the built skins; one user on the typing
// screen of a sentence exercise, with the finger zones on or off and the background picture
// of the normal set or of the large one.
struct TTypingSession {
  fs::path Root;
  std::unique_ptr<THeadlessPlatform> Platform;
  TDiskFileOps Disk;
  std::unique_ptr<TfrmMain> Form;
  bool Ready = false;

  TTypingSession(int width, int height, bool zones = true, bool largeBack = false) {
    std::string pattern = (fs::temp_directory_path() / "vesko-bench-XXXXXX").string();
    Root = mkdtemp(pattern.data());
    const fs::path skins = fs::path(VESKO_TREE) / "шкурки";
    if (!fs::exists(skins / "стандартная")) return;
    fs::create_directory_symlink(skins, Root / "шкурки");
    const T1251String sentence =
        Ru("Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n");
    WriteFile(Root / "data/txt/texts.txt", sentence + sentence);
    WriteFile(Root / "data/txt/words.txt", Ru("дом\r\nкот\r\n"));
    WriteFile(Root / "data/txt/syllables.txt", Ru("ма\r\nро\r\n"));
    WriteFile(Root / "data/config.dat", Ru("1\r\n1\r\nстандартная\r\nТест\r\n"));
    const std::string back =
        (skins / (largeBack ? "стандартная/large/back.png" : "стандартная/normal/back.png"))
            .string();
    WriteFile(Root / "data/opt1.ini",
              Utf8ToCp1251("[OPTIONS]\r\nSkinName=стандартная\r\nShowKeyboard=1\r\nLighting=1\r\n"
                           "Background=1\r\nBackImage=" +
                           back + "\r\nFingerZones=" + (zones ? "1" : "0") + "\r\n"));

    Platform = std::make_unique<THeadlessPlatform>(width, height);
    Form = std::make_unique<TfrmMain>(*Platform, Disk, std::vector<std::string>{"1"},
                                      PortableFolders(Root.string() + "/"));
    Platform->Attach(*Form);
    Form->FormCreate();
    Platform->Show();
    Platform->PressKey(0x33);  // sentences
    Platform->PressKey(0x0D);
    Platform->Advance(3000);
    for (int t = 0; t < 20000 && Form->ViewState() != vsTyping; t += 12) Platform->Advance(12);
    Ready = Form->ViewState() == vsTyping;
  }

  ~TTypingSession() {
    Form.reset();
    Platform.reset();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
};

bool Skip(benchmark::State& state, const TTypingSession& s) {
  if (s.Ready) return false;
  state.SkipWithError("the built skins are missing (build vesko_skins)");
  return true;
}

// One step of the moving line: the line on its way in, which moves on every step (a line at
// rest paints nothing). Once it has arrived, the exercise starts again, untimed.
void BM_MotionTickPaint(benchmark::State& state) {
  TTypingSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true,
                   state.range(2) != 0);
  if (Skip(state, s)) return;
  TfrmMain& f = *s.Form;
  auto arriving = [&] {
    s.Platform->PressKey(0x1B);  // back to the ready screen
    s.Platform->PressKey(0x0D);
    s.Platform->Advance(3000);
    return f.ViewState() == vsTextArriving;
  };
  if (!arriving()) {
    state.SkipWithError("the line did not start on its way in");
    return;
  }
  for (auto _ : state) {
    if (f.ViewState() != vsTextArriving) {
      state.PauseTiming();
      const bool again = arriving();
      state.ResumeTiming();
      if (!again) {
        state.SkipWithError("the line did not start on its way in again");
        break;
      }
    }
    f.TimerFired(tiAnimation);
    s.Platform->PaintPending();
  }
}

// A character typed and taken back again, each with its paint: the typed line, the text line
// with lighting, the keys, and with the zones on the finger's name.
void BM_KeystrokePaint(benchmark::State& state) {
  TTypingSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                   state.range(2) != 0, state.range(3) != 0);
  if (Skip(state, s)) return;
  TfrmMain& f = *s.Form;
  // Into the first word, so that one more character never completes it.
  s.Platform->TypeText(f.Exercise().ExerciseText.substr(0, 2));
  const T1251String next = f.Exercise().ExerciseText.substr(2, 1);
  for (auto _ : state) {
    s.Platform->TypeText(next);
    s.Platform->PressKey(0x08);
  }
  state.SetItemsProcessed(2 * state.iterations());
  state.counters["per_keystroke_us"] = benchmark::Counter(
      2 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// F4 on the typing screen, each paint with it: the other keyboard at rest read again from the
// key files and composed, then the keyboard and the finger's name drawn.
void BM_FingerZonesSwitch(benchmark::State& state) {
  TTypingSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (Skip(state, s)) return;
  for (auto _ : state) {
    s.Platform->PressKey(0x73);
    s.Platform->PaintPending();
  }
}

// The record screen: a fireworks step and what it redraws.
void BM_RecordResultFrame(benchmark::State& state) {
  TTypingSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true,
                   state.range(2) != 0);
  if (Skip(state, s)) return;
  TfrmMain& f = *s.Form;
  // The first exercise of a new user is a record.
  s.Platform->TypeText(f.Exercise().ExerciseText);
  for (int t = 0; t < 60000 && f.ViewState() != vsRecordResult; t += 12) s.Platform->Advance(12);
  if (f.ViewState() != vsRecordResult) {
    state.SkipWithError("the exercise did not end in a record");
    return;
  }
  s.Platform->PaintPending();
  for (auto _ : state) {
    f.TimerFired(tiAnimation);
    s.Platform->PaintPending();
  }
}

// A resize in the middle of a sentence, from the first size to the second and back in turn:
// the skin loaded again, the keyboards composed again, the line carried over and the whole
// window painted.
void BM_ResizeMidExercise(benchmark::State& state) {
  const int sizes[2][2] = {{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                           {static_cast<int>(state.range(2)), static_cast<int>(state.range(3))}};
  TTypingSession s(sizes[0][0], sizes[0][1]);
  if (Skip(state, s)) return;
  TfrmMain& f = *s.Form;
  int next = 1;
  for (auto _ : state) {
    s.Platform->SetClientSize(sizes[next][0], sizes[next][1]);
    s.Platform->Tick(tiResize);
    next = 1 - next;
  }
  if (f.ViewState() != vsTyping || f.Layout().ClientRegion.Right != sizes[next ^ 1][0])
    state.SkipWithError("the resize did not reach the typing screen");
}

}  // namespace

BENCHMARK(BM_ResizeMidExercise)
    ->ArgNames({"w", "h", "w2", "h2"})
    ->Args({1920, 1080, 1920, 1056})
    ->Args({1920, 1080, 3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotionTickPaint)
    ->ArgNames({"w", "h", "large_back"})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokePaint)
    ->ArgNames({"w", "h", "zones", "large_back"})
    ->Args({1920, 1080, 0, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({3840, 2160, 0, 0})
    ->Args({3840, 2160, 1, 0})
    ->Args({3840, 2160, 1, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerZonesSwitch)
    ->ArgNames({"w", "h"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordResultFrame)
    ->ArgNames({"w", "h", "large_back"})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond);
