#pragma once
// An opened lesson chosen again on the ready screen (Left and Right): its letters, without the
// drill of new keys, until the learner goes back to the newest.
#include <functional>

#include "base/Text.h"

// The lesson practised: the chosen one (1-based) while it is open and older than the newest
// level, else the newest (chosen 0).
int PractisedLesson(int chosen, int level);
// What the options keep for a lesson practised: 0 for the newest.
int StoredLessonChoice(int practised, int level);
// The lesson a step older (step -1) or newer (+1) than the one practised, within 1..level.
int StepLessonChoice(int chosen, int level, int step);

// The ready screen's mode line for an older lesson, as long as `fits` accepts it: "Уроки: урок 3
// из 18, повторение: а о в л ы д ф ж", then without the letters, at last "Уроки: урок 3".
T1251String ChosenLessonModeLine(int practised, const std::function<bool(const T1251String&)>& fits);
