#pragma once
#include <cstdint>
#include <string>

#include "base/Types.h"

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
  std::string TextFontName = "Verdana";
  std::string HelpFontName = "Verdana";
  int32_t TextFontSize = 10;
  int32_t HelpFontSize = 14;
};
