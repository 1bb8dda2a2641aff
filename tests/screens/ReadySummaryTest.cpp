// The ready screen's texts and the places of the help bar's commands.
#include <gtest/gtest.h>

#include <clocale>

#include "base/Text.h"
#include "screens/ReadySummary.h"

TEST(ReadySummary, AverageRoundsHalvesToEven) {
  struct Case {
    int32_t Stored;
    const char* Shown;
  } cases[] = {
      {0, "Средняя: 0 зн/мин"},       {123500, "Средняя: 124 зн/мин"},
      {124500, "Средняя: 124 зн/мин"}, {124501, "Средняя: 125 зн/мин"},
      {999, "Средняя: 1 зн/мин"},
  };
  for (const auto& c : cases) EXPECT_EQ(AverageLine(c.Stored), Ru(c.Shown)) << c.Stored;
  EXPECT_EQ(RecordLine(0), Ru("Рекорд: 0 зн/мин"));
  EXPECT_EQ(RecordLine(315), Ru("Рекорд: 315 зн/мин"));
}

TEST(ReadySummary, ErrorsUseTheLocaleSeparator) {
  const std::string sep(1, LocaleDecimalSeparator());
  EXPECT_EQ(ErrorsLine(0), Ru("Ошибки: 0") + sep + "00%");
  EXPECT_EQ(ErrorsLine(1234), Ru("Ошибки: 12") + sep + "34%");
  EXPECT_EQ(ErrorsLine(5), Ru("Ошибки: 0") + sep + "05%");
}

TEST(ReadySummary, ModeNamesAndHelpPositions) {
  EXPECT_EQ(ModeName(emSyllables), Ru("Слоги"));
  EXPECT_EQ(ModeName(emWords), Ru("Слова"));
  EXPECT_EQ(ModeName(emSentences), Ru("Предложения"));
  EXPECT_EQ(ModeName(static_cast<TExerciseMode>(7)), Ru("Слоги"));
  // Gaps of 40 between the left commands; the shortcut ends 20 pixels from the right edge.
  EXPECT_EQ(ReadyHelpPositions({100, 50, 70, 60, 90}, 1000),
            (std::array<int, 5>{20, 160, 250, 360, 890}));
}
