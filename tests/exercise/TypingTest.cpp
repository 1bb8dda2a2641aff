// The keystroke check: typed input, correct count, errors counted once per divergence.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "exercise/Typing.h"

namespace {

// Keys as the typing check receives them: '\b' is Backspace, anything else a character.
TKeyOutcome Play(TExercise& ex, const T1251String& keys, int* completions = nullptr) {
  // The caller gets just the outcome of the last key, or a default one when the script is empty,
  // so words completed earlier in the script are tallied through the pointer.
  TKeyOutcome last;
  for (char k : keys) {
    last = k == '\b' ? TypeBackspace(ex) : TypeCharacter(ex, k);
    if (completions && last.WordCompleted) ++*completions;
  }
  return last;
}

}  // namespace

// Each row plays one script against "мой дом" and then compares the whole visible state, not just
// the error count, so a change that miscounts or loses typed text shows up by the row's name.
TEST(Typing, Scripts) {
  struct Case {
    const char* Name;
    const char* Keys;  // UTF-8
    const char* TypedText;
    int CorrectInWord;
    int ErrorCount;
    // While this is set, further wrong characters add nothing to ErrorCount. Erasing back to the
    // correct prefix clears it, so the next mistake counts anew: "ж\bж" gives 2, "моxyz" gives 1.
    bool ErrorPending;
    // Counted from 1, it marks the start of the current word and stays put inside it. Completing
    // "мой ", four characters, moves it from 1 to 5.
    int Position;
  } cases[] = {
      {"correct start", "мо", "мо", 2, 0, false, 1},
      {"wrong, three more, four backspaces, right", "ж123\b\b\b\bм", "м", 1, 1, false, 1},
      {"wrong, backspace, wrong", "ж\bж", "ж", 0, 2, true, 1},
      {"errors after a correct prefix count once", "моxyz", "моxyz", 2, 1, true, 1},
      {"backspace on an empty word does nothing", "\b\b", "", 0, 0, false, 1},
      {"word completed with its space", "мой ", "", 0, 0, false, 5},
      {"completed words cannot be reopened", "мой \b\b", "", 0, 0, false, 5},
      {"error erased then the word goes on", "мж\bой д", "д", 1, 1, false, 5},
      {"a space typed too early is an error", "мо ", "мо ", 2, 1, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TExercise ex;
    StartExerciseState(ex, Ru("мой дом"));
    // Ru turns the UTF-8 script into one byte a character, which lets Play take each char as one
    // key.
    Play(ex, Ru(c.Keys));
    EXPECT_EQ(ex.TypedText, Ru(c.TypedText));
    EXPECT_EQ(ex.CorrectInWord, c.CorrectInWord);
    EXPECT_EQ(ex.ErrorCount, c.ErrorCount);
    EXPECT_EQ(ex.ErrorPending, c.ErrorPending);
    EXPECT_EQ(ex.Position, c.Position);
  }
}

TEST(Typing, WholeTextWithoutErrorsCompletesEveryWordOnce) {
  TExercise ex;
  StartExerciseState(ex, Ru("мой  дом."));
  EXPECT_EQ(ex.CurrentWord, Ru("мой "));
  int completions = 0;
  // The keys refer to the exercise's own text here, so the loop in Play relies on typing leaving
  // ExerciseText unchanged.
  TKeyOutcome last = Play(ex, ex.ExerciseText, &completions);
  EXPECT_EQ(completions, 3);  // the second space is a word of its own
  EXPECT_TRUE(last.Finished);
  // No space follows the last word, so its full stop both completes it and finishes the exercise.
  EXPECT_EQ(last.CompletedWord, Ru("дом."));
  EXPECT_EQ(ex.CurrentWord, "");
  EXPECT_EQ(ex.ErrorCount, 0);
  EXPECT_FALSE(ex.ErrorPending);
}

TEST(Typing, ErrorsLineIsUncapped) {
  TExercise ex;
  StartExerciseState(ex, T1251String(30, '\xE0'));
  EXPECT_EQ(ex.ErrorsLine, Ru("Количество ошибок: 0 ош. (0") + LocaleDecimalSeparator() + "00%)");
  for (int i = 0; i < 40; ++i) {
    TKeyOutcome wrong = TypeCharacter(ex, '1');
    EXPECT_TRUE(wrong.ErrorCounted);
    // Erasing the wrong character ends the divergence; without this the 40 mistakes would count as
    // one.
    TypeBackspace(ex);
  }
  EXPECT_EQ(ex.ErrorCount, 40);
  // The percentage is taken of the text's 30 characters: 40 × 100 / 30 = 133.33.
  T1251String percent = "133" + T1251String(1, LocaleDecimalSeparator()) + "33%)";
  EXPECT_EQ(ex.ErrorsLine, Ru("Количество ошибок: 40 ош. (") + percent);
}

TEST(Typing, CurrentSpeedCountsWrongCharactersNotYetErased) {
  TExercise ex;
  StartExerciseState(ex, Ru("мой дом"));
  Play(ex, Ru("мой дxx"));  // 4 completed + 3 typed
  // Speed is characters × 60 / elapsed seconds, here 7 × 60 / 1 = 420; with the two wrong
  // characters left out it would be 300.
  TickSecond(ex);
  EXPECT_EQ(ex.ElapsedSeconds, 1);
  EXPECT_EQ(ex.SpeedLine, Ru("Ваша текущая скорость: 420 зн/мин"));
  TickSecond(ex);
  TickSecond(ex);
  TickSecond(ex);  // 7 × 15
  EXPECT_EQ(ex.SpeedLine, Ru("Ваша текущая скорость: 105 зн/мин"));
  for (int i = 0; i < 36; ++i) TickSecond(ex);  // 7 × 60 / 40 = 10.5, halves to even
  EXPECT_EQ(ex.SpeedLine, Ru("Ваша текущая скорость: 10 зн/мин"));
}

TEST(Typing, Texts) {
  EXPECT_EQ(CountdownLine(3), Ru("До начала: 3 сек."));
  // 3 errors in 12 characters make 25.00%, with the separator taken from the locale.
  EXPECT_EQ(ErrorsLine(3, 12),
            Ru("Количество ошибок: 3 ош. (25") + LocaleDecimalSeparator() + "00%)");
}
