/*
 * Runs the settings screen on a working copy of the user's options. Keys change the pending values
 * and their shown texts, the background is previewed at once behind the rows, and the options
 * themselves are written only by Apply. The shown texts also carry state: the skin row holds the
 * chosen folder name, and the background row's text decides which dialog opens. The preview bitmap
 * must therefore be rebuilt whenever the pending picture or the window's size changes.
 */
#include "screens/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/FileNames.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/SelectionBand.h"
#include "screens/SettingsLogic.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"
#include "userdata/OptionsFile.h"

namespace fs = std::filesystem;

namespace {

// The chosen picture stretched over a 24-bit bitmap; a file that cannot be read stays black.
void RebuildPreview(TSettingsScreen& f, int width, int height) {
  // The old preview is dropped first, so a colour background leaves it empty, which Paint takes as
  // the sign to fill with the pending colour.
  TSettingsState& s = f.Settings;
  s.PreviewImage.Reset();
  if (!s.PendingBackground) return;
  s.PreviewImage = TBitmap::Create(width, height, false);
  if (s.PreviewImage.Empty()) return;
  // Held to the background's limit: what the skin load would refuse is not decoded here.
  TSkinPictureLoader loader(PictureScreen(width, height, 1), false);
  TBitmap picture = loader.LoadBackground(s.PendingBackImage);
  TCanvas c(s.PreviewImage);
  c.DrawImageScaled(picture, 0, 0, width, height);
}

void RebuildPreview(TSettingsScreen& f) {
  RebuildPreview(f, f.C.Painter.ClientWidth(), f.C.Painter.ClientHeight());
}

// Leaves PendingBackColor alone; a caller that wants another colour sets it itself.
void UseColourBackground(TSettingsState& s) {
  s.SettingsValues[siBackground] = BackgroundKindText(false);
  s.PendingBackImage.clear();
  s.PendingBackground = false;
  s.PreviewImage.Reset();
}

TSkinBackground PendingSkinBackground(const TSettingsScreen& f) {
  // Looks in the folder of the skin named in the row, which may not be the one loaded.
  return SkinOwnBackground(f.C.Host.SkinFolderPath(f.Settings.SettingsValues[siSkin]));
}

void UsePicture(TSettingsScreen& f, const std::string& path) {
  TSettingsState& s = f.Settings;
  s.SettingsValues[siBackground] = BackgroundKindText(true);
  s.PendingBackImage = path;
  s.PendingBackground = true;
  // Comes last because the rebuild reads the pending flag and path set above.
  RebuildPreview(f);
}

// The skin's own picture, or its colour background when it has none. Gives the skin's
// default colour.
TColor ChooseSkinBackground(TSettingsScreen& f) {
  TSkinBackground b = PendingSkinBackground(f);
  if (b.HasPicture)
    UsePicture(f, b.PicturePath);
  else
    UseColourBackground(f.Settings);
  return b.Colour;
}

void ShowSkin(TSettingsScreen& f, int index) {
  TSettingsState& s = f.Settings;
  if (s.SkinList.empty()) return;
  // Stepping past either end stays on the end entry; the list does not wrap round.
  s.SkinIndex = std::clamp(index, 0, static_cast<int>(s.SkinList.size()) - 1);
  s.SettingsValues[siSkin] = s.SkinList[s.SkinIndex];
  // A newly shown skin brings its own background and colour, replacing those pending before.
  s.PendingBackColor = ChooseSkinBackground(f);
}

void ChooseBackgroundByDialog(TSettingsScreen& f) {
  TSettingsState& s = f.Settings;
  // The row's text, not PendingBackground, picks the dialog; KeyDown relies on this when it sets
  // the text just before calling.
  if (s.SettingsValues[siBackground] == BackgroundKindText(false)) {
    if (std::optional<TColor> c = f.C.Platform.ChooseColor(s.PendingBackColor)) {
      s.PendingBackColor = OpaqueColour(*c);
      UseColourBackground(s);
    }
    f.C.Host.Invalidate(f.C.Layout.ClientRegion);
    return;
  }
  // The size is read before the window is minimised, so that the preview is built for the full
  // window.
  const int width = f.C.Painter.ClientWidth(), height = f.C.Painter.ClientHeight();
  // The file dialog is run with the full-screen window out of its way.
  f.C.Platform.Minimize();
  std::optional<std::string> path = f.C.Platform.ChoosePicture(BackgroundPictureFilters());
  // A path the options file cannot hold is refused before any pending value changes. The window is
  // restored first, so that the message appears over it.
  if (path && !CanStoreFileName(*path)) {
    f.C.Platform.RestoreMaximized();
    f.C.Host.ErrorMessage(
        "Путь к картинке " + *path +
        " программа не сможет запомнить: в нём есть перевод строки или он длиннее " +
        std::to_string(TIniFile::MaxValueLength) + " байт. Выберите другую картинку.");
    f.C.Host.Invalidate(f.C.Layout.ClientRegion);
    return;
  }
  if (path) {
    s.SettingsValues[siBackground] = BackgroundKindText(true);
    s.PendingBackImage = *path;
    s.PendingBackground = true;
    RebuildPreview(f, width, height);
  }
  f.C.Platform.RestoreMaximized();
}

// The colour of a glyph picture's ink: the mean of its most opaque pixels.
TColor GlyphInk(const TBitmap& glyph) {
  uint32_t most = 0;
  uint64_t r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x) {
      const uint32_t px = glyph.GetPixel(x, y);
      // Fainter pixels are skipped, and a more opaque one starts the sums again. With alphas 10,
      // 200, 90, 200 only the two pixels of 200 are averaged, so soft edges do not dull the
      // colour.
      if ((px >> 24) < most) continue;
      if ((px >> 24) > most) {
        most = px >> 24;
        r = g = b = n = 0;
      }
      r += (px >> 16) & 0xFF;
      g += (px >> 8) & 0xFF;
      b += px & 0xFF;
      ++n;
    }
  // Reached only for a picture without pixels: n would be zero in the division below, so opaque
  // white is given instead.
  if (n == 0) return 0xFFFFFFFFu;
  return 0xFF000000u | static_cast<TColor>(r / n << 16 | g / n << 8 | b / n);
}

// A skin whose name has characters without glyph pictures (a Latin or Greek name, say) is
// named in the skin's help font instead, bold, as tall as the glyphs and in their colour.
struct TSkinNameInFont {
  TFontFace Font;
  TColor Colour = 0;
  std::string Text;  // UTF-8
};

TSkinNameInFont SkinNameInFont(const TSettingsScreen& f, TGlyphSet set, const std::string& name) {
  TSkinNameInFont n;
  n.Text = ShownFileName(name);
  n.Font = TFontFace{f.C.Skin.SkinOptions.HelpFontName, 100, true};
  // The text is measured at 100 points and the size scaled in proportion: if it comes out 150 tall
  // and the glyphs are 30, the size is 20 points. A text without height gets size 1, which also
  // avoids dividing by zero.
  const int tall = MeasureTextUtf8(n.Font, n.Text).Height;
  // The glyph sets are stored one place above their enum value.
  const int glyphHeight = f.C.Skin.Glyphs[set + 1].Height;
  n.Font.SizePt = tall > 0 ? std::max(1, static_cast<int>(100 * glyphHeight / tall)) : 1;
  n.Colour = GlyphInk(f.C.Skin.Glyphs[set + 1].Image);
  return n;
}

// False when the program is ending (the skin could not be loaded at all).
bool Apply(TSettingsScreen& f) {
  TSettingsState& s = f.Settings;
  TOptions& o = f.C.Options;
  o.Lighting = s.PendingLighting;
  o.ShowKeyboard = s.PendingShowKeyboard;
  // Loading a skin is slow enough to need the busy screen, so it is done only when the skin or the
  // background differs; the keyboard and lighting switches alone skip it.
  if (s.SettingsValues[siSkin] != o.SkinName || o.Background != s.PendingBackground ||
      o.BackImage != s.PendingBackImage || o.BackColor != s.PendingBackColor) {
    f.C.Host.ShowBusy(Ru("Применение..."));
    o.SkinName = s.SettingsValues[siSkin];
    o.Background = s.PendingBackground;
    o.BackImage = s.PendingBackImage;
    o.BackColor = s.PendingBackColor;
    // The options already hold the new values here, and a failed load leaves at once without
    // touching the screen or reporting a change.
    if (!f.C.Host.LoadSkin(o.SkinName)) return false;
    // The client size is asked again after the load, and the preview is ready before the screen is
    // shown.
    RebuildPreview(f);
    f.C.Host.SetViewState(vsSettings);
    f.C.Host.Invalidate(f.C.Layout.ClientRegion);
  }
  s.SettingsChanged = false;
  s.SettingsItem = 1;
  f.C.Host.Invalidate(f.C.Layout.ClientRegion);
  f.C.Host.UserChanged();
  return true;
}

}  // namespace

void TSettingsScreen::Enter(uint8_t previous) {
  // Coming back from the loading screen keeps the working copy and the selected row; from any
  // other screen the copy is filled afresh from the options, which drops choices that were never
  // applied.
  if (previous != vsLoading) SetupSettings();
}

// The preview is as large as the window, so the new size needs a new one.
void TSettingsScreen::Resized() { RebuildPreview(*this); }

void TSettingsScreen::KeyPress(char& key) {
  if (key != ch::Escape) return;
  key = 0;
  C.BackToReady();
}

void TSettingsScreen::SetupSettings() {
  TSettingsState& s = Settings;
  std::vector<std::string> names;
  std::error_code ec;
  // The person's own skins beside the shipped ones; a name both have is listed once.
  for (const std::string& folder : C.Folders.Skins) {
    // The error-code forms do not throw for a missing or unreadable folder: the loop simply ends
    // and the next folder is tried.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  s.SkinList = SortedSkinList(names);
  // Keeps the list from being empty, since an entry is read by index just below.
  if (s.SkinList.empty()) s.SkinList.push_back(C.Options.SkinName);
  s.SkinIndex = SkinListIndex(s.SkinList, C.Options.SkinName);
  s.SettingsValues[siSkin] = s.SkinList[s.SkinIndex];

  s.SettingsValues[siKeyboard] = OnOffText(C.Options.ShowKeyboard);
  s.PendingShowKeyboard = C.Options.ShowKeyboard;
  s.SettingsValues[siLighting] = OnOffText(C.Options.Lighting);
  s.PendingLighting = C.Options.Lighting;
  s.SettingsValues[siBackground] = BackgroundKindText(C.Options.Background);
  s.PendingBackground = C.Options.Background;
  s.PendingBackImage = C.Options.BackImage;
  // Must follow the pending flag and path, which it reads.
  RebuildPreview(*this);

  s.SettingsChanged = false;
  s.PendingBackColor = C.Options.BackColor;
  s.SettingsItem = 1;
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TSettingsScreen::KeyDown(TVirtualKey key, const TShiftState& /*shift*/) {
  TSettingsState& s = Settings;
  // Row and background kind are noted before the switch, so each branch judges by the state the
  // key was pressed in.
  const int item = s.SettingsItem;
  const bool colour = s.SettingsValues[siBackground] == BackgroundKindText(false);
  switch (key) {
    case vk::Up: s.SettingsItem = SettingsItemUp(item); break;
    case vk::Down: s.SettingsItem = SettingsItemDown(item, s.SettingsChanged); break;
    case vk::Left:
    case vk::Right: {
      // Right means on and Left means off, whatever the value was; on the skin row they step
      // forward and back.
      const bool right = key == vk::Right;
      if (item == siKeyboard) {
        s.SettingsValues[siKeyboard] = OnOffText(right);
        s.PendingShowKeyboard = right;
      } else if (item == siLighting) {
        s.SettingsValues[siLighting] = OnOffText(right);
        s.PendingLighting = right;
      } else if (item == siSkin) {
        ShowSkin(*this, s.SkinIndex + (right ? 1 : -1));
      } else if (item == siBackground && right && !colour) {
        // On the background row Right goes from picture to colour and Left from colour to picture;
        // the other two cases change nothing.
        UseColourBackground(s);
      } else if (item == siBackground && !right && colour) {
        // The pending skin's own picture is preferred; without one the person is asked for a file.
        // The text is switched first so that the file dialog opens and not the colour one.
        TSkinBackground b = PendingSkinBackground(*this);
        if (b.HasPicture) {
          UsePicture(*this, b.PicturePath);
        } else {
          s.SettingsValues[siBackground] = BackgroundKindText(true);
          ChooseBackgroundByDialog(*this);
        }
      }
      break;
    }
    case vk::Return:
      if (item == siBackground) ChooseBackgroundByDialog(*this);
      // When the load fails, nothing after it may run, not even the redraw.
      if (item == siApply && s.SettingsChanged && !Apply(*this)) return;
      break;
    // Other keys leave without the comparison and the redraw below.
    default: return;
  }
  s.SettingsChanged = SettingsDiffer(s, C.Options);
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TSettingsScreen::Paint(const TRect& /*clip*/) {
  const TSettingsState& s = Settings;
  TCanvas& frame = C.Painter.BeginFrame();
  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight();
  const int scale = C.Skin.PictureScale;
  if (!s.PreviewImage.Empty())
    frame.DrawImageScaled(s.PreviewImage, 0, 0, cw, ch);
  else
    frame.Clear(s.PendingBackColor);

  const std::string title = Ru("Настройки");
  C.Painter.DrawGlyphText(frame, gsBlue, title, (cw - C.Painter.GlyphTextWidth(gsBlue, title)) / 2,
                          50 * scale);

  const int h = C.Skin.BlueGlyphHeight(), hg = C.Skin.GreenGlyphHeight();
  const int top = C.Layout.SettingsRegion.Top, centre = cw / 2;
  const std::string& apply = SettingsLabel(siApply);
  const bool swatch = !s.PendingBackground;
  // Empty when some character of the name has no glyph picture; value() then gives an empty text,
  // and the name is drawn in the help font after the label.
  const std::optional<std::string> skinGlyphs = SkinNameGlyphText(s.SettingsValues[siSkin]);
  auto value = [&](int i) { return i == siSkin ? skinGlyphs.value_or("") : s.SettingsValues[i]; };
  auto rowText = [&](int i) { return i == siApply ? apply : SettingsLabel(i) + value(i); };
  auto skinInFont = [&](TGlyphSet set) {
    return SkinNameInFont(*this, set, s.SettingsValues[siSkin]);
  };

  const int item = s.SettingsItem;
  // The band is sized by the selected row in green glyphs, the set that row is drawn in.
  int w = C.Painter.GlyphTextWidth(gsGreen, rowText(item));
  if (item == siSkin && !skinGlyphs) {
    const TSkinNameInFont n = skinInFont(gsGreen);
    w += MeasureTextUtf8(n.Font, n.Text).Width;
  }
  // The swatch counts as part of the row: with h = 30 it adds 30 - 12 = 18, the same side the
  // square is drawn with below.
  if (item == siBackground && swatch)
    w = C.Painter.GlyphTextWidth(
            gsGreen, SettingsLabel(siBackground) + s.SettingsValues[siBackground] + " ") +
        h - static_cast<int>(RoundHalfEven(0.4 * h));
  // The band begins 100 * scale left of the text, the width of its fading edge. With a centre of
  // 500 and a label 200 wide at scale 1 it starts at 200 and the label at 300.
  const int bandX =
      item == siApply
          ? (cw - C.Painter.GlyphTextWidth(gsGreen, apply)) / 2 - 100 * scale
          : centre - C.Painter.GlyphTextWidth(gsGreen, SettingsLabel(item)) - 100 * scale;
  const int bandY = (item - 1) * hg + top;
  // Drawn before the rows, so that the text lies on top. It is composed with the same background
  // as the frame, which lets its ends fade into it.
  frame.DrawImage(MakeSelectionBand(w, hg, s.PreviewImage, s.PendingBackColor,
                                    C.Skin.GreenLineImage, cw, bandX, bandY, scale),
                  bandX, bandY);

  // Row 5 is the empty one, left as a space above "Применить".
  for (int i : {1, 2, 3, 4, 6}) {
    const bool selected = i == item;
    if (i == siApply) {
      if (!s.SettingsChanged) continue;
      TGlyphSet set = selected ? gsGreen : gsBlue;
      C.Painter.DrawGlyphText(frame, set, apply, (cw - C.Painter.GlyphTextWidth(set, apply)) / 2,
                              5 * (selected ? hg : h) + top);
      continue;
    }
    if (i == siBackground && swatch) {
      // Six tenths of the blue glyph height, set two tenths down from the top of the row. Blue
      // measures are used even when the row is selected, so the square keeps its place as the
      // selection moves.
      const double side = h - 0.4 * h;
      const double x =
          centre + C.Painter.GlyphTextWidth(gsBlue, s.SettingsValues[siBackground] + " ");
      const double y = 3 * h + top + 0.2 * h;
      frame.FillRect(s.PendingBackColor, x, y, side, side);
      frame.DrawRectangle(InvertedRgb(s.PendingBackColor), scale, x, y, side, side);
    }
    const std::string& label = SettingsLabel(i);
    TGlyphSet set = selected ? gsGreen : gsBlue;
    // A selected row is stepped by the green height, as the band is, and the others by the blue.
    const int y = (i - 1) * (selected ? hg : h) + top;
    // Labels end at the centre line and values begin there, so both columns line up whatever the
    // label's length.
    C.Painter.DrawGlyphText(frame, set, label + value(i),
                            centre - C.Painter.GlyphTextWidth(set, label), y);
    if (i == siSkin && !skinGlyphs) {
      const TSkinNameInFont n = skinInFont(set);
      frame.DrawTextUtf8(n.Font, n.Colour, centre, y, n.Text);
    }
  }
}
