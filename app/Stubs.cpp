// Placeholders for screens and subsystems that are still to come. Each is weak, so the real
// definition replaces it as soon as its file exists.
#include "app/frmMain.h"

// A weak symbol gives way at link time to an ordinary definition of the same function, with no
// duplicate symbol error, and serves by itself when there is none. The attribute belongs on these
// definitions and not on the declarations in the header, where it would make the real definitions
// weak too and leave the choice between them open.
#define VESKO_PLACEHOLDER __attribute__((weak))

VESKO_PLACEHOLDER void TfrmMain::ComputeLayout(uint8_t) {}
// ExerciseFlow.cpp and LineMotion.cpp define the functions from here to EnterResultScreen, and
// Corpora.cpp defines LoadCorpora; linked together with them, these bodies are not used.
VESKO_PLACEHOLDER void TfrmMain::StartCountdown() {}
VESKO_PLACEHOLDER void TfrmMain::tmrCountdownTimer() {}
VESKO_PLACEHOLDER void TfrmMain::StartExercise() {}
VESKO_PLACEHOLDER void TfrmMain::tmrTickTimer() {}
VESKO_PLACEHOLDER void TfrmMain::TypingKeyDown(TVirtualKey, const TShiftState&) {}
VESKO_PLACEHOLDER void TfrmMain::FinishExercise() {}
VESKO_PLACEHOLDER void TfrmMain::LightNextKey(int) {}
VESKO_PLACEHOLDER void TfrmMain::InvalidateKey(int) {}
VESKO_PLACEHOLDER void TfrmMain::MotionTick() {}
VESKO_PLACEHOLDER void TfrmMain::EnterResultScreen() {}
// Reports success while the corpora stay as they were, so a caller that checks the result carries
// on.
VESKO_PLACEHOLDER bool TfrmMain::LoadCorpora() { return true; }
VESKO_PLACEHOLDER void TfrmMain::LoadUserList() { UserListLoaded = true; }
VESKO_PLACEHOLDER void TfrmMain::SaveUserList() {}
VESKO_PLACEHOLDER void TfrmMain::LoadStats() {}
VESKO_PLACEHOLDER void TfrmMain::SaveStats() {}
VESKO_PLACEHOLDER void TfrmMain::LoadOptions() { UserOptionsLoaded = true; }
VESKO_PLACEHOLDER void TfrmMain::SaveOptions() {}
VESKO_PLACEHOLDER std::string TfrmMain::StatsPath(int) const { return {}; }
VESKO_PLACEHOLDER std::string TfrmMain::OptionsPath(int) const { return {}; }
VESKO_PLACEHOLDER std::string TfrmMain::SkinFolderPath(const std::string&) const { return {}; }
VESKO_PLACEHOLDER bool TfrmMain::LoadSkin(const std::string&) { return true; }
VESKO_PLACEHOLDER void TfrmMain::PrepareBackground(const std::string&, TColor) {}
VESKO_PLACEHOLDER void TfrmMain::DrawGlyphText(TCanvas&, TGlyphSet, const std::string&, double,
                                               double, double) {}
// With a width of 0 the line motion still runs, but a completed word adds no distance and the
// typed part of the text counts as having no length.
VESKO_PLACEHOLDER int TfrmMain::GlyphTextWidth(TGlyphSet, const std::string&) const { return 0; }
VESKO_PLACEHOLDER void TfrmMain::RestoreBackground(TCanvas&, const TRect&) {}
// The one drawing placeholder with a visible result: the paint placeholders below that call it
// show a plain area in the background colour. They call it by its symbol, so a real FillBackground
// serves them as well, even while they are still placeholders themselves.
VESKO_PLACEHOLDER void TfrmMain::FillBackground(TCanvas& frame) { frame.Clear(Options.BackColor); }
VESKO_PLACEHOLDER void TfrmMain::CopyToWindow(TCanvas&, const TRect&) {}
VESKO_PLACEHOLDER void TfrmMain::PaintSplash(TCanvas&) {}
VESKO_PLACEHOLDER void TfrmMain::PaintLoading(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintCountdown(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintTypingScreens(TCanvas& w, const TRect&) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintFadeOut(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintResult(TCanvas& w, const TRect&) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintRecordResult(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintUserList(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::PaintNewUser(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::UserListKeyDown(TVirtualKey) {}
VESKO_PLACEHOLDER void TfrmMain::NewUserKeyPress(char&) {}
VESKO_PLACEHOLDER void TfrmMain::PaintReady(TCanvas& w, const TRect&) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::ReadyKeyDown(TVirtualKey, const TShiftState&) {}
VESKO_PLACEHOLDER void TfrmMain::ReadyKeyPress(char&) {}
VESKO_PLACEHOLDER void TfrmMain::SetupGraph() {}
VESKO_PLACEHOLDER void TfrmMain::PaintStatistics(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::StatisticsKeyDown(TVirtualKey) {}
VESKO_PLACEHOLDER void TfrmMain::SetupSettings() {}
VESKO_PLACEHOLDER void TfrmMain::PaintSettings(TCanvas& w) { FillBackground(w); }
VESKO_PLACEHOLDER void TfrmMain::SettingsKeyDown(TVirtualKey) {}
VESKO_PLACEHOLDER void TfrmMain::ShowHelp() {}
VESKO_PLACEHOLDER void TfrmMain::CreateShortcut() {}
VESKO_PLACEHOLDER void LaunchFirework(TFirework&, int, const TRandom&) {}
VESKO_PLACEHOLDER void StepFireworks(TFireworks&, int, const TRandom&) {}
// Keeps one bitmap between frames and makes a new one only when the client size has changed, for
// example from 1024x768 to 1280x720. The returned canvas belongs to the form, and a reference to
// it ends with the next call that finds another size.
VESKO_PLACEHOLDER TCanvas& TfrmMain::BeginFrame() {
  if (FrameBitmap.Width() != ClientWidth() || FrameBitmap.Height() != ClientHeight()) {
    // The canvas was made on the old bitmap, so it goes before that bitmap is replaced.
    FrameCanvas.reset();
    FrameBitmap = TBitmap::Create(ClientWidth(), ClientHeight(), true);
    FrameCanvas = std::make_unique<TCanvas>(FrameBitmap);
  }
  // Clears the reused bitmap, so that nothing of the previous frame shows through.
  FrameCanvas->Clear(0);
  return *FrameCanvas;
}
