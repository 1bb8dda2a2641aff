#include "skin/SkinLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "exercise/KeyMap.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A font size from options.ini times the set's scale; an absurd size stays absurd, not negative.
int32_t Scaled(int32_t size, int scale) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{size} * scale, INT32_MIN, INT32_MAX));
}

std::string Numbered(const std::string& folder, const char* sub, int k) {
  return folder + sub + std::to_string(k) + ".png";
}

// The background under a rectangle of the screen, or the colour without a picture.
void PaintBackgroundUnder(TBitmap& target, const TBitmap& background, int left, int top,
                          TColor backColor) {
  if (target.Empty()) return;
  TCanvas c(target);
  if (background.Empty())
    c.Clear(backColor);
  else
    c.DrawImagePart(background, 0, 0, left, top, target.Width(), target.Height());
}

// A band of the typing screen: the background under the region with the line laid over it.
TBitmap MakeBand(const TRect& region, const TBitmap& line, const TBitmap& background,
                 TColor backColor) {
  TBitmap band = TBitmap::Create(region.Width(), region.Height(), false);
  PaintBackgroundUnder(band, background, region.Left, region.Top, backColor);
  if (!band.Empty()) {
    TCanvas c(band);
    c.FillRectTexture(line, 0, 0, band.Width(), band.Height());
  }
  return band;
}

// The line file repeated across the client width.
TBitmap MakeLineImage(const std::string& path, int clientWidth) {
  TBitmap file = TBitmap::LoadFromFile(path);
  TBitmap line = TBitmap::Create(clientWidth, file.Height(), true);
  if (!line.Empty()) {
    TCanvas c(line);
    c.FillRectTexture(file, 0, 0, line.Width(), line.Height());
  }
  return line;
}

// The background at the left end of the text line, fading out towards the right, with the
// stop picture at its right edge; scale times 300 x 99.
TBitmap MakeStopLine(const std::string& path, const TBitmap& background, int top,
                     TColor backColor, int scale) {
  const int width = 300 * scale;
  TBitmap stop = TBitmap::Create(width, 99 * scale, true);
  PaintBackgroundUnder(stop, background, 0, top, backColor);
  // alpha = round((299 - x) * 1.275) with the double nearest 1.275, which lies just below it:
  // the exact product never rounds a half upwards, so integer arithmetic gives it exactly.
  // A larger line repeats each column of that fade scale times.
  for (int x = 99 * scale; x < width; ++x)
    stop.SetColumnAlpha(x, static_cast<uint8_t>(((299 - x / scale) * 1275 + 499) / 1000));
  TBitmap picture = TBitmap::LoadFromFile(path);
  TCanvas c(stop);
  c.DrawImage(picture, width - picture.Width(), 0);
  return stop;
}

}  // namespace

bool ValidateSkin(const std::string& folder) {
  for (int k = 1; k <= 92; ++k)
    for (const char* sub : {"font/red/", "font/green/", "font/blue/"})
      if (!Exists(Numbered(folder, sub, k))) return false;
  for (int k = 1; k <= 21; ++k)
    if (!Exists(Numbered(folder, "enter/", k))) return false;
  for (int k = 1; k <= 60; ++k)
    if (!Exists(Numbered(folder, "keyboard/normal/", k))) return false;
  for (int k = 1; k <= 74; ++k)
    if (!Exists(Numbered(folder, "keyboard/light/", k))) return false;
  for (int k = 1; k <= 3; ++k)
    if (!Exists(Numbered(folder, "salut/", k))) return false;
  for (const char* file :
       {"red_bottom_line.png", "green_bottom_line.png", "blue_bottom_line.png", "stop_line.png"})
    if (!Exists(folder + file)) return false;
  return true;
}

TImageEntry LoadImageEntry(const std::string& path) {
  TImageEntry e;
  e.Image = TBitmap::LoadFromFile(path);
  e.Width = e.Image.Width();
  e.Height = e.Image.Height();
  return e;
}

void LoadGlyphSet(TSkin& skin, const std::string& folder, int first) {
  for (int k = 1; k <= 92; ++k)
    skin.Glyphs[first + k - 1] = LoadImageEntry(folder + std::to_string(k) + ".png");
}

void BuildKeyboard(TSkin& skin, const std::string& folder, TLayout& layout, int clientWidth,
                   TColor backColor) {
  // A row ends at Backspace, the first backslash, Enter, right Shift and right Ctrl.
  const int rowEnds[5] = {KeyTablePosition('\b'), KeyTablePosition('\\'), KeyTablePosition('\r'),
                          KeyTablePosition(static_cast<char>(161)),
                          KeyTablePosition(static_cast<char>(163))};
  skin.KeyboardWidth = 0;
  skin.KeyboardHeight = 0;
  for (int p = 1; p <= 60; ++p) {
    skin.NormalKeys[p] = LoadImageEntry(Numbered(folder, "keyboard/normal/", p));
    skin.LitKeys[p] = LoadImageEntry(Numbered(folder, "keyboard/light/", p));
    if (p <= rowEnds[0]) skin.KeyboardWidth += skin.NormalKeys[p].Width;
    bool rowStart = p == 1;
    for (int r = 0; r < 4; ++r) rowStart = rowStart || p == rowEnds[r] + 1;
    if (rowStart) skin.KeyboardHeight += skin.NormalKeys[p].Height;
  }
  skin.KeyboardNormal = TBitmap::Create(skin.KeyboardWidth, skin.KeyboardHeight, true);
  skin.KeyboardLit = TBitmap::Create(skin.KeyboardWidth, skin.KeyboardHeight, true);

  TLayoutInputs in;
  in.ClientWidth = clientWidth;
  in.KeyboardWidth = skin.KeyboardWidth;
  in.KeyboardHeight = skin.KeyboardHeight;
  TRect& region = layout.KeyboardRegion;
  region = KeyboardRegionFor(in, layout.TypedLineRegion.Bottom, layout.HelpLineRegion.Top);
  PaintBackgroundUnder(skin.KeyboardNormal, skin.BackgroundImage, region.Left, region.Top,
                       backColor);
  PaintBackgroundUnder(skin.KeyboardLit, skin.BackgroundImage, region.Left, region.Top, backColor);

  {
    TCanvas normal(skin.KeyboardNormal), lit(skin.KeyboardLit);
    int y = 0, p = 1;
    for (int rowEnd : rowEnds) {
      int x = 0;
      for (; p <= rowEnd; ++p) {
        normal.DrawImage(skin.NormalKeys[p].Image, x, y);
        lit.DrawImage(skin.LitKeys[p].Image, x, y);
        skin.KeyRects[p] = {x, y, skin.NormalKeys[p].Width, skin.NormalKeys[p].Height};
        x += skin.NormalKeys[p].Width;
      }
      y += skin.NormalKeys[rowEnd].Height;
    }
  }
  // Keys are drawn from the composed keyboards alone; the pictures' sizes stay.
  for (int p = 1; p <= 60; ++p) {
    skin.NormalKeys[p].Image.Reset();
    skin.LitKeys[p].Image.Reset();
  }

  TImageEntry shifted[KeyTableSize + 1];
  int stripWidth = 0;
  for (int p = 61; p <= KeyTableSize; ++p) {
    shifted[p] = LoadImageEntry(Numbered(folder, "keyboard/light/", p));
    stripWidth += shifted[p].Width;
  }
  skin.ShiftedKeysStrip = TBitmap::Create(stripWidth, shifted[61].Height, true);
  TCanvas strip(skin.ShiftedKeysStrip);
  if (skin.BackgroundImage.Empty()) strip.Clear(backColor);
  int x = 0;
  for (int p = 61; p <= KeyTableSize; ++p) {
    if (!skin.BackgroundImage.Empty()) {
      const TKeyRect& k = skin.KeyRects[BaseKey(p)];
      strip.DrawImagePart(skin.BackgroundImage, x, 0, region.Left + k.X, region.Top + k.Y, k.Width,
                          k.Height);
    }
    strip.DrawImage(shifted[p].Image, x, 0);
    skin.KeyRects[p] = {x, 0, shifted[p].Width, shifted[p].Height};
    x += shifted[p].Width;
  }
}

TBitmap StretchPicture(const std::string& path, int width, int height) {
  TBitmap picture = TBitmap::LoadFromFile(path, true);
  if (picture.Empty()) return {};
  // An opaque picture of the window's size is the result as it stands.
  if (!picture.HasAlpha() && picture.Width() == width && picture.Height() == height) return picture;
  TBitmap result = TBitmap::Create(width, height, false);
  if (result.Empty()) return {};
  TCanvas c(result);
  c.DrawImageScaled(picture, 0, 0, width, height);
  return result;
}

std::string SkinFolder(const std::vector<std::string>& skinFolders, const std::string& skinName) {
  for (const std::string& folder : skinFolders)
    if (DirectoryExists(folder + skinName)) return folder + skinName;
  return skinFolders.empty() ? skinName : skinFolders.back() + skinName;
}

std::string SkinSetFolder(const std::vector<std::string>& skinFolders, const std::string& skinName,
                          int clientWidth, int clientHeight) {
  const std::string skin = SkinFolder(skinFolders, skinName);
  if (clientWidth <= 1024 || clientHeight <= 768) return skin + "/small/";
  if (clientWidth >= 2560 && clientHeight >= 1440 && SkinSetComplete(skin + "/large/"))
    return skin + "/large/";
  return skin + "/normal/";
}

int SkinSetScale(const std::string& folder) {
  const std::string_view large = "/large/";
  return folder.size() >= large.size() &&
                 folder.compare(folder.size() - large.size(), large.size(), large) == 0
             ? 2
             : 1;
}

std::string SkinPicturePath(const std::string& folder, const std::string& pictureName) {
  return folder + FileNameFromStored(pictureName, [&folder](const std::string& name) {
           return FileExists(folder + name);
         });
}

bool SkinFolderExists(const std::vector<std::string>& skinFolders, const std::string& skinName) {
  return DirectoryExists(SkinFolder(skinFolders, skinName));
}

std::string SkinNameFromStored(const std::vector<std::string>& skinFolders,
                               const std::string& stored) {
  return FileNameFromStored(stored, [&skinFolders](const std::string& name) {
    return SkinFolderExists(skinFolders, name);
  });
}

bool SkinSetComplete(const std::string& folder) { return IsFolder(folder) && ValidateSkin(folder); }

void PrepareBackground(TSkin& skin, TOptions& options, bool optionsLoaded, const std::string& path,
                       TColor colour, int clientWidth, int clientHeight) {
  if (!optionsLoaded) options.Background = true;
  skin.BackgroundImage.Reset();
  if (options.Background) {
    skin.BackgroundImage = StretchPicture(path, clientWidth, clientHeight);
    if (skin.BackgroundImage.Empty()) options.Background = false;
  }
  // The background covers every earlier screen, so its colour is always opaque.
  options.BackColor = 0xFF000000u | colour;
}

std::vector<std::string> LoadSkinPictures(TSkin& skin, const std::string& folder, TOptions& options,
                                          bool optionsLoaded, int clientWidth, int clientHeight) {
  for (int k = 1; k <= 3; ++k)
    skin.SalutImages[k] = TBitmap::LoadFromFile(Numbered(folder, "salut/", k));

  std::vector<std::string> errors;
  TSkinBasics basics =
      ReadSkinOptions(folder, false, &skin.SkinOptions, &skin.TextPacking, &errors);
  // A large set's options.ini gives the fonts as the normal set's does; they grow here, once,
  // with everything else the program draws by its own measure.
  skin.PictureScale = SkinSetScale(folder);
  skin.SkinOptions.HelpFontSize = Scaled(skin.SkinOptions.HelpFontSize, skin.PictureScale);
  skin.SkinOptions.TextFontSize = Scaled(skin.SkinOptions.TextFontSize, skin.PictureScale);
  TColor colour = basics.Colour;
  if (optionsLoaded)
    colour = options.BackColor;
  else
    options.BackImage = SkinPicturePath(folder, basics.PictureName);
  PrepareBackground(skin, options, optionsLoaded, options.BackImage, colour, clientWidth,
                    clientHeight);

  skin.BlueLineImage = MakeLineImage(folder + "blue_bottom_line.png", clientWidth);
  skin.RedLineImage = MakeLineImage(folder + "red_bottom_line.png", clientWidth);
  skin.GreenLineImage = MakeLineImage(folder + "green_bottom_line.png", clientWidth);
  return errors;
}

void ComposeSkin(TSkin& skin, const std::string& folder, TLayout& layout, int clientWidth,
                 TColor back) {
  skin.BlueBand = MakeBand(layout.TextLineRegion, skin.BlueLineImage, skin.BackgroundImage, back);
  skin.RedBand = MakeBand(layout.TypedLineRegion, skin.RedLineImage, skin.BackgroundImage, back);
  skin.GreenBand =
      MakeBand(layout.TypedLineRegion, skin.GreenLineImage, skin.BackgroundImage, back);
  skin.StopLine =
      MakeStopLine(folder + "stop_line.png", skin.BackgroundImage, layout.TextLineRegion.Top, back,
                   skin.PictureScale);

  LoadGlyphSet(skin, folder + "font/blue/", 1);
  LoadGlyphSet(skin, folder + "font/red/", 93);
  LoadGlyphSet(skin, folder + "font/green/", 185);
  for (int k = 1; k <= 21; ++k) skin.EnterFrames[k] = LoadImageEntry(Numbered(folder, "enter/", k));
  BuildKeyboard(skin, folder, layout, clientWidth, back);
}
