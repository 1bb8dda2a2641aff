#pragma once
// The font of the help lines under the ready and typing screens, and the two heights the
// layout and those lines are measured by.
#include "canvas/Canvas.h"
#include "skin/SkinOptions.h"

TFontFace HelpFont(const TSkinOptions& options);

struct THelpTextHeights {
  int Single = 0;  // "FН": one line of commands
  int Double = 0;  // "FВКП": the typing screen's line, with descenders
};

THelpTextHeights MeasureHelpText(const TSkinOptions& options);
