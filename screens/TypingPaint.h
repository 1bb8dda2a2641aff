#pragma once
// The paint functions of the exercise's parts, one a part, drawn into one frame.
#include "screens/ExerciseScreen.h"

struct TExerciseScreen::TTypingPaint {
  TExerciseScreen& F;
  TCanvas& Frame;
  bool KeyboardDrawn = false;  // the whole keyboard: its lit keys are drawn over it

  void Band(const TBitmap& band, const TRect& r);
  void Centred(TGlyphSet set, const T1251String& text, int y);
  void StatusLine(TGlyphSet set, const T1251String& text, const TRect& r);

  void Countdown();
  void HelpLine();
  void TypingErrors();
  void TypingSpeed();
  void TextLine();
  void Keyboard();
  void TypedLine();
  // The finger for the next key, in words, while the zones are on.
  void FingerHint();
  void ResultErrors();
  void ResultSpeed();
  void ResultEnter();
};
