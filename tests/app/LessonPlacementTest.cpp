// Lessons at the learner's own level, through the whole program on the headless platform: the
// placement by the record of other modes, the placement exercise offered once, and an opened
// lesson chosen again with the arrows and kept across a restart.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "content/Lessons.h"
#include "content/Placement.h"
#include "platform/KeyCodes.h"
#include "tests/support/FixtureTree.h"

namespace {

// Started for user 1 ("Анна", created before: a new user, in lessons mode).
struct TLessonsProgram {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TLessonsProgram() {
    WriteDefaultTree(Tree);
    Tree.WriteBytes("data/config.dat", Utf8ToCp1251("1\r\n1\r\nстандартная\r\nАнна\r\n"));
    Restart();
  }
  void Restart() {
    if (P) P->Form->FormClose();
    P.reset();
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  TfrmMain& F() { return *P->Form; }
  size_t Offers() const {
    size_t n = 0;
    for (const TMessageBox& m : P->Platform.Messages)
      n += m.Text.find("проверочное упражнение") != std::string::npos;
    return n;
  }
  void RunUntil(uint8_t state, int ms = 20000) {
    for (int t = 0; t < ms && F().ViewState() != state; t += 12) P->Platform.Advance(12);
  }
  // The countdown over and the text arrived.
  void ToTyping() {
    // A learner's first lesson shows where the hands go first.
    if (F().ViewState() == vsHands) P->Key(vk::Return);
    P->Platform.Advance(3000);
    RunUntil(vsTyping);
    ASSERT_EQ(F().ViewState(), vsTyping) << (P->Platform.Messages.empty() ? "" : P->Platform.Messages.back().Text);
  }
  // Typed key by key at 600 characters a minute, without an error.
  void TypeFast() {
    const T1251String text = F().Exercise().ExerciseText;
    for (char c : text) {
      P->Platform.Advance(100);
      P->Type(Cp1251ToUtf8(T1251String(1, c)));
    }
    for (int t = 0; t < 20000 && F().ViewState() != vsResult &&
                    F().ViewState() != vsRecordResult;
         t += 12)
      P->Platform.Advance(12);
  }
  std::string OptionsFile() const { return Tree.ReadBytes("data/opt1.ini"); }
};

// Every letter of the letter groups typed n times, clean and at 200 characters a minute.
void TypedElsewhere(TKeyRecord& record, size_t n) {
  for (const TLessonGroup& g : LessonGroups()) {
    if (g.Kind != TLessonKind::lkLetters) continue;
    for (char c : g.Chars) {
      TKeyStats& s = record[c];
      for (size_t i = 0; i < n; ++i) s.Recent.push_back({0, 300});
      s.Count += static_cast<int64_t>(n);
      s.Timed += static_cast<int64_t>(n);
      s.TotalMs += static_cast<int64_t>(n) * 300;
    }
  }
}

bool OnlyOf(const T1251String& text, const T1251String& chars) {
  return text.find_first_not_of(chars + " ") == T1251String::npos;
}

}  // namespace

TEST(LessonPlacement, FastTypistOfWordsEntersAboveLessonTwoAndIsOfferedOnlyOnce) {
  TLessonsProgram r;
  r.F().UserRecordsForTest().Mode = emWords;
  // Fewer than the lessons' 30 recent occurrences of each letter, as after a few exercises.
  TypedElsewhere(r.F().UserRecordsForTest().KeyRecord, 12);
  r.P->Type("4");
  EXPECT_EQ(r.F().Mode(), emLessons);
  EXPECT_GT(r.F().KeyRecord().LessonLevel, 2);
  const int placed = r.F().KeyRecord().LessonLevel;

  r.P->Key(vk::Return);  // the offer, declined (the default)
  ASSERT_EQ(r.Offers(), 1u);
  EXPECT_NE(r.P->Platform.Messages.back().Text.find("начать с урока " + std::to_string(placed)),
            std::string::npos);
  // The first lesson shows where the hands go, and Enter goes on.
  EXPECT_EQ(r.F().ViewState(), vsHands);
  r.P->Key(vk::Return);
  EXPECT_EQ(r.F().ViewState(), vsCountdown);
  EXPECT_EQ(r.F().Options().LessonPlacement, 1);
  EXPECT_EQ(r.F().KeyRecord().LessonLevel, placed);
  r.P->Type("\x1b");
  r.RunUntil(vsReady);
  ASSERT_EQ(r.F().ViewState(), vsReady);
  r.P->Key(vk::Return);
  EXPECT_EQ(r.Offers(), 1u);
  EXPECT_EQ(r.F().ViewState(), vsCountdown);
  // Asked once, across restarts too.
  r.Restart();
  r.P->Key(vk::Return);
  EXPECT_EQ(r.Offers(), 0u);
}

TEST(LessonPlacement, ANewUserWhoDeclinesStartsAtLessonOne) {
  TLessonsProgram r;
  ASSERT_EQ(r.F().Mode(), emLessons);
  r.P->Platform.MessageAnswers.push_back(TMsgResult::No);
  r.P->Key(vk::Return);
  ASSERT_EQ(r.Offers(), 1u);
  EXPECT_NE(r.P->Platform.Messages.back().Text.find("начать с урока 1."), std::string::npos);
  EXPECT_EQ(r.F().KeyRecord().LessonLevel, 1);
  r.ToTyping();
  EXPECT_TRUE(OnlyOf(r.F().Exercise().ExerciseText, LessonUnlockedChars(1)))
      << Cp1251ToUtf8(r.F().Exercise().ExerciseText);
  r.Restart();
  EXPECT_NE(r.OptionsFile().find("LessonPlacement=1"), std::string::npos) << r.OptionsFile();
  EXPECT_EQ(r.OptionsFile().find("LessonChosen"), std::string::npos);
}

TEST(LessonPlacement, ThePlacementExerciseTypedFastAndCleanOpensTheLessonsItShows) {
  TLessonsProgram r;
  r.P->Platform.MessageAnswers.push_back(TMsgResult::Yes);
  r.P->Key(vk::Return);
  ASSERT_EQ(r.Offers(), 1u);
  r.ToTyping();
  const T1251String text = r.F().Exercise().ExerciseText;
  // The placement text holds the rare letters, which lesson 1 has not opened.
  EXPECT_NE(text.find(Ru("щ")), T1251String::npos) << Cp1251ToUtf8(text);
  EXPECT_LE(text.size(), PlacementMaxLength);
  r.TypeFast();
  ASSERT_TRUE(r.F().ViewState() == vsResult || r.F().ViewState() == vsRecordResult);
  const int level = r.F().KeyRecord().LessonLevel;
  EXPECT_GT(level, 2);
  const std::string line = Cp1251ToUtf8(r.F().ExerciseScreen().NewKeysLineText());
  EXPECT_EQ(line.rfind("Начинаем с урока " + std::to_string(level), 0), 0u) << line;
  EXPECT_EQ(r.F().Options().LessonPlacement, 1);
  // The next exercise is a lesson of the level reached.
  r.P->Key(vk::Return);
  ASSERT_EQ(r.F().ViewState(), vsReady);
  r.P->Key(vk::Return);
  r.ToTyping();
  EXPECT_TRUE(OnlyOf(r.F().Exercise().ExerciseText, LessonUnlockedChars(level)));
  EXPECT_EQ(r.Offers(), 1u);
}

TEST(LessonPlacement, AnOpenedLessonChosenWithTheArrowsIsKeptAndPractised) {
  TLessonsProgram r;
  r.F().UserRecordsForTest().KeyRecord.LessonLevel = 5;
  r.F().UserRecordsForTest().Options.LessonPlacement = 1;
  r.P->Key(vk::Right);  // the newest already
  EXPECT_EQ(r.F().Options().LessonChosen, 0);
  r.P->Key(vk::Left);
  r.P->Key(vk::Left);
  EXPECT_EQ(r.F().Options().LessonChosen, 3);
  r.P->Key(vk::Right);
  r.P->Key(vk::Left);
  EXPECT_EQ(r.F().Options().LessonChosen, 3);
  // The arrows choose nothing in the other modes.
  r.P->Type("2");
  r.P->Key(vk::Left);
  EXPECT_EQ(r.F().Options().LessonChosen, 3);
  r.P->Type("4");

  r.Restart();
  EXPECT_NE(r.OptionsFile().find("LessonChosen=3"), std::string::npos) << r.OptionsFile();
  EXPECT_EQ(r.F().Options().LessonChosen, 3);
  EXPECT_EQ(r.F().KeyRecord().LessonLevel, 5);
  r.P->Key(vk::Return);
  EXPECT_EQ(r.Offers(), 0u);
  r.ToTyping();
  const T1251String text = r.F().Exercise().ExerciseText;
  EXPECT_TRUE(OnlyOf(text, LessonUnlockedChars(3))) << Cp1251ToUtf8(text);
  EXPECT_TRUE(r.F().ExerciseScreen().NewKeyPlaces().empty());

  // Back to the newest: the option goes back to its default.
  r.P->Type("\x1b");
  r.RunUntil(vsReady);
  r.P->Key(vk::Right);
  r.P->Key(vk::Right);
  EXPECT_EQ(r.F().Options().LessonChosen, 0);
  r.Restart();
  EXPECT_NE(r.OptionsFile().find("LessonChosen=0"), std::string::npos);
  EXPECT_EQ(r.F().Options().LessonChosen, 0);
}
