#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"

class TIniFile;

// The keys of section FINGERS in options.ini, left little finger to right little finger.
const std::array<const char*, 8>& FingerColorKeys();
// Their defaults, "alpha, red, green, blue", readable over light and dark key pictures.
const std::array<const char*, 8>& DefaultFingerColorTexts();
std::array<TColor, 8> DefaultFingerColors();

// Colours, fonts and glyph spacing of the current skin (options.ini of a size set).
struct TSkinOptions {
  TColor SpeedColor = 0xC8336699u;
  TColor TextSpeedColor = 0xC8FFFF33u;
  TColor SpeedPointsColor = 0xC8FFFF33u;
  TColor AverageSpeedLineColor = 0xFF339966u;
  TColor ErrorsColor = 0xAFFF1111u;
  TColor HorizLineColor = 0x40FFFFFFu;
  TColor VertLineColor = 0x40FFFFFFu;
  TColor HorizTextColor = 0xFFFFFFFFu;
  TColor VertTextColor = 0xFFFFFFFFu;
  TColor HelpLineBackColor = 0x80000000u;
  TColor HelpTextColor = 0xFFFFFFFFu;
  TColor StatGraphicBackColor = 0x80000000u;
  T1251String TextFontName = As1251("Verdana");
  T1251String HelpFontName = As1251("Verdana");
  int32_t TextFontSize = 10;
  int32_t HelpFontSize = 14;
  // The tint of each finger's keys, left little finger to right little finger (section
  // FINGERS): laid over the key pictures, so the alpha decides how much of the key shows.
  std::array<TColor, 8> FingerColors = DefaultFingerColors();
  bool operator==(const TSkinOptions&) const = default;
};

// "128 0 0 0", "128, 0, 0, 0": alpha, red, green, blue (red, green, blue without alpha,
// then alpha is 255). Numbers beyond the last field are dropped, missing ones are 0, each
// keeps its low 8 bits. A number that is not an integer counts as 0 and, when badNumber is
// given, the first such text is stored there.
TColor ParseColor(std::string_view text, bool withAlpha, std::string* badNumber = nullptr);

// What every reader of a skin's options.ini needs: its background picture and colour.
struct TSkinBasics {
  std::string PictureName;  // relative to the size-set folder, as the file keeps it
  TColor Colour = 0xFF000000u;
};

// TextPacking beyond this many pixels either way is taken as this much: a line set wider
// would take minutes to glide across the screen, and the sums of widths must stay small.
constexpr int32_t MaxTextPacking = 1000;

// Reads the options of a size set from INI text. Unless basicOnly, fills *full and
// *textPacking too (within +-MaxTextPacking). A value that does not convert keeps that key's
// default and adds a message (UTF-8, naming the offending text) to *errors; `where` names the file
// in it.
TSkinBasics ReadSkinOptionsIni(const TIniFile& ini, bool basicOnly, TSkinOptions* full,
                               int32_t* textPacking, std::vector<std::string>* errors,
                               const std::string& where = "options.ini");

// Font sizes of options.ini, in points (before a large set doubles them): outside these the
// help line and the graph could not be drawn, and the key's default is taken with a message.
constexpr int32_t MinSkinFontSize = 4;
constexpr int32_t MaxSkinFontSize = 100;

// More than any skin's options.ini holds.
constexpr size_t MaxSkinOptionsBytes = 1u << 20;

// The same for folderUtf8 + "options.ini"; a missing file gives the defaults, and so does one
// that cannot be read (not a regular file, too large), with a message in *errors.
TSkinBasics ReadSkinOptions(const std::string& folderUtf8, bool basicOnly, TSkinOptions* full,
                            int32_t* textPacking, std::vector<std::string>* errors);
