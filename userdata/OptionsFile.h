#pragma once
// data/opt<N>.ini: the section OPTIONS with the user's skin, toggles and background.
#include <string_view>

#include "base/FileNames.h"
#include "base/Types.h"
#include "userdata/Ini.h"

constexpr std::string_view OptionsSection = "OPTIONS";
constexpr size_t MaxOptionsFileBytes = 1u << 20;

// What exists on disk, to tell apart the readings of a stored skin name and picture path
// (base/FileNames.h). Without it nothing exists.
struct TOptionNames {
  TNameExists SkinExists = [](const std::string&) { return false; };     // a skin folder's name
  TNameExists PictureExists = [](const std::string&) { return false; };  // a full path
};

// Every key that is absent or unreadable takes its default; a skin name that is not a
// plain folder name reads as the standard skin. The skin name and the picture path come
// back as file names (the file system's bytes).
TOptions ReadOptions(const TIniFile& ini, const TOptionNames& names = {});
// Writes the six keys, FingerZones, the sound, the own text (when one is chosen) and the
// lessons' choice and placement (when not their defaults) in their fixed order, leaving every
// other line of the file alone. The skin name and the picture path are
// written in Windows-1251 when it can hold them, else as their own bytes.
void WriteOptions(TIniFile& ini, const TOptions& options);
// Whether a skin name or picture path reads back from the file as it was written: an INI
// value holds no line break and at most TIniFile::MaxValueLength bytes.
bool CanStoreFileName(std::string_view name);
