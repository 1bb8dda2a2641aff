// Built against the typing engine alone: what lies below it is in reach.
#include "base/Types.h"
#include "exercise/Typing.h"

int RightWayProbe() { return static_cast<int>(sizeof(TExercise)); }
