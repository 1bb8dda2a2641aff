// The ready screen's texts and the places of the help bar's commands.
#include <gtest/gtest.h>

#include <clocale>

#include "base/Text.h"
#include "screens/ReadySummary.h"

// Checks the ready screen's text functions on their own, without starting the program. They take
// stored integers and give CP1251 strings, so the expected literals pass through Ru() first. The
// help bar's positions are likewise computed from plain widths, with no font or window.
TEST(ReadySummary, AverageRoundsHalvesToEven) {
  struct Case {
    int32_t Stored;
    const char* Shown;
  } cases[] = {
      {0, "Средняя: 0 зн/мин"},        {123500, "Средняя: 124 зн/мин"},
      {124500, "Средняя: 124 зн/мин"}, {124501, "Средняя: 125 зн/мин"},
      {999, "Средняя: 1 зн/мин"},
  };
  // The stored value is in thousandths. 123.5 and 124.5 both give 124, the even neighbour, while
  // 124.501 is past the half and gives 125.
  for (const auto& c : cases) EXPECT_EQ(AverageLine(c.Stored), Ru(c.Shown)) << c.Stored;
  // The record, unlike the average, is stored in whole units.
  EXPECT_EQ(RecordLine(0), Ru("Рекорд: 0 зн/мин"));
  EXPECT_EQ(RecordLine(315), Ru("Рекорд: 315 зн/мин"));
}

TEST(ReadySummary, ErrorsUseTheLocaleSeparator) {
  // Asked for at run time, so the expected strings hold under a comma as well as a point.
  const T1251String sep(1, LocaleDecimalSeparator());
  EXPECT_EQ(ErrorsLine(0), Ru("Ошибки: 0") + sep + "00%");
  EXPECT_EQ(ErrorsLine(1234), Ru("Ошибки: 12") + sep + "34%");
  // The hundredths are padded to two digits: 5 is 0 whole and 05.
  EXPECT_EQ(ErrorsLine(5), Ru("Ошибки: 0") + sep + "05%");
}

TEST(ReadySummary, ModeNamesAndHelpPositions) {
  EXPECT_EQ(ModeName(emSyllables), Ru("Слоги"));
  EXPECT_EQ(ModeName(emWords), Ru("Слова"));
  EXPECT_EQ(ModeName(emSentences), Ru("Предложения"));
  EXPECT_EQ(ModeName(emLessons), Ru("Уроки"));
  // A value outside the four modes falls back to the name of the syllables.
  EXPECT_EQ(ModeName(static_cast<TExerciseMode>(7)), Ru("Слоги"));
  // All four modes, lessons among them, are offered first.
  EXPECT_EQ(ReadyHelpCommands()[0], Ru("1-5 - Сменить режим"));
  // Gaps of 40 between the left commands; the shortcut ends 20 pixels from the right edge.
  EXPECT_EQ(ReadyHelpPositions({100, 50, 70, 60, 90}, 1000),
            (std::array<int, 5>{20, 160, 250, 360, 890}));
}

// A last digit of 2 to 4 takes "раза", unless the last two digits are 12 to 14: 22 and 1003 take
// it, 12 and 112 do not.
TEST(ReadySummary, ExerciseCountTakesTheRussianPluralForm) {
  struct Case {
    int32_t Count;
    const char* Shown;
  } cases[] = {
      {0, "Всего набрано: 0 раз"},        {1, "Всего набрано: 1 раз"},
      {2, "Всего набрано: 2 раза"},       {3, "Всего набрано: 3 раза"},
      {4, "Всего набрано: 4 раза"},       {5, "Всего набрано: 5 раз"},
      {11, "Всего набрано: 11 раз"},      {12, "Всего набрано: 12 раз"},
      {14, "Всего набрано: 14 раз"},      {21, "Всего набрано: 21 раз"},
      {22, "Всего набрано: 22 раза"},     {112, "Всего набрано: 112 раз"},
      {1003, "Всего набрано: 1003 раза"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExerciseCountLine(c.Count), Ru(c.Shown)) << c.Count;
}
