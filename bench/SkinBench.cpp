// Skin loading and the frame operations every screen paint uses, at full-screen sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/SkinLoader.h"
#include "tests/skin/SkinFixture.h"

namespace {

namespace fs = std::filesystem;

// The shipped skins when the build has drawn them, otherwise a generated stand-in.
std::string ProgramFolder() {
  static std::string dir = [] {
    std::string tree = std::string(VESKO_TREE) + "/";
    if (fs::exists(tree + "шкурки/стандартная/normal/font/blue/1.png")) return tree;
    static skinfixture::TTree fixture("bench");
    fixture.AddSkin("стандартная");
    return fixture.ExeDir();
  }();
  return dir;
}

struct TBenchApp {
  THeadlessPlatform Platform;
  TfrmMain Form;
  TBenchApp(int w, int h) : Platform(w, h), Form(Platform, {}, PortableFolders(ProgramFolder())) {
    Form.LoadSkin(Ru("стандартная"));
  }
  // What a paint does before a screen draws: the window's canvas, clipped to the paint's area.
  void BeginPaint(TCanvas& window, const TRect& clip) {
    Form.Painter.Begin(window, clip);
  }
};

void BM_LoadSkin(benchmark::State& state) {
  TBenchApp app(state.range(0), state.range(1));
  for (auto _ : state) app.Form.LoadSkin(Ru("стандартная"));
  state.SetLabel(app.Form.Skin.BackgroundImage.Empty() ? "colour" : "picture");
}
BENCHMARK(BM_LoadSkin)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A whole frame: the background over the whole window.
void BM_WholeFramePaint(benchmark::State& state) {
  TBenchApp app(state.range(0), state.range(1));
  if (state.range(2) == 0) app.Form.Skin.BackgroundImage.Reset();
  TBitmap& window = app.Platform.Window();
  for (auto _ : state) {
    TCanvas w(window);
    app.BeginPaint(w, app.Form.Layout.ClientRegion);
    app.Form.Painter.BeginBackgroundFrame();
  }
  state.SetLabel(state.range(2) ? "picture" : "colour");
}
BENCHMARK(BM_WholeFramePaint)
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);

// One band of the typing screen: a frame clipped to it, the background restored, a glyph line.
void BM_GlyphLine(benchmark::State& state) {
  TBenchApp app(state.range(0), state.range(1));
  const std::string text = Ru("Съешь же ещё этих мягких французских булок, да выпей чаю. 12345");
  const TRect band = app.Form.Layout.TextLineRegion;
  TBitmap& window = app.Platform.Window();
  for (auto _ : state) {
    TCanvas w(window);
    w.SetClip(band);
    app.BeginPaint(w, band);
    TCanvas& frame = app.Form.Painter.BeginFrame({band});
    app.Form.Painter.RestoreBackground(frame, band);
    app.Form.Painter.DrawGlyphText(frame, gsBlue, text, 300.5, band.Top);
  }
  state.SetLabel(std::to_string(app.Form.Painter.GlyphTextWidth(gsBlue, text)) + " px of text");
}
BENCHMARK(BM_GlyphLine)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_GlyphTextWholePixels(benchmark::State& state) {
  TBenchApp app(1920, 1080);
  const std::string text = Ru("Съешь же ещё этих мягких французских булок, да выпей чаю. 12345");
  TCanvas w(app.Platform.Window());
  app.BeginPaint(w, app.Form.Layout.ClientRegion);
  TCanvas& frame = app.Form.Painter.BeginFrame();
  for (auto _ : state) app.Form.Painter.DrawGlyphText(frame, gsBlue, text, 300, 200);
}
BENCHMARK(BM_GlyphTextWholePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
