#pragma once
// Which keys of the on-screen keyboard light up for the next character to type.
#include <string>
#include <vector>

#include "exercise/Exercise.h"

struct TLightingChange {
  bool Dirty = false;     // the lighting changed; the lit keys must be redrawn
  std::vector<int> Keys;  // key positions (1..60) whose rectangles need repainting
};

// Lights the key, and the shift key if needed, of the character at 1-based index i of text.
void LightNextKey(TKeyLighting& keys, const std::string& text, int index, TLightingChange& change);
// Marks the key of the previously lit character p to be shown unlit again; run after the
// next key has been set.
void UnlightPrevKey(TKeyLighting& keys, char p, TLightingChange& change);

// After an accepted character, with TypedText and CorrectInWord already updated.
TLightingChange LightingAfterCharacter(TKeyLighting& keys, const TExercise& ex);
// After a refused character c: its key is marked as the wrong one, the wanted key stays lit.
TLightingChange LightingAfterRefusal(TKeyLighting& keys, char c);
// After Backspace, with TypedText and CorrectInWord already updated.
TLightingChange LightingAfterBackspace(TKeyLighting& keys, const TExercise& ex);
