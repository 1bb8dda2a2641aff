#include "screens/ReadySummary.h"

#include "base/Text.h"

std::string RecordLine(int32_t recordSpeed) {
  return Ru("Рекорд: ") + std::to_string(recordSpeed) + Ru(" зн/мин");
}

std::string AverageLine(int32_t averageSpeed) {
  return Ru("Средняя: ") + std::to_string(RoundHalfEven(averageSpeed / 1000.0)) + Ru(" зн/мин");
}

std::string ErrorsLine(int32_t averageErrors) {
  return Ru("Ошибки: ") + FormatFixed2(averageErrors / 100.0) + "%";
}

const std::string& ModeName(TExerciseMode mode) {
  static const std::array<std::string, 3> names = {Ru("Слоги"), Ru("Слова"), Ru("Предложения")};
  return names[mode <= emSentences ? mode : emSyllables];
}

const std::array<std::string, 5>& ReadyHelpCommands() {
  static const std::array<std::string, 5> commands = {
      Ru("1,2,3 - Сменить режим"), Ru("F1 - Помощь"), Ru("F2 - Статистика"),
      Ru("F3 - Настройки"), Ru("F10 - Создать мой ярлык")};
  return commands;
}

std::array<int, 5> ReadyHelpPositions(const std::array<int, 5>& w, int clientWidth) {
  return {20, w[0] + 60, w[0] + 100 + w[1], w[0] + 140 + w[1] + w[2], clientWidth - w[4] - 20};
}
