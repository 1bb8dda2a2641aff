/*
 * Plain state with its starting values: the graph's window and axis scales, and the settings that
 * stay pending while they are edited.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "base/Types.h"
#include "render/Canvas.h"

// View state of the statistics graph.
struct TGraphView {
  // Exercises are numbered from 1.
  int GraphFirst = 1;
  int GraphCount = 0;
  int GraphDivisions = 1;
  int GraphPerDivision = 1;
  // Pixels per exercise; zero until the axis has been fitted.
  float GraphXScale = 0;
  int SpeedStep = 10;
  int SpeedDivisions = 10;
  float GraphYScale = 0;
};

// The settings screen's working copy.
struct TSettingsState {
  std::array<std::string, 7> SettingsValues;  // 1..4 used
  int SettingsItem = 1;
  bool SettingsChanged = false;
  bool PendingShowKeyboard = true;
  bool PendingLighting = true;
  bool PendingBackground = false;
  // Opaque black, with alpha in the top byte.
  TColor PendingBackColor = 0xFF000000u;
  std::string PendingBackImage;
  std::vector<std::string> SkinList;
  int SkinIndex = 0;
  TBitmap PreviewImage;
};
