/*
 * Converts between the stored lesson choice and the lesson practised, and words the mode line for
 * an older lesson. The newest lesson is stored as 0, so that choice moves on by itself when the
 * level grows.
 */
#include "content/LessonChoice.h"

#include <algorithm>

#include "content/Lessons.h"

int PractisedLesson(int chosen, int level) {
  level = ClampLessonLevel(level);
  return chosen >= 1 && chosen < level ? chosen : level;
}

int StoredLessonChoice(int practised, int level) {
  level = ClampLessonLevel(level);
  return practised >= 1 && practised < level ? practised : 0;
}

int StepLessonChoice(int chosen, int level, int step) {
  level = ClampLessonLevel(level);
  // At level 5, choice 0 stepped by -1 gives 4; stepped by +1 again it reaches 5, which is stored
  // as 0.
  const int practised = std::clamp(PractisedLesson(chosen, level) + step, 1, level);
  return StoredLessonChoice(practised, level);
}

T1251String ChosenLessonModeLine(int practised,
                                 const std::function<bool(const T1251String&)>& fits) {
  practised = ClampLessonLevel(practised);
  T1251String head = Ru("Уроки: урок ") + Digits1251(practised);
  const T1251String count = Ru(" из ") + Digits1251(LessonGroupCount()) + Ru(", повторение");
  const T1251String full = head + count + ": " + LessonUnlockedText(practised);
  for (const T1251String& text : {full, head + count})
    if (fits(text)) return text;
  // The shortest form is returned without asking `fits`.
  return head;
}
