#pragma once
#include <cstdint>
#include <string>

#include "base/Text.h"

// One exercise from the end of the countdown to the result.
struct TExercise {
  T1251String ExerciseText;
  int32_t Position = 1;     // 1-based index of the first character of CurrentWord
  T1251String CurrentWord;  // with its trailing space; empty when the text is finished
  T1251String TypedText;
  int32_t CorrectInWord = 0;
  bool ErrorPending = false;
  int32_t ErrorCount = 0;
  int32_t ElapsedSeconds = 0;
  int32_t CountdownLeft = 0;
  T1251String ErrorsLine, SpeedLine, CountdownLine;
  bool NewRecord = false;
};

// Which keys of the on-screen keyboard are lit.
struct TKeyLighting {
  int NextKeyIndex = 0;  // KeyTable position (61..74 for shifted symbols); 0 = none
  bool ShiftNeeded = false;
  int ShiftKeyIndex = 0;  // 42 or 53
  int PrevKeyIndex = 0;
  int PrevShiftKeyIndex = 0;
  int WrongKeyIndex = 0;      // a refused key, shown until the next accepted one; 0 = none
  int PrevWrongKeyIndex = 0;  // to be shown unmarked again
};

// Where the typed part of the text line ends, at the normal picture size.
constexpr double TypingPointX = 300;

// The moving text line and the fades.
struct TLineMotion {
  double TypingPoint = TypingPointX;  // times the skin's picture scale
  // The skin's picture scale: speeds and braking grow with the distances, so that the line
  // takes as many steps on a large screen as on a 1080p one.
  double Scale = 1.0;
  double LineX = 0;
  double LineVelocity = 0;
  double LineDeceleration = 1.0;
  int32_t FadeLevel = 0;
};
