#pragma once
// The settings screen's decisions over plain data: rows, values, selection and the change test.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"
#include "canvas/Canvas.h"
#include "platform/Platform.h"

enum TSettingsItem { siKeyboard = 1, siLighting = 2, siSkin = 3, siBackground = 4, siApply = 6 };

// The label of a row: "Клавиатура: " … "Применить"; row 5 is empty.
const T1251String& SettingsLabel(int item);
const T1251String& OnOffText(bool on);                // "вкл" / "выкл"
const T1251String& BackgroundKindText(bool picture);  // "картинка" / "цвет"

// Up stops at the first row, Down at "Фон: " or, with changes, at "Применить"; the empty
// row 5 is skipped.
int SettingsItemUp(int item);
int SettingsItemDown(int item, bool changed);

// The settings screen's working copy.
struct TSettingsState {
  // The shown values of rows 1, 2 and 4; the skin row shows PendingSkinName, a file name.
  std::array<T1251String, 7> SettingsValues;
  std::string PendingSkinName;
  int SettingsItem = 1;
  bool SettingsChanged = false;
  bool PendingShowKeyboard = true;
  bool PendingLighting = true;
  bool PendingBackground = false;
  TColor PendingBackColor = 0xFF000000u;
  std::string PendingBackImage;
  std::vector<std::string> SkinList;
  int SkinIndex = 0;
  TBitmap PreviewImage;
};

// Whether the working copy differs from the options in force.
bool SettingsDiffer(const TSettingsState& s, const TOptions& options);

// The entries of the skin folder (file names) without "." and "..", ordered as people see
// names elsewhere: regardless of letter case, with ё right after е.
std::vector<std::string> SortedSkinList(const std::vector<std::string>& names);
// The index of the skin in the list (exact match), else 0.
int SkinListIndex(const std::vector<std::string>& list, const std::string& skinName);
// A skin's name as glyph text when every character of it has a glyph picture;
// nullopt when it must be drawn otherwise (as ShownFileName in a font).
std::optional<T1251String> SkinNameGlyphText(const std::string& name);

// The filters of the picture dialog.
std::vector<TFileFilter> BackgroundPictureFilters();

// The colour with red, green and blue inverted and alpha kept: the swatch's outline.
inline TColor InvertedRgb(TColor c) { return c ^ 0x00FFFFFFu; }
// A colour from the colour dialog, made opaque.
inline TColor OpaqueColour(TColor c) { return 0xFF000000u | (c & 0x00FFFFFFu); }
