#pragma once
// Loading a skin's size set and composing the bitmaps the screens copy from.
#include <string>
#include <string_view>
#include <vector>

#include "app/Layout.h"
#include "skin/Skin.h"

// The folder of the skin that must be there.
constexpr std::string_view StandardSkinFolder = "стандартная";

// Whether every required picture of a size set exists (nothing is opened).
bool ValidateSkin(const std::string& folderUtf8);

// An image with the size measured at load; an undecodable file gives an empty entry.
TImageEntry LoadImageEntry(const std::string& pathUtf8);

// Entries first .. first + 91 of Glyphs from 1.png .. 92.png of the folder.
void LoadGlyphSet(TSkin& skin, const std::string& folderUtf8, int first);

// Key images, KeyboardNormal/KeyboardLit over the background of their screen place,
// ShiftedKeysStrip, KeyRects and layout.KeyboardRegion (placed between the typed line and the
// help line of the layout's typing regions).
void BuildKeyboard(TSkin& skin, const std::string& folderUtf8, TLayout& layout, int clientWidth,
                   TColor backColor);

// The picture at path stretched over a 24-bit bitmap of the size; empty when it cannot be
// decoded.
TBitmap StretchPicture(const std::string& pathUtf8, int width, int height);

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

// The background picture stretched over the window, or none; the colour made opaque.
// Without the user's options the skin's own picture is used.
void PrepareBackground(TSkin& skin, TOptions& options, bool optionsLoaded, const std::string& path,
                       TColor colour, int clientWidth, int clientHeight);

// A skin load in two halves around the layout of the typing screen, which depends on the
// line pictures: first the fireworks, the skin's options, the background and the lines,
// giving the errors of options.ini; then the bands, glyphs, Enter frames and keyboard.
std::vector<std::string> LoadSkinPictures(TSkin& skin, const std::string& folder, TOptions& options,
                                          bool optionsLoaded, int clientWidth, int clientHeight);
void ComposeSkin(TSkin& skin, const std::string& folder, TLayout& layout, int clientWidth,
                 TColor back);
