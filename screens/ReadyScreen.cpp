#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/ReadySummary.h"

namespace {

constexpr TVirtualKey F2 = vk::F1 + 1, F3 = vk::F1 + 2, F10 = vk::F1 + 9;

TRect ImageRect(const TRect& region, const TImageEntry& image) {
  return {region.Left, region.Top, region.Left + image.Width, region.Top + image.Height};
}

}  // namespace

void TfrmMain::PaintReady(const TRect& clip) {
  if (RectsEqual(clip, Layout.ClientRegion)) Dirty.FullRedraw = true;
  const bool full = Dirty.FullRedraw;
  const int cw = ClientWidth(), ch = ClientHeight(), h = Skin.BlueGlyphHeight();
  const TImageEntry& enter = Skin.EnterFrames[EnterFrame >= 1 && EnterFrame <= 21 ? EnterFrame : 1];
  const TRect enterRect = ImageRect(Layout.EnterRegion, enter);

  std::vector<TRect> parts;
  if (full) {
    parts.push_back(Layout.ClientRegion);
  } else {
    if (Dirty.EnterDirty) parts.push_back(enterRect);
    if (Dirty.ModeDirty) parts.push_back(Layout.ModeRegion);
  }
  TCanvas& frame = BeginFrame(parts);
  if (full) FillBackground(frame);

  if (Dirty.EnterDirty || full) {
    RestoreBackground(frame, Skin.BackgroundImage.Empty() ? Layout.EnterRegion : enterRect);
    frame.DrawImage(enter.Image, enterRect.Left, enterRect.Top);
  }
  if (Dirty.ModeDirty || full) {
    RestoreBackground(frame, Layout.ModeRegion);
    const std::string label = Ru("Режим: ");
    DrawGlyphText(frame, gsBlue, label + ModeName(Mode), cw / 2 - GlyphTextWidth(gsBlue, label),
                  Layout.ModeRegion.Top);
  }
  if (full) {
    auto labelled = [&](TGlyphSet set, const std::string& label, const std::string& line, int y) {
      DrawGlyphText(frame, set, line, cw / 2 - GlyphTextWidth(gsBlue, Ru(label)), y);
    };
    labelled(gsBlue, "Рекорд: ", RecordLine(Stats.RecordSpeed), 50);
    labelled(gsGreen, "Средняя: ", AverageLine(Stats.AverageSpeed), h + 50);
    labelled(gsRed, "Ошибки: ", ErrorsLine(Stats.AverageErrors), 2 * h + 50);
    const std::string prompt = Ru("Для начала нажмите:");
    DrawGlyphText(frame, gsBlue, prompt, cw / 2 - GlyphTextWidth(gsBlue, prompt) / 2, 4 * h + 50);

    const TSkinOptions& so = Skin.SkinOptions;
    const TFontFace font{so.HelpFontName, so.HelpFontSize};
    CanvasFont = font;
    const int t = MeasureText(font, Ru("FН")).Height;
    if (so.HelpLineBackColor != 0) frame.FillRect(so.HelpLineBackColor, 0, ch - 10 - t, cw, t + 10);
    const auto& commands = ReadyHelpCommands();
    std::array<int, 5> widths{};
    for (size_t i = 0; i < commands.size(); ++i) widths[i] = MeasureText(font, commands[i]).Width;
    const std::array<int, 5> xs = ReadyHelpPositions(widths, cw);
    for (size_t i = 0; i < commands.size(); ++i)
      frame.DrawText(font, so.HelpTextColor, xs[i], ch - t - 5, commands[i]);
  }

  Dirty.FullRedraw = Dirty.EnterDirty = Dirty.ModeDirty = false;
}

void TfrmMain::ReadyKeyPress(char& key) {
  if (key < '1' || key > '3') return;
  Mode = static_cast<TExerciseMode>(key - '1');
  Dirty.ModeDirty = true;
  Invalidate(Layout.ModeRegion);
  key = 0;
}

void TfrmMain::ReadyKeyDown(TVirtualKey key, const TShiftState& shift) {
  switch (key) {
    case vk::Back:
      if (!shift.Ctrl) return;
      if (!KeepStatsBackup()) return;
      Message({"Статистика обнулена", "Vesko", TMsgIcon::None, TMsgButtons::Ok,
               TMsgResult::Ok});
      Stats = TUserStats{};
      Dirty.FullRedraw = true;
      Invalidate(Layout.ClientRegion);
      return;
    case vk::F1:
      ShowHelp();
      return;
    case F2:
      SetViewState(vsStatistics);
      SetupGraph();
      Invalidate(Layout.ClientRegion);
      return;
    case F3:
      SetViewState(vsSettings);
      SetupSettings();
      Invalidate(Layout.ClientRegion);
      return;
    case F10:
      CreateShortcut();
      Invalidate(Layout.ClientRegion);
      return;
    default:
      return;
  }
}
