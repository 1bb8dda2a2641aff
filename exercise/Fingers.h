#pragma once
// Which finger strikes each key of the ЙЦУКЕН keyboard, the index fingers resting on А and О.
#include <string>

#include "base/Text.h"

enum TFinger : uint8_t {
  fgNone = 0,  // keys no lesson asks for: the Windows and menu keys, the Alts
  fgLeftLittle,
  fgLeftRing,
  fgLeftMiddle,
  fgLeftIndex,
  fgRightIndex,
  fgRightMiddle,
  fgRightRing,
  fgRightLittle,
  fgThumb,
};

// The fingers with a colour of their own in the skin, fgLeftLittle .. fgRightLittle; the
// thumbs strike only the space bar, which keeps its own picture.
constexpr int ColouredFingerCount = 8;

// The finger of a key of the on-screen keyboard (KeyTable position 1..KeyboardKeyCount;
// a shifted symbol's position gives the finger of its key).
TFinger FingerOfKey(int position);
// The finger of a character's key, capitals and shifted symbols included; fgNone for a
// character no key types.
TFinger FingerOfChar(char c);
// The finger's name ("левый указательный").
T1251String FingerName(TFinger finger);
// The finger of the key for c in words, with the Shift's finger when c needs Shift:
// "а: левый указательный", "Д: правый безымянный, Shift: левый мизинец". Empty when no key
// types c.
T1251String FingerHint(char c);
