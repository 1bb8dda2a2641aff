/*
 * Works out which on-screen keys are lit as the typing goes on. The LightingAfter functions run
 * once the exercise has taken the keystroke; each updates the shared TKeyLighting and returns the
 * keys to repaint, and LitKeys derives from the same state what is drawn there. Within a step the
 * next key is set before the previous one is unlit, because UnlightPrevKey compares against it.
 */
#include "exercise/KeyLighting.h"

#include "base/Text.h"
#include "exercise/KeyMap.h"

namespace {

bool Contains(const T1251String& s, char c) { return s.find(c) != T1251String::npos; }

// 0 when the character has no shift key of its own.
int ShiftKeyFor(char lower) {
  if (Contains(RightHandChars(), lower)) return LeftShiftKey;
  if (Contains(LeftHandChars(), lower)) return RightShiftKey;
  return 0;
}

char CharAt(const T1251String& text, int index) {
  return index >= 1 && static_cast<size_t>(index) <= text.size() ? text[index - 1] : '\0';
}

bool IsPrefix(const T1251String& prefix, const T1251String& of) {
  return prefix.size() <= of.size() && of.compare(0, prefix.size(), prefix) == 0;
}

// Position 0, a character on no key, is skipped; a shifted symbol is listed as its key, 61 as 2.
void AddKey(TLightingChange& change, int position) {
  if (position != 0) change.Keys.push_back(BaseKey(position));
}

// An accepted keystroke takes the mark off a key refused before it.
void ClearWrongKey(TKeyLighting& keys, TLightingChange& change) {
  if (keys.WrongKeyIndex == 0) return;
  keys.PrevWrongKeyIndex = keys.WrongKeyIndex;
  keys.WrongKeyIndex = 0;
  change.Dirty = true;
  AddKey(change, keys.PrevWrongKeyIndex);
}

}  // namespace

void LightNextKey(TKeyLighting& keys, const T1251String& text, int index, TLightingChange& change) {
  char c = CharAt(text, index);
  char l = LowerChar1251(c);
  change.Dirty = true;
  // Keeps a shifted symbol's own position, 61 for '!', because LitKeys draws that part; only the
  // repaint list is reduced to keys.
  keys.NextKeyIndex = KeyTablePosition(l);
  keys.ShiftNeeded = keys.NextKeyIndex > 60 || l != c;
  if (keys.ShiftNeeded) {
    int shiftKey = ShiftKeyFor(l);
    if (shiftKey != 0) keys.ShiftKeyIndex = shiftKey;
  }
  AddKey(change, keys.NextKeyIndex);
  if (keys.ShiftNeeded) AddKey(change, keys.ShiftKeyIndex);
}

void UnlightPrevKey(TKeyLighting& keys, char p, TLightingChange& change) {
  char l = LowerChar1251(p);
  change.Dirty = true;
  int position = KeyTablePosition(l);
  bool shifted = position > 60;
  keys.PrevKeyIndex = BaseKey(position);
  if (keys.PrevKeyIndex != keys.NextKeyIndex) AddKey(change, keys.PrevKeyIndex);
  // Skipped only when p needed no shift and the next character does: that shift is LightNextKey's
  // to list.
  if (IsUpper1251(p) || shifted || !keys.ShiftNeeded) {
    int shiftKey = ShiftKeyFor(l);
    if (shiftKey != 0) keys.PrevShiftKeyIndex = shiftKey;
    AddKey(change, keys.PrevShiftKeyIndex);
  }
}

TLightingChange LightingAfterCharacter(TKeyLighting& keys, const TExercise& ex) {
  TLightingChange change;
  ClearWrongKey(keys, change);
  // While the typed text strays from the word the wanted key stays lit, and with it its shift.
  if (ex.ErrorPending || !IsPrefix(ex.TypedText, ex.CurrentWord)) return change;
  // Past the end of the text LightNextKey is not called, so the shift has to be dropped here.
  keys.ShiftNeeded = false;
  // Places count from 1: with Position 5 and CorrectInWord 2 the wanted character is the 7th and
  // the one just typed the 6th.
  int next = ex.Position + ex.CorrectInWord;
  if (CharAt(ex.ExerciseText, next) != '\0') LightNextKey(keys, ex.ExerciseText, next, change);
  if (next > 1) UnlightPrevKey(keys, CharAt(ex.ExerciseText, next - 1), change);
  return change;
}

TLightingChange LightingAfterBackspace(TKeyLighting& keys, const TExercise& ex) {
  TLightingChange change;
  ClearWrongKey(keys, change);
  if (ex.ErrorPending) return change;
  keys.ShiftNeeded = false;
  int next = ex.Position + ex.CorrectInWord;
  if (CharAt(ex.ExerciseText, next) != '\0') LightNextKey(keys, ex.ExerciseText, next, change);
  // Erasing a correct character moves the wanted place back by one, so the key lit until now
  // belongs to the character after it.
  char previous = CharAt(ex.ExerciseText, next + 1);
  if (previous != '\0') UnlightPrevKey(keys, previous, change);
  return change;
}

TLightingChange LightingAfterRefusal(TKeyLighting& keys, char c) {
  TLightingChange change;
  // A character on no key gives 0: nothing is marked, but an earlier mark is still taken off.
  const int position = BaseKey(KeyTablePosition(LowerChar1251(c)));
  if (keys.WrongKeyIndex != 0 && keys.WrongKeyIndex != position) {
    keys.PrevWrongKeyIndex = keys.WrongKeyIndex;
    AddKey(change, keys.PrevWrongKeyIndex);
  }
  keys.WrongKeyIndex = position;
  change.Dirty = true;
  AddKey(change, position);
  // The wanted key and its shift are drawn again over a whole keyboard's paint as well.
  AddKey(change, keys.NextKeyIndex);
  if (keys.ShiftNeeded) AddKey(change, keys.ShiftKeyIndex);
  return change;
}

std::vector<TLitKey> LitKeys(const TKeyLighting& keys, bool errorPending, bool capsLock) {
  std::vector<TLitKey> lit;
  // Goes first so that the lit key covers the veil when both share a place, as when '1' is refused
  // while '!' is wanted.
  if (keys.WrongKeyIndex != 0) lit.push_back({keys.WrongKeyIndex, keys.WrongKeyIndex, klWrong});
  if (keys.NextKeyIndex != 0) lit.push_back({BaseKey(keys.NextKeyIndex), keys.NextKeyIndex, klLit});
  if (keys.ShiftKeyIndex != 0 && keys.ShiftNeeded)
    lit.push_back({keys.ShiftKeyIndex, keys.ShiftKeyIndex, klLit});
  for (char code : {'\b', CapsLockChar}) {
    if (!(code == '\b' ? errorPending : capsLock)) continue;
    const int p = KeyTablePosition(code);
    lit.push_back({p, p, klLit});
  }
  return lit;
}
