#pragma once

// What the next paint of an animated screen must redraw.
struct TDirtyFlags {
  bool FullRedraw = false;
  bool ErrorsDirty = false;
  bool SpeedDirty = false;
  bool TextLineDirty = false;
  bool TypedLineDirty = false;
  bool CountdownDirty = false;
  bool HelpLineDirty = false;
  bool KeyboardDirty = false;
  bool KeyLightDirty = false;
  bool FingerHintDirty = false;
  bool EnterDirty = false;
};
