#pragma once
// Loading a skin's size set and laying out what the screens copy from.
#include <string>
#include <string_view>
#include <vector>

#include "layout/Layout.h"
#include "skin/Skin.h"

// The folder of the skin that must be there.
constexpr std::string_view StandardSkinFolder = "стандартная";

// Whether every required picture of a size set exists (nothing is opened).
bool ValidateSkin(const std::string& folderUtf8);

// An image with the size measured at load; a file that cannot be loaded within the limits of
// its role gives an empty entry, and the loader notes why.
TImageEntry LoadImageEntry(TSkinPictureLoader& loader, const std::string& pathUtf8,
                           TPictureRole role);

// Entries first .. first + 91 of Glyphs from 1.png .. 92.png of the folder.
void LoadGlyphSet(TSkin& skin, const std::string& folderUtf8, int first);

// The keyboard's size and KeyRects from the key pictures, and what the keyboards are composed
// from over the background of their screen place (skin.KeyboardLayout). The keyboard stands
// where the typing screen's layout (skin.Rest.Typing) puts it.
void BuildKeyboard(TSkin& skin, const std::string& folderUtf8, TColor backColor);

// The keyboards' place in the typing screen's layout and what they are composed from, with the
// key sizes BuildKeyboard measured.
void PlaceKeyboard(TSkin& skin, const std::string& folderUtf8, TColor backColor);

// The path of the k-th numbered picture of a sub-folder: folder + sub + "k.png".
std::string Numbered(const std::string& folderUtf8, const char* sub, int k);

// The background under a rectangle of the screen (the target's size at left, top), or the
// colour without a picture.
void PaintBackgroundUnder(TBitmap& target, const TPackedPicture& background, int left, int top,
                          TColor backColor);

// The background picture at path stretched over a 24-bit bitmap of the size; empty when it
// cannot be loaded within the background's limit (the loader says why).
TBitmap StretchPicture(TSkinPictureLoader& loader, const std::string& pathUtf8, int width,
                       int height);

// Skin names and paths are file names: the file system's bytes.
// The size set folder of a skin for the window's size (device pixels): small/ up to
// 1024 x 768, large/ from 2560 x 1440 on when the skin has it complete, normal/ otherwise.
// skinFolders: the folders that hold the skins, the one that wins a clash first.
std::string SkinSetFolder(const std::vector<std::string>& skinFolders, const std::string& skinName,
                          int clientWidth, int clientHeight);
// The folder of a skin: in the first of skinFolders that has it, else in the last.
std::string SkinFolder(const std::vector<std::string>& skinFolders, const std::string& skinName);
// How much larger than the normal set the size set folder's pictures are: 2 for large/.
int SkinSetScale(const std::string& folder);
bool SkinFolderExists(const std::vector<std::string>& skinFolders, const std::string& skinName);
// The skin named as the user list file stores it (base/FileNames.h).
std::string SkinNameFromStored(const std::vector<std::string>& skinFolders,
                               const std::string& stored);
// The path of a picture that a size set's options.ini names.
std::string SkinPicturePath(const std::string& folder, const std::string& pictureName);
// Whether the size set folder is there with every picture it needs.
bool SkinSetComplete(const std::string& folder);

// A skin's own background, as its options.ini names it.
struct TSkinBackground {
  bool HasPicture = false;  // the picture is a file
  std::string PicturePath;  // where the picture would be, a file or not
  TColor Colour = 0xFF000000u;
};
TSkinBackground SkinOwnBackground(const std::string& folder);

// The background a skin load settles on: the user's choice, or without the user's options the
// skin's own picture and colour. Background is false when there is no picture to show.
struct TBackgroundChoice {
  bool Background = false;
  TColor BackColor = 0xFF000000u;  // opaque: the background covers every earlier screen
  std::string BackImage;
};

// The background picture stretched over the window, or none.
TBackgroundChoice PrepareBackground(TSkin& skin, const TBackgroundChoice& wanted, int clientWidth,
                                    int clientHeight);

struct TSkinLoad {
  std::vector<std::string> Errors;  // of options.ini, to be shown once the skin is whole
  TBackgroundChoice Background;     // what the user's options become
};

// Loads a size set's pictures and makes what the screens copy from: the fireworks, the
// skin's options, the background, the lines and the stop picture, glyphs, Enter frames and
// the keyboard, laid out for the client size. Every picture is held to the limits of
// skin/SkinPictures.h; skin.Pictures tells afterwards which could not be loaded. With
// stopAtFirstFault nothing more is read after the first.
// With firstScreenFirst only what the user list shows is loaded (the options, the background,
// the lines, the blue and green glyphs and the first Enter picture); LoadSkinRest does the
// rest.
TSkinLoad LoadSkin(TSkin& skin, const std::string& folder, const TOptions& options,
                   bool optionsLoaded, int clientWidth, int clientHeight,
                   bool stopAtFirstFault = false, bool firstScreenFirst = false);

// The skin that LoadSkin loaded made for another client size of the same picture set: the
// background stretched anew, the typing screen's places, its stop picture read again, the
// keyboards' place and the finger's words laid out again; the decoded glyphs, lines, Enter
// and salut pictures and the key sizes stay as they are.
TSkinLoad ResizeSkin(TSkin& skin, const TOptions& options, bool optionsLoaded, int clientWidth,
                     int clientHeight, bool stopAtFirstFault = false);

// Loads the next part of what LoadSkin left (all of it with `all`); true once the skin is
// whole, at once when nothing was left.
bool LoadSkinRest(TSkin& skin, bool all);
