#pragma once
// Loading a skin's size set and composing the bitmaps the screens copy from.
#include <string>
#include <string_view>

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
