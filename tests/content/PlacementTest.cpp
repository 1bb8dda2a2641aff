// The placement text, the level a record places a learner at and the result's line.
#include "content/Placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

#include "base/Text.h"
#include "content/LessonChoice.h"
#include "content/LessonWords.h"
#include "content/Lessons.h"
#include "tests/support/ShippedCorpora.h"

namespace {

T1251String GroupChars(int group) { return LessonGroups()[static_cast<size_t>(group - 1)].Chars; }

T1251String LetterGroupChars() {
  T1251String chars;
  for (const TLessonGroup& g : LessonGroups())
    if (g.Kind == TLessonKind::lkLetters) chars += g.Chars;
  return chars;
}

// n recent occurrences of each of chars, `errors` of them with a divergence, all timed ms.
void Practise(TKeyRecord& record, const T1251String& chars, size_t n, size_t errors = 0,
              uint16_t ms = 300) {
  for (char c : chars) {
    TKeyStats& s = record[c];
    s.Recent.clear();
    for (size_t i = 0; i < n; ++i) s.Recent.push_back({static_cast<uint8_t>(i < errors), ms});
  }
}

TRandom Seeded(std::mt19937& rng) {
  return [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
}

}  // namespace

TEST(Placement, TextHoldsEveryLetterOftenEnoughWithinItsLength) {
  const T1251String letters = LetterGroupChars();
  ASSERT_EQ(letters.size(), 32u);  // ъ э щ ф among them; ё takes no part
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::optional<T1251String> text = GeneratePlacementText(ShippedCorpora(), Seeded(rng));
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), PlacementMaxLength);
    EXPECT_GE(text->size(), 200u);
    std::array<size_t, 256> count{};
    for (char c : *text) {
      ++count[static_cast<unsigned char>(c)];
      EXPECT_TRUE(c == ' ' || letters.find(c) != T1251String::npos) << Cp1251ToUtf8(*text);
    }
    for (char c : letters)
      EXPECT_GE(count[static_cast<unsigned char>(c)], PlacementMinRecent)
          << Cp1251ToUtf8(T1251String(1, c)) << " in " << Cp1251ToUtf8(*text);
    // Real words of the corpora, not made ones, where the corpora hold them.
    const TLessonWords& words = *LessonWordsOf(ShippedCorpora());
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find(' ', start);
      if (end == T1251String::npos) end = text->size();
      const T1251String word = text->substr(start, end - start);
      EXPECT_NE(std::find(words.Words.begin(), words.Words.end(), word), words.Words.end())
          << Cp1251ToUtf8(word);
      start = end + 1;
    }
  }
}

TEST(Placement, CorporaWithoutWordsStillGiveEveryLetter) {
  std::mt19937 rng(7);
  const std::optional<T1251String> text = GeneratePlacementText(TCorpora{}, Seeded(rng));
  ASSERT_TRUE(text);
  EXPECT_LE(text->size(), PlacementMaxLength);
  for (char c : LetterGroupChars())
    EXPECT_GE(static_cast<size_t>(std::count(text->begin(), text->end(), c)), PlacementMinRecent)
        << Cp1251ToUtf8(T1251String(1, c));
  EXPECT_FALSE(BreaksSpelling(*text));
}

// Which level a record places a learner at.
TEST(Placement, LevelFromTheRecord) {
  const T1251String all = LetterGroupChars();
  struct TCase {
    const char* Name;
    std::function<void(TKeyRecord&)> Record;
    int LevelBefore;
    int Expected;
  };
  const TCase cases[] = {
      {"nothing typed", [](TKeyRecord&) {}, 1, 1},
      {"a level from the lessons is kept", [](TKeyRecord&) {}, 4, 4},
      {"every letter fast and clean, five times", [&](TKeyRecord& r) { Practise(r, all, 5); },
       1, 16},
      {"four times is too few to judge", [&](TKeyRecord& r) { Practise(r, all, 4); }, 1, 1},
      // The typist of words and sentences whose rare letters have fewer than the lessons' 30.
      {"22 occurrences of ы are enough",
       [&](TKeyRecord& r) {
         Practise(r, all, 60);
         Practise(r, Ru("ы"), 22);
       },
       1, 16},
      {"a slow ф stops the placement before its lesson",
       [&](TKeyRecord& r) {
         Practise(r, all, 30);
         Practise(r, Ru("ф"), 30, 0, 900);
       },
       1, 3},
      {"ф stops it even when every later group is met",
       [&](TKeyRecord& r) {
         Practise(r, all, 30);
         Practise(r, Ru("ф"), 30, 3);  // 90 % without errors
       },
       2, 3},
      {"no placement lowers a level",
       [&](TKeyRecord& r) {
         Practise(r, all, 30);
         Practise(r, Ru("а"), 30, 0, 900);
       },
       6, 6},
      {"the capitals as one unit open the digits",
       [&](TKeyRecord& r) {
         Practise(r, all, 30);
         Practise(r, Ru("АБ"), 3);
       },
       1, 17},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TKeyRecord record;
    c.Record(record);
    EXPECT_EQ(PlacementLevel(record, c.LevelBefore), c.Expected);
  }
}

// The placement exercise is judged by its own keys: older slow typing in the record does not
// hold it back, and the line says where the learner starts and why.
TEST(Placement, ExerciseJudgedByItsOwnKeysAndWorded) {
  TExerciseKeys keys;
  const T1251String upTo = GroupChars(1) + GroupChars(2) + GroupChars(3) + GroupChars(4);
  for (int i = 0; i < 6; ++i) {
    for (char c : upTo) keys.Occurrences.push_back({c, {0, 200}});
    keys.Occurrences.push_back({Ru("е")[0], {0, 1500}});
    keys.Occurrences.push_back({Ru("н")[0], {0, 200}});
  }
  EXPECT_EQ(LevelAfterPlacement(keys, 1), 5);
  EXPECT_EQ(LevelAfterPlacement(keys, 7), 7);
  const auto any = [](const T1251String&) { return true; };
  EXPECT_EQ(PlacementResultLine(keys, 5, any),
            Ru("Начинаем с урока 5: а о в л ы д ф ж п р набраны на 95 % без ошибок и быстрее "
               "100 зн/мин; не хватает е: 40 зн/мин, нужно 100"));
  const auto shortOnly = [](const T1251String& t) { return t.size() <= 60; };
  EXPECT_EQ(PlacementResultLine(keys, 5, shortOnly),
            Ru("Начинаем с урока 5: не хватает е: 40 зн/мин, нужно 100"));
  EXPECT_EQ(PlacementResultLine(keys, 5, [](const T1251String&) { return false; }),
            Ru("Начинаем с урока 5"));
  EXPECT_EQ(PlacementResultLine(TExerciseKeys{}, 1, any),
            Ru("Начинаем с урока 1: не хватает а: 0 раз из 5"));
  EXPECT_NE(PlacementOfferText(3).find("начать с урока 3."), std::string::npos);
}

// Left and Right move among the opened lessons; the newest is kept as 0 so that it follows the
// level as it grows.
TEST(LessonChoice, StepsStayAmongTheOpenedLessons) {
  struct TCase {
    int Chosen, Level, Step, Stored, Practised;
  };
  const TCase cases[] = {
      {0, 5, -1, 4, 4}, {4, 5, 1, 0, 5}, {0, 5, 1, 0, 5}, {1, 5, -1, 1, 1},
      {3, 5, -1, 2, 2}, {0, 1, -1, 0, 1}, {9, 5, -1, 4, 4},  // a choice past the level reads as the newest
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Chosen) + " at " + std::to_string(c.Level));
    const int stored = StepLessonChoice(c.Chosen, c.Level, c.Step);
    EXPECT_EQ(stored, c.Stored);
    EXPECT_EQ(PractisedLesson(stored, c.Level), c.Practised);
  }
  const auto upTo = [](size_t n) { return [n](const T1251String& t) { return t.size() <= n; }; };
  EXPECT_EQ(ChosenLessonModeLine(3, upTo(200)),
            Ru("Уроки: урок 3 из 18, повторение: а о в л ы д ф ж"));
  EXPECT_EQ(ChosenLessonModeLine(3, upTo(32)), Ru("Уроки: урок 3 из 18, повторение"));
  EXPECT_EQ(ChosenLessonModeLine(3, upTo(5)), Ru("Уроки: урок 3"));
}
