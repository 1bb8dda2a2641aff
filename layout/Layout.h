#pragma once
#include "base/Types.h"

// The rectangles each screen draws into (client pixels, right and bottom exclusive).
struct TLayout {
  TRect ClientRegion;
  TRect UserListRegion;
  TRect EnterRegion;
  TRect ModeRegion;
  TRect StatGraphRegion;
  TRect SettingsRegion;
  TRect CountdownRegion;
  TRect ErrorsLineRegion;
  TRect SpeedLineRegion;
  TRect TextLineRegion;
  TRect TypedLineRegion;
  TRect HelpLineRegion;
  TRect KeyboardRegion;
  TRect FingerHintRegion;  // between the text line and the typed line: the finger's name
  TRect FailedKeysRegion;  // the result's line of the keys that failed most
  TRect NewKeysRegion;     // below it, the keys the exercise opened
  TRect SlowPairsRegion;   // above the result's speed, the exercise's slowest letter pairs
  TRect EvennessRegion;    // between them, how evenly it was typed
};

// The sizes the layout depends on.
struct TLayoutInputs {
  int ClientWidth = 0, ClientHeight = 0;
  int BlueGlyphHeight = 0, RedGlyphHeight = 0, GreenGlyphHeight = 0;
  int EnterWidth = 0, EnterHeight = 0;  // first Enter frame
  int KeyboardWidth = 0, KeyboardHeight = 0;
  int BlueLineHeight = 0, GreenLineHeight = 0;
  int HelpTextHeight = 0;   // "FН" in the help font
  int HelpTextHeight2 = 0;  // "FВКП" in the help font
  int UserCount = 0;
  int PictureScale = 1;  // the skin's: the fixed distances below grow with it
};

// Recomputes the regions of one screen; the others keep their values.
void ComputeLayout(TLayout& layout, TViewState state, const TLayoutInputs& in);
