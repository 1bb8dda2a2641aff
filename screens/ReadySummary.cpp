/*
 * Builds the Windows-1251 texts of the ready screen and works out where the commands of its help
 * bar stand. The fixed texts live in static tables, so the references handed out stay valid after
 * the call. The lessons' bar is fitted by trial: a form is measured, placed, and kept if its gaps
 * are wide enough. The caller supplies the text measure, so nothing here draws.
 */
#include "screens/ReadySummary.h"

#include <algorithm>

#include "base/Text.h"

T1251String RecordLine(int32_t recordSpeed) {
  return Ru("Рекорд: ") + Digits1251(recordSpeed) + Ru(" зн/мин");
}

T1251String AverageLine(int32_t averageSpeed) {
  // 214500 gives 214.5 and shows 214, while 215500 gives 215.5 and shows 216.
  return Ru("Средняя: ") + Digits1251(RoundHalfEven(averageSpeed / 1000.0)) + Ru(" зн/мин");
}

T1251String ErrorsLine(int32_t averageErrors) {
  return Ru("Ошибки: ") + FormatFixed2(averageErrors / 100.0) + "%";
}

const T1251String& ModeName(TExerciseMode mode) {
  static const std::array<T1251String, 6> names = {Ru("Слоги"),       Ru("Слова"),
                                                   Ru("Предложения"), Ru("Уроки"),
                                                   Ru("Свой текст"),  Ru("Слабые места")};
  // The names stand in the order of the enum's values, which index them; a mode past the last one
  // falls back to the first name instead of reading beyond the table.
  return names[mode <= LastExerciseMode ? mode : emSyllables];
}

T1251String ExerciseCountLine(int32_t exerciseCount) {
  // Only numbers ending in 2, 3 or 4, but not in 12, 13 or 14, take "раза"; every other
  // number, 1 and 21 among them, takes "раз".
  const int64_t n = exerciseCount < 0 ? -static_cast<int64_t>(exerciseCount) : exerciseCount;
  // 22 takes "раза" (last digit 2, last two 22); 112 takes "раз" (last two 12).
  const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
  return Ru("Всего набрано: ") + Digits1251(exerciseCount) + (few ? Ru(" раза") : Ru(" раз"));
}

const std::array<T1251String, 5>& ReadyHelpCommands() {
  static const std::array<T1251String, 5> commands = {Ru("1-5 - Сменить режим"), Ru("F1 - Помощь"),
                                                      Ru("F2 - Статистика"), Ru("F3 - Настройки"),
                                                      Ru("F10 - Создать мой ярлык")};
  return commands;
}

const std::array<T1251String, 5>& ReadyHelpCommands(TExerciseMode mode) {
  // Copied from the common list once, on first use, with just the first command replaced.
  static const std::array<T1251String, 5> weakSpots = [] {
    std::array<T1251String, 5> c = ReadyHelpCommands();
    c[0] = Ru("1-6 - Сменить режим");
    return c;
  }();
  if (mode == emWeakSpots) return weakSpots;
  return ReadyHelpCommands();
}

std::array<int, 5> ReadyHelpPositions(const std::array<int, 5>& w, int clientWidth, int scale) {
  const int s = scale;
  // Each of the first four starts 40 * s after the end of the one before; the fifth is set from
  // the right edge. Widths 200, 100, 120, 130, 250 in a window of 1000 at scale 1 give 20, 260,
  // 400, 560, 730.
  return {20 * s, w[0] + 60 * s, w[0] + 100 * s + w[1], w[0] + 140 * s + w[1] + w[2],
          clientWidth - w[4] - 20 * s};
}

const std::array<T1251String, 7>& ReadyLessonHelpCommands(bool shortForm) {
  static const std::array<T1251String, 7> commands = {
      Ru("1-5 - Сменить режим"), Ru("Стрелки - Урок"), Ru("F1 - Помощь"),
      Ru("F2 - Статистика"),     Ru("F3 - Настройки"), Ru("F4 - Руки"),
      Ru("F10 - Создать мой ярлык")};
  static const std::array<T1251String, 7> shortCommands = {
      Ru("1-5 - Режим"),     Ru("Стрелки - Урок"), Ru("F1 - Помощь"), Ru("F2 - Статистика"),
      Ru("F3 - Настройки"), Ru("F4 - Руки"),      Ru("F10 - Ярлык")};
  return shortForm ? shortCommands : commands;
}

TLessonHelpLine LayLessonHelpLine(const std::function<int(const T1251String&)>& width,
                                  int clientWidth, int scale) {
  TLessonHelpLine line;
  // The full form is tried first. The short one is the last resort and is kept even if its gaps
  // are too small as well.
  for (bool shortForm : {false, true}) {
    line.Commands = &ReadyLessonHelpCommands(shortForm);
    for (size_t i = 0; i < line.Widths.size(); ++i) line.Widths[i] = width((*line.Commands)[i]);
    line.Xs = ReadyLessonHelpPositions(line.Widths, clientWidth, scale);
    bool apart = true;
    for (size_t i = 0; i + 1 < line.Xs.size(); ++i)
      apart = apart && line.Xs[i + 1] - line.Xs[i] - line.Widths[i] >= ReadyLessonHelpMinGap * scale;
    if (apart) break;
  }
  return line;
}

std::array<int, 7> ReadyLessonHelpPositions(const std::array<int, 7>& w, int clientWidth,
                                            int scale) {
  const int s = scale, margin = 20 * s;
  int total = 0;
  for (int width : w) total += width;
  // Six gaps between seven commands.
  const int gap = std::clamp((clientWidth - 2 * margin - total) / 6, 4 * s, 40 * s);
  std::array<int, 7> xs{};
  int x = margin;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    xs[i] = x;
    x += w[i] + gap;
  }
  // Set from the right edge, so the last gap takes what the division by six left over. Widths
  // totalling 1100 in a window of 1200 at scale 1 leave 60, hence gaps of 10; a window of 1188
  // gives 8, too little for the full form.
  xs[6] = clientWidth - w[6] - margin;
  return xs;
}
