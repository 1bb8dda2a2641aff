#pragma once
#include "base/Types.h"
#include "exercise/Exercise.h"

struct TFinishOutcome {
  int64_t Speed = 0;  // characters per minute, rounded
  bool NewRecord = false;
};

// The statistics update when the last word has been completed: counts, running averages,
// the record, one History entry, and the final SpeedLine. An exercise finished within its
// first second counts as one second.
TFinishOutcome FinishExerciseStats(TExercise& ex, TUserStats& stats);
