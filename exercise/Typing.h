#pragma once
// The keystroke check of one exercise, word by word. Plain state changes: the caller turns
// the outcome into repaints, line pushes and screen changes.
#include <string>

#include "base/Text.h"

#include "exercise/Exercise.h"
#include "exercise/KeyLighting.h"

struct TKeyOutcome {
  bool Changed = false;        // a character was appended or erased
  bool WordCompleted = false;  // TypedText matched the word; CompletedWord holds it
  T1251String CompletedWord;
  bool Finished = false;      // the completed word was the last one
  bool ErrorCounted = false;  // a new divergence or a refused key; ErrorsLine was updated
  bool Refused = false;       // the key was not the one wanted and was not taken
  TLightingChange Lighting;   // empty unless a TKeyLighting was passed
};

// Moves Position past CurrentWord and makes the next word (with its trailing space) current;
// CurrentWord is empty once the text is finished.
void AdvanceWord(TExercise& ex);

T1251String CountdownLine(int secondsLeft);
T1251String ErrorsLine(int errorCount, int textLength);
T1251String CurrentSpeedLine(int64_t speed);

// The state of a new exercise over text, with its first word current.
void StartExerciseState(TExercise& ex, T1251String text);

// An accepted character (one of GlyphAlphabet). Pass the lighting state when the keyboard
// is shown; it is updated before the word is checked, as the typed characters stand.
TKeyOutcome TypeCharacter(TExercise& ex, char c, TKeyLighting* keys = nullptr);
// The lessons' rule: a character that does not continue the current word is refused. It
// counts one error as a divergence does, but TypedText stays as it was, so nothing waits to
// be erased; the lighting keeps the wanted key lit and marks the pressed one.
TKeyOutcome TypeCharacterOrRefuse(TExercise& ex, char c, TKeyLighting* keys = nullptr);
// Backspace; does nothing when TypedText is empty (completed words stay completed).
TKeyOutcome TypeBackspace(TExercise& ex, TKeyLighting* keys = nullptr);

// One second of typing: ElapsedSeconds and the current speed in SpeedLine.
void TickSecond(TExercise& ex);
