/*
 * Checks how Sentence closes a message, then checks EverySentenceEnds, the helper other tests can
 * judge messages with, on good and bad texts.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/Sentences.h"

TEST(Sentence, EndsWithOneFullStop) {
  const struct {
    const char* Text;
    const char* Sentence;
  } cases[] = {
      {"Нет места на устройстве", "Нет места на устройстве."},
      {"No space left on device", "No space left on device."},
      {"Файл существует.", "Файл существует."},
      {"Готово!", "Готово!"},
      {"Что дальше?", "Что дальше?"},
      {"Загрузка…", "Загрузка…"},
      {"Лишний пробел \n", "Лишний пробел."},
      {"", ""},
  };
  // An exclamation mark, question mark or ellipsis stays as it is, and blanks at the end go before
  // the stop is added.
  for (const auto& c : cases) EXPECT_EQ(Sentence(c.Text), c.Sentence) << c.Text;
}

TEST(Sentence, TheTestsCheckerReadsMessagesAsTheUserDoes) {
  EXPECT_TRUE(
      EverySentenceEnds("Не удалось сохранить файл a:\nФайл существует.\nСтатистика не обнулена."));
  EXPECT_FALSE(
      EverySentenceEnds("Не удалось сохранить файл a:\nФайл существует\nСтатистика не обнулена."));
  EXPECT_FALSE(EverySentenceEnds("Файл существует.."));
  // A colon may end a line that introduces more text, but not the whole message.
  EXPECT_FALSE(EverySentenceEnds("Конец:"));
  EXPECT_TRUE(EverySentenceEnds("Ошибка удаления пользователя!\nПричина."));
}
