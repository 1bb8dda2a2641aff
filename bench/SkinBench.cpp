// Skin loading and the frame operations every screen paint uses, at full-screen sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "base/Text.h"
#include "layout/Layout.h"
#include "platform/RunFolders.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Painter.h"
#include "skin/HelpFont.h"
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

// The standard skin loaded for the window's size, a painter over it and the typing screen's
// layout, as the program has them.
struct TBenchApp {
  THeadlessPlatform Platform;
  TSkin Skin;
  TOptions Options;
  TLayout Layout;
  TPainter Painter{[this] {
                     return TClientSize{Platform.ClientWidth(), Platform.ClientHeight()};
                   },
                   Skin, Options};

  TBenchApp(int w, int h) : Platform(w, h) { Load(); }
  std::string Folder() const {
    return SkinSetFolder(PortableFolders(ProgramFolder()).Skins, "стандартная",
                         Platform.ClientWidth(), Platform.ClientHeight());
  }
  void Load() {
    const TSkinLoad load =
        LoadSkin(Skin, Folder(), Options, false, Platform.ClientWidth(), Platform.ClientHeight());
    Options.Background = load.Background.Background;
    Options.BackColor = load.Background.BackColor;
    TLayoutInputs in;
    in.ClientWidth = Platform.ClientWidth();
    in.ClientHeight = Platform.ClientHeight();
    in.BlueLineHeight = Skin.BlueLineImage.Height();
    in.GreenLineHeight = Skin.GreenLineImage.Height();
    in.HelpTextHeight2 = MeasureHelpText(Skin.SkinOptions).Double;
    in.KeyboardWidth = Skin.KeyboardWidth;
    in.KeyboardHeight = Skin.KeyboardHeight;
    in.PictureScale = Skin.PictureScale;
    ComputeLayout(Layout, vsTyping, in);
  }
  // What a paint does before a screen draws: the window's canvas, clipped to the paint's area.
  void BeginPaint(TCanvas& window, const TRect& clip) { Painter.Begin(window, clip); }
};

void BM_LoadSkin(benchmark::State& state) {
  TBenchApp app(state.range(0), state.range(1));
  for (auto _ : state) app.Load();
  state.SetLabel(app.Skin.BackgroundImage.Empty() ? "colour" : "picture");
}
BENCHMARK(BM_LoadSkin)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A whole frame: the background over the whole window.
void BM_WholeFramePaint(benchmark::State& state) {
  TBenchApp app(state.range(0), state.range(1));
  if (state.range(2) == 0) app.Skin.BackgroundImage.Reset();
  TBitmap& window = app.Platform.Window();
  for (auto _ : state) {
    TCanvas w(window);
    app.BeginPaint(w, TRect{0, 0, app.Platform.ClientWidth(), app.Platform.ClientHeight()});
    app.Painter.BeginBackgroundFrame();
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
  const T1251String text = Ru("Съешь же ещё этих мягких французских булок, да выпей чаю. 12345");
  const TRect band = app.Layout.TextLineRegion;
  TBitmap& window = app.Platform.Window();
  for (auto _ : state) {
    TCanvas w(window);
    w.SetClip(band);
    app.BeginPaint(w, band);
    TCanvas& frame = app.Painter.BeginFrame({band});
    app.Painter.RestoreBackground(frame, band);
    app.Painter.DrawGlyphText(frame, gsBlue, text, 300.5, band.Top);
  }
  state.SetLabel(std::to_string(app.Painter.GlyphTextWidth(gsBlue, text)) + " px of text");
}
BENCHMARK(BM_GlyphLine)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_GlyphTextWholePixels(benchmark::State& state) {
  TBenchApp app(1920, 1080);
  const T1251String text = Ru("Съешь же ещё этих мягких французских булок, да выпей чаю. 12345");
  TCanvas w(app.Platform.Window());
  app.BeginPaint(w, TRect{0, 0, app.Platform.ClientWidth(), app.Platform.ClientHeight()});
  TCanvas& frame = app.Painter.BeginFrame();
  for (auto _ : state) app.Painter.DrawGlyphText(frame, gsBlue, text, 300, 200);
}
BENCHMARK(BM_GlyphTextWholePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
