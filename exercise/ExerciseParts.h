#pragma once
// The parts of the exercise's screens that an input can change, and what an input asks of the
// screen that shows them. Plain values: the screen turns them into rectangles and paints.
#include <cstdint>
#include <string>
#include <vector>

#include "base/PartSet.h"
#include "base/Text.h"

enum TExercisePart : uint8_t {
  epWhole,       // the whole window
  epCountdown,   // the countdown's line, fading while the text arrives
  epHelpLine,    // the function keys, the sound and the Caps Lock note
  epErrors,      // the errors line
  epSpeed,       // the speed line
  epTextLine,    // the moving text line (how: TExerciseChange::TextLine)
  epTypedLine,   // the typed line (how: TExerciseChange::TypedLine)
  epKeyboard,    // the whole keyboard, with its lit keys
  epKeys,        // the keys whose lighting changed (TExerciseChange::Keys)
  epFingerHint,  // the finger named for the next key
  epEnter,       // the result's Enter prompt, a step further
  epSparks,      // the fireworks, a step further
};
using TExerciseParts = TPartSet<TExercisePart>;

// What of the text line changed.
enum TTextLineChange : uint8_t {
  tlRegion,     // its whole band
  tlGlyphRows,  // the colours of its glyphs, in the rows they reach
  tlMoved,      // it moved from one whole pixel to another (MovedFrom, MovedTo)
};

// What of the typed line changed.
enum TTypedLineChange : uint8_t {
  tyBand,       // its whole band: the band's colour changed
  tyGlyphRows,  // its glyphs, in the rows they reach
  tyGlyph,      // one glyph added or taken back after TypedShorter
};

enum class TExerciseSound : uint8_t { None, Divergence, Finished, Record, Key };

// The answer to one input.
struct TExerciseChange {
  TExerciseParts Parts;
  std::vector<int> Keys;  // keyboard places (1..60) whose lighting changed
  TTextLineChange TextLine = tlRegion;
  int64_t MovedFrom = 0, MovedTo = 0;  // the text line's whole pixels before and after a step
  TTypedLineChange TypedLine = tyBand;
  T1251String TypedShorter;  // the typed text without the glyph that came or went
  char TypedGlyph = 0;
  bool TypedRed = false;  // the glyph is drawn in red: an error waits
  TExerciseSound Sound = TExerciseSound::None;
  bool Handled = false;  // the key press was the exercise's: no one else answers it
  bool BackToReady = false;
  bool NoText = false;        // no text could be made for the exercise: back to the ready screen
  bool Finished = false;      // the exercise has joined the records
  bool ZonesChanged = false;  // F4: the other keyboard at rest is shown from now on
  bool PauseChanged = false;
};
