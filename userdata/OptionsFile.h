#pragma once
// data/opt<N>.ini: the section OPTIONS with the user's skin, toggles and background.
#include <string_view>

#include "base/Types.h"
#include "userdata/Ini.h"

constexpr std::string_view OptionsSection = "OPTIONS";
constexpr size_t MaxOptionsFileBytes = 1u << 20;

// Every key that is absent or unreadable takes its default; a skin name that is not a
// plain folder name reads as the standard skin.
TOptions ReadOptions(const TIniFile& ini);
// Writes the six keys in their fixed order, leaving every other line of the file alone.
void WriteOptions(TIniFile& ini, const TOptions& options);
