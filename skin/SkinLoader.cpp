/*
 * Picks a skin's size set folder for the window, loads its pictures and keeps the typing screen's
 * layout in step with them. LoadSkin reads the options, the background and the first screen's
 * pictures and leaves skin.Rest at step 1. LoadSkinRest works through steps 1 to 5, in one go or
 * one per call, and sets the step back to 0 when the skin is whole. The order matters: step 4
 * measures the keys and lays the typing screen out again, and step 5 takes the finger hint's place
 * from that layout. ResizeSkin redoes the parts that depend on the client size, as far as they
 * have been made.
 */
#include "skin/SkinLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "skin/FingerHints.h"
#include "skin/KeyboardPictures.h"
#include "skin/SkinLayout.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A font size from options.ini times the set's scale; an absurd size stays absurd, not negative.
int32_t Scaled(int32_t size, int scale) {
  // The product is formed in 64 bits so that it cannot overflow before the clamp: 2000000000 at
  // scale 2 is 4000000000 and comes out as 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{size} * scale, INT32_MIN, INT32_MAX));
}

// The stop picture the typing screen composes its stop line from; it is read again for a new
// size, as its limits follow the window's.
void LoadStopLine(TSkin& skin, const std::string& folder) {
  skin.StopLineImage = skin.Pictures.Load(folder + "stop_line.png", TPictureRole::prStopLine);
}

// The typing screen's layout, which places the bands and the keyboard, computed as the
// window's is.
void PlaceTypingScreen(TSkin& skin, int clientWidth, int clientHeight, TColor backColor) {
  // On a first load the glyph, Enter and keyboard sizes are still 0 here, so this layout is
  // provisional. PlaceKeyboard takes the client size from it and computes it again once the keys
  // are measured.
  ComputeLayout(skin.Rest.Typing, vsTyping, SkinLayoutInputs(skin, clientWidth, clientHeight, 0));
  skin.Rest.ClientWidth = clientWidth;
  skin.Rest.BackColor = backColor;
}

// Where the user's options or, without them, the skin's own picture and colour want the
// background.
TBackgroundChoice WantedBackground(const std::string& folder, const TSkinBasics& basics,
                                   const TOptions& options, bool optionsLoaded) {
  if (optionsLoaded) return {options.Background, options.BackColor, options.BackImage};
  // The skin's own choice asks for a picture without looking whether the file is there;
  // PrepareBackground turns Background off when nothing could be loaded.
  return {true, basics.Colour, SkinPicturePath(folder, basics.PictureName)};
}

}  // namespace

std::string Numbered(const std::string& folder, const char* sub, int k) {
  return folder + sub + std::to_string(k) + ".png";
}

// left and top are the target's place on the screen. A 200 x 50 target at 300, 600 gets the
// background's columns 300 to 499 and rows 600 to 649, so that it joins the picture around it
// without a seam.
void PaintBackgroundUnder(TBitmap& target, const TPackedPicture& background, int left, int top,
                          TColor backColor) {
  if (target.Empty()) return;
  TCanvas c(target);
  if (background.Empty())
    c.Clear(backColor);
  else
    background.DrawPart(c, 0, 0, left, top, target.Width(), target.Height());
}

// Stops at the first missing picture. Existence is all it looks at, so a damaged file passes here
// and comes to light when it is loaded.
bool ValidateSkin(const std::string& folder) {
  for (int k = 1; k <= 92; ++k)
    for (const char* sub : {"font/red/", "font/green/", "font/blue/"})
      if (!Exists(Numbered(folder, sub, k))) return false;
  for (int k = 1; k <= EnterFrameCount; ++k)
    if (!Exists(Numbered(folder, "enter/", k))) return false;
  for (int k = 1; k <= KeyboardKeyCount; ++k)
    if (!Exists(Numbered(folder, "keyboard/normal/", k))) return false;
  // The lit pictures go on to KeyTableSize, past the count used for the normal ones, because
  // BuildKeyboard reads the shifted symbols from the same sub-folder.
  for (int k = 1; k <= KeyTableSize; ++k)
    if (!Exists(Numbered(folder, "keyboard/light/", k))) return false;
  for (int k = 1; k <= 3; ++k)
    if (!Exists(Numbered(folder, "salut/", k))) return false;
  for (const char* file :
       {"red_bottom_line.png", "green_bottom_line.png", "blue_bottom_line.png", "stop_line.png"})
    if (!Exists(folder + file)) return false;
  return true;
}

TImageEntry LoadImageEntry(TSkinPictureLoader& loader, const std::string& path, TPictureRole role) {
  TImageEntry e;
  e.Image = loader.Load(path, role);
  // The size is kept beside the image so that it outlives it: BuildKeyboard drops the key images
  // and goes on working with Width and Height.
  e.Width = e.Image.Width();
  e.Height = e.Image.Height();
  return e;
}

void LoadGlyphSet(TSkin& skin, const std::string& folder, int first) {
  // File 1.png goes to entry first and 92.png to first + 91: with first = 93 the set fills 93 to
  // 184.
  for (int k = 1; k <= 92; ++k)
    skin.Glyphs[first + k - 1] =
        LoadImageEntry(skin.Pictures, folder + std::to_string(k) + ".png", TPictureRole::prGlyph);
}

void BuildKeyboard(TSkin& skin, const std::string& folder, TColor backColor) {
  // A row ends at Backspace, the first backslash, Enter, right Shift and right Ctrl.
  const int rowEnds[5] = {KeyTablePosition('\b'), KeyTablePosition('\\'), KeyTablePosition('\r'),
                          KeyTablePosition(static_cast<char>(161)),
                          KeyTablePosition(static_cast<char>(163))};
  // Width and height are summed up below and the rectangles filled in, so a second load must start
  // from nothing. Keys past the last row end keep the empty rectangle set here.
  skin.KeyboardWidth = 0;
  skin.KeyboardHeight = 0;
  skin.KeyRects = {};
  // Every picture is read here, so that a faulty one is reported with the skin; the
  // keyboards are composed from the files again when they are drawn, and only the sizes stay.
  for (int p = 1; p <= KeyboardKeyCount; ++p) {
    skin.NormalKeys[p] =
        LoadImageEntry(skin.Pictures, Numbered(folder, "keyboard/normal/", p), TPictureRole::prKey);
    skin.LitKeys[p] =
        LoadImageEntry(skin.Pictures, Numbered(folder, "keyboard/light/", p), TPictureRole::prKey);
    skin.NormalKeys[p].Image.Reset();
    skin.LitKeys[p].Image.Reset();
    // The keyboard is as wide as its first row; the widths of the other rows are not looked at.
    if (p <= rowEnds[0]) skin.KeyboardWidth += skin.NormalKeys[p].Width;
    bool rowStart = p == 1;
    // A row starts at key 1 and right after each of the first four row ends. If the first row
    // ended at key 14, key 15 would start the second and add its height.
    for (int r = 0; r < 4; ++r) rowStart = rowStart || p == rowEnds[r] + 1;
    if (rowStart) skin.KeyboardHeight += skin.NormalKeys[p].Height;
  }
  // p runs on from row to row while x starts again at 0, so each key stands directly to the right
  // of the one before it.
  for (int y = 0, p = 1, row = 0; row < 5; ++row) {
    const int rowEnd = rowEnds[row];
    for (int x = 0; p <= rowEnd; ++p) {
      skin.KeyRects[p] = {x, y, skin.NormalKeys[p].Width, skin.NormalKeys[p].Height};
      x += skin.NormalKeys[p].Width;
    }
    // The next row starts below this row's last key, while KeyboardHeight counted the row's first
    // key. The two agree as long as the first and last keys of a row are equally high.
    y += skin.NormalKeys[rowEnd].Height;
  }
  int stripWidth = 0;
  // The shifted symbols stand side by side in a strip with its own origin, not on the keyboard:
  // widths 40 and 42 give x = 0 and 40 and a strip 82 wide. Their images are dropped at once, and
  // only the rectangles stay.
  for (int p = FirstShiftedSymbol; p <= KeyTableSize; ++p) {
    const TImageEntry shifted =
        LoadImageEntry(skin.Pictures, Numbered(folder, "keyboard/light/", p), TPictureRole::prKey);
    skin.KeyRects[p] = {stripWidth, 0, shifted.Width, shifted.Height};
    stripWidth += shifted.Width;
  }
  PlaceKeyboard(skin, folder, backColor);
}

void PlaceKeyboard(TSkin& skin, const std::string& folder, TColor backColor) {
  // The keyboard's size is known now; the layout places it as the window's does.
  const TRect client = skin.Rest.Typing.ClientRegion;
  // The keyboard's size is one of the layout's inputs, so KeyboardWidth and KeyboardHeight must be
  // set before this. The new layout also replaces the one that step 5 and ResizeSkin read the
  // finger hint's region from.
  ComputeLayout(skin.Rest.Typing, vsTyping, SkinLayoutInputs(skin, client.Right, client.Bottom, 0));
  // Filled from defaults on every call, so that StripWidth adds up from 0 when ResizeSkin comes
  // here again. It needs no picture files: the sizes come from the entries BuildKeyboard left.
  TKeyboardLayout keys;
  keys.DrawnKeys = KeyTablePosition(static_cast<char>(163));  // the last key of the rows
  keys.Folder = folder;
  keys.Screen = skin.Pictures.Screen();
  keys.Region = skin.Rest.Typing.KeyboardRegion;
  // The background must already be the one for the current client size, which is why
  // PrepareBackground runs before this in both LoadSkin and ResizeSkin.
  keys.Background = skin.BackgroundImage;
  keys.BackColor = backColor;
  keys.Width = skin.KeyboardWidth;
  keys.Height = skin.KeyboardHeight;
  for (int p = FirstShiftedSymbol; p <= KeyTableSize; ++p)
    keys.StripWidth += skin.KeyRects[p].Width;
  keys.StripHeight = skin.KeyRects[FirstShiftedSymbol].Height;
  keys.Rects = skin.KeyRects;
  for (int p = 1; p <= KeyboardKeyCount; ++p) {
    keys.NormalSizes[p] = {skin.NormalKeys[p].Width, skin.NormalKeys[p].Height};
    keys.LitSizes[p] = {skin.LitKeys[p].Width, skin.LitKeys[p].Height};
  }
  keys.FingerColors = skin.SkinOptions.FingerColors;
  skin.KeyboardLayout = std::move(keys);
}

TBitmap StretchPicture(TSkinPictureLoader& loader, const std::string& path, int width, int height) {
  TBitmap picture = loader.LoadBackground(path);
  if (picture.Empty()) return {};
  // An opaque picture of the window's size is the result as it stands.
  if (!picture.HasAlpha() && picture.Width() == width && picture.Height() == height) return picture;
  // A picture with alpha comes this way even at the window's size, because the result must be a
  // bitmap without alpha.
  TBitmap result = TBitmap::Create(width, height, false);
  if (result.Empty()) return {};
  TCanvas c(result);
  c.DrawImageScaled(picture, 0, 0, width, height);
  return result;
}

// Names are joined without a separator, so each entry of skinFolders must end with a slash. The
// result has none at its end; SkinSetFolder adds it with the set's name.
std::string SkinFolder(const std::vector<std::string>& skinFolders, const std::string& skinName) {
  for (const std::string& folder : skinFolders)
    if (DirectoryExists(folder + skinName)) return folder + skinName;
  // A skin found nowhere still gets a path, so the caller has to check that it exists, as
  // SkinFolderExists does.
  return skinFolders.empty() ? skinName : skinFolders.back() + skinName;
}

std::string SkinSetFolder(const std::vector<std::string>& skinFolders, const std::string& skinName,
                          int clientWidth, int clientHeight) {
  const std::string skin = SkinFolder(skinFolders, skinName);
  // One small side is enough for the small set: 1920 x 768 takes it, 1025 x 769 does not.
  if (clientWidth <= 1024 || clientHeight <= 768) return skin + "/small/";
  // Both sides must reach the limit, so 2560 x 1080 stays with the normal set. The completeness
  // check comes last because it looks up every picture, which smaller windows need not pay for.
  if (clientWidth >= 2560 && clientHeight >= 1440 && SkinSetComplete(skin + "/large/"))
    return skin + "/large/";
  return skin + "/normal/";
}

int SkinSetScale(const std::string& folder) {
  const std::string_view large = "/large/";
  // The length is compared first, since a shorter folder would make the subtraction wrap and
  // compare throw. The slash at the end counts: a path ending in "/large" gives 1.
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

TSkinBackground SkinOwnBackground(const std::string& folder) {
  const TSkinBasics basics = ReadSkinOptions(folder, true, nullptr, nullptr, nullptr);
  TSkinBackground b;
  b.Colour = basics.Colour;
  b.PicturePath = SkinPicturePath(folder, basics.PictureName);
  // A folder (an empty picture name) is no picture.
  b.HasPicture = FileExists(b.PicturePath);
  return b;
}

TBackgroundChoice PrepareBackground(TSkin& skin, const TBackgroundChoice& wanted, int clientWidth,
                                    int clientHeight) {
  TBackgroundChoice shown = wanted;
  // Emptied before anything is loaded, so that a choice without a picture does not keep the last
  // skin's, and the old picture is let go before the new one is decoded.
  skin.BackgroundImage.Reset();
  if (shown.Background) {
    skin.BackgroundImage = TPackedPicture::Pack(
        StretchPicture(skin.Pictures, shown.BackImage, clientWidth, clientHeight));
    // A picture that could not be loaded leaves the plain colour, and the caller learns of it from
    // the returned choice.
    if (skin.BackgroundImage.Empty()) shown.Background = false;
  }
  // The top byte is forced to 255: 0x00102030 becomes 0xFF102030.
  shown.BackColor = 0xFF000000u | wanted.BackColor;
  return shown;
}

TSkinLoad LoadSkin(TSkin& skin, const std::string& folder, const TOptions& options,
                   bool optionsLoaded, int clientWidth, int clientHeight, bool stopAtFirstFault,
                   bool firstScreenFirst) {
  // folder must not refer to skin.Rest.Folder, which is emptied here before folder is read.
  skin.Rest = {};
  // The scale comes first because the loader's screen and the font sizes below depend on it.
  skin.PictureScale = SkinSetScale(folder);
  skin.Pictures = TSkinPictureLoader(PictureScreen(clientWidth, clientHeight, skin.PictureScale),
                                     stopAtFirstFault);

  TSkinLoad load;
  TSkinBasics basics =
      ReadSkinOptions(folder, false, &skin.SkinOptions, &skin.TextPacking, &load.Errors);
  // A large set's options.ini gives the fonts as the normal set's does; they grow here, once,
  // with everything else the program draws by its own measure.
  skin.SkinOptions.HelpFontSize = Scaled(skin.SkinOptions.HelpFontSize, skin.PictureScale);
  skin.SkinOptions.TextFontSize = Scaled(skin.SkinOptions.TextFontSize, skin.PictureScale);
  load.Background = PrepareBackground(
      skin, WantedBackground(folder, basics, options, optionsLoaded), clientWidth, clientHeight);

  // As decoded: the bands repeat them across the width, with no client-wide copy in between.
  skin.BlueLineImage = skin.Pictures.Load(folder + "blue_bottom_line.png", TPictureRole::prLine);
  skin.RedLineImage = skin.Pictures.Load(folder + "red_bottom_line.png", TPictureRole::prLine);
  skin.GreenLineImage = skin.Pictures.Load(folder + "green_bottom_line.png", TPictureRole::prLine);

  skin.Rest.Folder = folder;
  PlaceTypingScreen(skin, clientWidth, clientHeight, load.Background.BackColor);

  // What the user list shows: its names in blue and green and the first Enter picture.
  LoadGlyphSet(skin, folder + "font/blue/", 1);
  LoadGlyphSet(skin, folder + "font/green/", 185);
  skin.EnterFrames[1] =
      LoadImageEntry(skin.Pictures, Numbered(folder, "enter/", 1), TPictureRole::prEnterFrame);
  // Set once the first part is loaded: from here Whole() is false until LoadSkinRest has come to
  // its end.
  skin.Rest.Step = 1;
  if (!firstScreenFirst) LoadSkinRest(skin, true);
  return load;
}

// The picture scale and the size set folder are kept from LoadSkin, so a client size that calls
// for another set needs LoadSkin instead.
TSkinLoad ResizeSkin(TSkin& skin, const TOptions& options, bool optionsLoaded, int clientWidth,
                     int clientHeight, bool stopAtFirstFault) {
  const std::string folder = skin.Rest.Folder;
  skin.Pictures = TSkinPictureLoader(PictureScreen(clientWidth, clientHeight, skin.PictureScale),
                                     stopAtFirstFault);
  TSkinLoad load;
  // Reading the basics alone leaves SkinOptions untouched; its font sizes are already scaled and
  // must not be scaled twice.
  const TSkinBasics basics = ReadSkinOptions(folder, true, nullptr, nullptr, nullptr);
  load.Background = PrepareBackground(
      skin, WantedBackground(folder, basics, options, optionsLoaded), clientWidth, clientHeight);
  PlaceTypingScreen(skin, clientWidth, clientHeight, load.Background.BackColor);
  // What the rest of a load has not made yet it makes for the new size when it comes to it.
  const TSkinRest& r = skin.Rest;
  // Step names the part to load next, so at step 4 the parts 1 to 3 are made and 4 and 5 are not;
  // step 0 means that all are.
  const auto made = [&r](int part) { return r.Step == 0 || r.Step > part; };
  if (made(3)) LoadStopLine(skin, folder);
  if (made(4)) PlaceKeyboard(skin, folder, r.BackColor);
  // Comes after PlaceKeyboard, which computes the layout that holds the region.
  if (made(5)) ComposeFingerHints(skin, r.Typing.FingerHintRegion, r.BackColor);
  return load;
}

// With all false each call does one step: from step 1 five calls return false and the sixth finds
// step 6, sets 0 and returns true. A number without a case ends the load in the same way.
bool LoadSkinRest(TSkin& skin, bool all) {
  TSkinRest& r = skin.Rest;
  const std::string& folder = r.Folder;
  do {
    switch (r.Step) {
      case 1: LoadGlyphSet(skin, folder + "font/red/", 93); break;
      case 2:
        for (int k = 2; k <= EnterFrameCount; ++k)
          skin.EnterFrames[k] = LoadImageEntry(skin.Pictures, Numbered(folder, "enter/", k),
                                               TPictureRole::prEnterFrame);
        break;
      case 3:
        for (int k = 1; k <= 3; ++k)
          skin.SalutImages[k] =
              skin.Pictures.Load(Numbered(folder, "salut/", k), TPictureRole::prSalut);
        LoadStopLine(skin, folder);
        break;
      case 4:
        // Needs the background and the typing layout from LoadSkin or ResizeSkin, and must stay
        // before step 5, as it settles the finger hint's region.
        BuildKeyboard(skin, folder, r.BackColor);
        break;
      case 5: ComposeFingerHints(skin, r.Typing.FingerHintRegion, r.BackColor); break;
      default: r.Step = 0; return true;
    }
    ++r.Step;
  } while (all);
  return false;
}
