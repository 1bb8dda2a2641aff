// One's own text: the reduction of a file to typeable characters, the exercises cut from it
// in order, and the mode chosen with key 5 on the ready screen.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "content/OwnText.h"
#include "tests/support/Bytes1251.h"

TEST(OwnText, FilesAreReducedToWhatTheKeyboardTypes) {
  const struct {
    std::string Bytes;
    const char* TypedUtf8;
    int64_t Dropped;
  } cases[] = {
      {"Ёжик  и\tёлка\r\n\r\nвместе", "Ежик и елка вместе", 0},
      {"\xC2\xAB"
       "Да"
       "\xC2\xBB, \xE2\x80\x9Cнет\xE2\x80\x9D \xE2\x80\x9E"
       "бы\xE2\x80\x9C",
       "\"Да\", \"нет\" \"бы\"", 0},
      {"раз \xE2\x80\x94 два \xE2\x80\x93 три\xE2\x80\xA6", "раз - два - три...", 0},
      {"   \xC2\xA0 начало и конец \xE2\x80\x89 ", "начало и конец", 0},
      {"Hello, мир!", ", мир!", 5},
      {"\xEF\xBB\xBFс меткой", "с меткой", 0},
      {"эмодзи \xF0\x9F\x98\x80 и знак \xC2\xA7", "эмодзи и знак", 2},
      // Not UTF-8: read as Windows-1251, where 0xB8 is ё and 0x97 an em dash.
      {"\xEF\xF0\xE8\xE2\xE5\xF2 \xB8\xEB\xEA\xE0 \x97 \xAB\xF2\xE0\xEA\xBB",
       "привет елка - \"так\"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TypedUtf8);
    const TOwnTextReduction r = ReduceOwnText(c.Bytes);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Text, Ru(c.TypedUtf8));
    EXPECT_EQ(r.Dropped, c.Dropped);
    for (char ch : r.Text) EXPECT_TRUE(InGlyphAlphabet(ch)) << static_cast<int>(ch);
  }
  EXPECT_TRUE(ReduceOwnText("\xD0\xB0").Utf8);
  EXPECT_FALSE(ReduceOwnText("\xE0").Utf8);
}

TEST(OwnText, FilesThatCannotBeTypedAreRefusedWithAReason) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "нет знаков"},
      {"Only Latin letters", "нет знаков"},
      {std::string("\xFF\xFE\x3F\x04\x20\x00", 6), "не текст"},  // UTF-16 with its zero bytes
      {std::string("ab\0cd", 5), "не текст"},
      {std::string(MaxOwnTextBytes + 1, 'a'), "больше"},
  };
  for (const auto& [bytes, reason] : cases) {
    const TOwnTextReduction r = ReduceOwnText(bytes);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Error.find(reason), std::string::npos) << r.Error;
  }
}

TEST(OwnText, ExercisesFollowTheTextAtWordEndsAndWrapAtItsEnd) {
  T1251String text;
  for (int i = 0; i < 100; ++i) {
    if (i > 0) text += ' ';
    text += Ru("слово") + Digits1251(i);
  }
  int64_t position = 0;
  T1251String joined;
  int parts = 0;
  do {
    const TOwnTextPart part = OwnTextPartAt(text, position);
    ASSERT_FALSE(part.Text.empty());
    EXPECT_LE(part.Text.size(), OwnTextPartLength);
    if (part.Next != 0) {
      EXPECT_GT(part.Text.size(), OwnTextPartLength - 12);
    }
    EXPECT_NE(part.Text.front(), ' ');
    EXPECT_NE(part.Text.back(), ' ');
    if (!joined.empty()) joined += ' ';
    joined += part.Text;
    position = part.Next;
    ++parts;
    if (position == 0) break;
  } while (parts < 100);
  EXPECT_EQ(joined, text);  // every word once, in order, and then back to the start
  EXPECT_EQ(parts, 4);
  EXPECT_EQ(OwnTextPercent(text, 0), 0);
  EXPECT_EQ(OwnTextPercent("abcd", 2), 50);
  EXPECT_EQ(OwnTextPercent("abc", 2), 66);

  // A place in the middle of a word (the file changed) or past the end starts cleanly.
  EXPECT_EQ(OwnTextPartAt(text, 2).Text.substr(0, 7), Ru("слово1 "));
  EXPECT_EQ(OwnTextPartAt(text, 1 << 30).Text.substr(0, 7), Ru("слово0 "));
  EXPECT_EQ(OwnTextPartAt(text, -5).Text.substr(0, 7), Ru("слово0 "));
  // A word longer than an exercise is taken whole.
  const T1251String longWord(400, '\xE0');
  const TOwnTextPart whole = OwnTextPartAt(longWord + " " + Ru("да"), 0);
  EXPECT_EQ(whole.Text, longWord);
  EXPECT_EQ(whole.Next, 401);
}

// ---- the mode in the window ----

#include <filesystem>

#include "tests/support/FixtureTree.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkEsc = 0x1B;

struct TOwnTextProgram {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  std::string TextPath;
  std::string Text;  // the file's bytes
  TOwnTextProgram() {
    WriteDefaultTree(Tree);
    std::string config;
    for (const char* l : {"1", "1", "стандартная", "Анна"}) config += RuBytes(l) + "\r\n";
    Tree.WriteBytes("data/config.dat", config);
    // Forty words of seven letters: two exercises, the second one short.
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 2 ? "ёжикиии " : "«лесок» ";
    Tree.WriteBytes("Чехов.txt", text);
    Text = text;
    TextPath = Tree.Root().string() + "/Чехов.txt";
    Start();
  }
  void Start() {
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  // An exercise typed to its end and back on the ready screen.
  T1251String TypeExercise() {
    P->Key(VkEnter);
    for (int i = 0; i < 3; ++i) P->Platform.Tick(tiCountdown);
    const T1251String text = P->Form->Exercise().ExerciseText;
    P->Platform.TypeText(text);
    P->Platform.Advance(10000);
    P->Key(VkEnter);
    return text;
  }
};

}  // namespace

TEST(OwnTextMode, Key5ChoosesAFileAndExercisesGoThroughItInOrderKeptAcrossRuns) {
  TOwnTextProgram r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  // Cancelled: nothing changes.
  r.P->Type("5");
  EXPECT_EQ(p.TextFileDialogs, 1);
  EXPECT_NE(f.Mode(), emOwnText);
  p.TextFileAnswers.push_back(r.TextPath);
  r.P->Type("5");
  EXPECT_EQ(f.Mode(), emOwnText);
  EXPECT_TRUE(p.Messages.empty());  // nothing was dropped

  const T1251String first = r.TypeExercise();
  EXPECT_EQ(first.substr(0, 16), Ru("\"лесок\" ежикиии "));
  EXPECT_LE(first.size(), OwnTextPartLength);
  EXPECT_EQ(first.back(), '"');
  EXPECT_GT(f.Options().OwnTextPosition, 0);
  ASSERT_EQ(f.Stats().ExerciseCount, 1);

  // Closed and opened again: mode byte 4 and the place come back.
  r.P->Key(VkEsc);
  EXPECT_EQ(static_cast<uint8_t>(r.Tree.ReadBytes("data/stat1.dat")[80]), 4);
  EXPECT_NE(r.Tree.ReadBytes("data/opt1.ini").find("OwnTextPosition="), std::string::npos);
  r.Start();
  TfrmMain& g = *r.P->Form;
  EXPECT_EQ(g.Mode(), emOwnText);
  const T1251String second = r.TypeExercise();
  T1251String whole;
  for (int i = 0; i < 40; ++i) {
    if (i > 0) whole += ' ';
    whole += Ru(i % 2 ? "ежикиии" : "\"лесок\"");
  }
  EXPECT_EQ(first + " " + second, whole);
  EXPECT_EQ(g.Options().OwnTextPosition, 0);  // at the end it wraps to the start
  EXPECT_EQ(r.TypeExercise(), first);
  EXPECT_EQ(g.Days().Days.begin()->second.Exercises, 3);
}

TEST(OwnTextMode, AMissingOrChangedFileIsSaidOnceAndTheModeFallsBackToSentences) {
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "changed");
    TOwnTextProgram r;
    r.P->Platform.TextFileAnswers.push_back(r.TextPath);
    r.P->Type("5");
    r.TypeExercise();
    r.P->Key(VkEsc);
    if (removed)
      std::filesystem::remove(r.TextPath);
    else
      r.Tree.WriteBytes("Чехов.txt", "совсем другой текст");
    r.Start();
    TfrmMain& f = *r.P->Form;
    THeadlessPlatform& p = r.P->Platform;
    EXPECT_EQ(f.Mode(), emOwnText);
    EXPECT_TRUE(p.Messages.empty());
    r.TypeExercise();
    ASSERT_EQ(p.Messages.size(), 1u);
    EXPECT_NE(p.Messages[0].Text.find(removed ? "не найден" : "изменился"), std::string::npos)
        << p.Messages[0].Text;
    EXPECT_EQ(f.Mode(), emSentences);
    EXPECT_EQ(f.Stats().ExerciseCount, 2);
    r.TypeExercise();
    EXPECT_EQ(p.Messages.size(), 1u);
    // The next run says nothing. A changed file is forgotten in the options; a missing one
    // keeps its place there, and key 5 goes on from it once the file is back.
    r.P->Key(VkEsc);
    r.Start();
    EXPECT_EQ(r.P->Form->Options().OwnTextPath.empty(), !removed)
        << r.Tree.ReadBytes("data/opt1.ini");
    EXPECT_EQ(r.P->Form->Mode(), emSentences);
    EXPECT_TRUE(r.P->Platform.Messages.empty());
    if (removed) {
      const int64_t place = r.P->Form->Options().OwnTextPosition;
      EXPECT_GT(place, 0);
      r.Tree.WriteBytes("Чехов.txt", r.Text);
      r.P->Type("5");
      EXPECT_EQ(r.P->Form->Mode(), emOwnText);
      EXPECT_EQ(r.P->Form->Options().OwnTextPosition, place);
      EXPECT_TRUE(r.P->Platform.Messages.empty());
    }
  }
}

TEST(OwnTextMode, AFileThatCannotBeTypedIsRefusedAndDroppedCharactersAreCounted) {
  TOwnTextProgram r;
  THeadlessPlatform& p = r.P->Platform;
  r.Tree.WriteBytes("latin.txt", "only latin");
  r.Tree.WriteBytes("mixed.txt", "mixed да");
  p.TextFileAnswers.push_back(r.Tree.Root().string() + "/latin.txt");
  r.P->Type("5");
  ASSERT_EQ(p.Messages.size(), 1u);
  EXPECT_NE(p.Messages[0].Text.find("нет знаков"), std::string::npos) << p.Messages[0].Text;
  EXPECT_NE(r.P->Form->Mode(), emOwnText);
  p.TextFileAnswers.push_back(r.Tree.Root().string() + "/mixed.txt");
  r.P->Type("5");
  ASSERT_EQ(p.Messages.size(), 2u);
  EXPECT_NE(p.Messages[1].Text.find(": 5."), std::string::npos) << p.Messages[1].Text;
  EXPECT_EQ(r.P->Form->Mode(), emOwnText);
  EXPECT_EQ(r.TypeExercise(), Ru("да"));
}
