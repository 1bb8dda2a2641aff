#pragma once
// Which keys of the on-screen keyboard light up for the next character to type.
#include <string>
#include <vector>

#include "base/Text.h"
#include "exercise/Exercise.h"

struct TLightingChange {
  bool Dirty = false;     // the lighting changed; the lit keys must be redrawn
  std::vector<int> Keys;  // key positions (1..60) whose rectangles need repainting
};

// How a key of the on-screen keyboard is shown otherwise than at rest.
enum TKeyLook : uint8_t {
  klLit,    // part Part of the lit keyboard (the shifted symbols' strip past 60) on its place
  klWrong,  // the key at rest under a red veil: a key the lessons refused
};
struct TLitKey {
  int Place = 0;  // 1..60
  int Part = 0;   // the key table position drawn there
  TKeyLook Look = klLit;
  bool operator==(const TLitKey&) const = default;
};
// Every key shown otherwise than at rest, in the order they are drawn: a later one on the same
// place covers an earlier one. Backspace is lit while an error waits, Caps Lock while it is on.
std::vector<TLitKey> LitKeys(const TKeyLighting& keys, bool errorPending, bool capsLock);

// Lights the key, and the shift key if needed, of the character at 1-based index i of text.
void LightNextKey(TKeyLighting& keys, const T1251String& text, int index, TLightingChange& change);
// Marks the key of the previously lit character p to be shown unlit again; run after the
// next key has been set.
void UnlightPrevKey(TKeyLighting& keys, char p, TLightingChange& change);

// After an accepted character, with TypedText and CorrectInWord already updated.
TLightingChange LightingAfterCharacter(TKeyLighting& keys, const TExercise& ex);
// After a refused character c: its key is marked as the wrong one, the wanted key stays lit.
TLightingChange LightingAfterRefusal(TKeyLighting& keys, char c);
// After Backspace, with TypedText and CorrectInWord already updated.
TLightingChange LightingAfterBackspace(TKeyLighting& keys, const TExercise& ex);
