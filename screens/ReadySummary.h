#pragma once
// The texts of the ready screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Text.h"
#include "base/Types.h"

T1251String RecordLine(int32_t recordSpeed);
// The average is stored x 1000 and shown rounded, halves to even.
T1251String AverageLine(int32_t averageSpeed);
// The error rate is stored x 100 and shown with two decimals in the user's locale.
T1251String ErrorsLine(int32_t averageErrors);
const T1251String& ModeName(TExerciseMode mode);
// "Всего набрано: N раз", with the word in the form Russian uses after N ("3 раза", "5 раз").
T1251String ExerciseCountLine(int32_t exerciseCount);

// The commands of the help bar, left to right. In the weak spots mode the first names keys 1-6;
// in the others it names 1-5, and key 6 goes unlisted.
const std::array<T1251String, 5>& ReadyHelpCommands();
const std::array<T1251String, 5>& ReadyHelpCommands(TExerciseMode mode);
// Their x positions, given the width of each text in the help font; the margins and gaps
// between them grow with the skin's picture scale.
std::array<int, 5> ReadyHelpPositions(const std::array<int, 5>& widths, int clientWidth,
                                      int scale = 1);
// In lessons mode the bar also names the arrows, which choose among the opened lessons, and
// the hands' picture (F4).
// The short form names the mode keys and the launcher in a word, for narrow windows.
const std::array<T1251String, 7>& ReadyLessonHelpCommands(bool shortForm = false);
// Their x positions: the margins and gaps of the other modes' bar while the commands fit, the
// gaps narrower on a narrow window; the last command stays at the right margin.
std::array<int, 7> ReadyLessonHelpPositions(const std::array<int, 7>& widths, int clientWidth,
                                            int scale = 1);
// The least gap between two commands of the lessons' bar before the short form is used.
constexpr int ReadyLessonHelpMinGap = 10;
// The form that fits (the full one while its gaps are at least ReadyLessonHelpMinGap, scaled),
// measured by `width`, with the places of its commands.
struct TLessonHelpLine {
  const std::array<T1251String, 7>* Commands = nullptr;
  std::array<int, 7> Widths{};
  std::array<int, 7> Xs{};
};
TLessonHelpLine LayLessonHelpLine(const std::function<int(const T1251String&)>& width,
                                  int clientWidth, int scale = 1);
