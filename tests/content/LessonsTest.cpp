// Lesson groups, when the next one opens, the progress line and the lesson texts.
#include "content/LessonWords.h"
#include "content/Lessons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

#include "base/Text.h"
#include "content/CorpusFile.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "tests/support/ShippedCorpora.h"

namespace {

// n recent occurrences of each of chars, `errors` of every 100 with a divergence, all timed ms.
void Practise(TKeyRecord& record, const T1251String& chars, size_t n = KeyRecentCount,
              int errorsPer100 = 0, uint16_t ms = 300) {
  // Errors fall on the first indices of each hundred, so a shorter run holds a larger share of
  // them: n = 30 with errorsPer100 = 10 gives 10 bad out of 30, not 3.
  for (char c : chars) {
    TKeyStats& s = record[c];
    // Clearing lets a second call replace the first one's history for a letter. The cases below
    // fill whole groups and then overwrite one letter, so the order of those calls matters.
    s.Recent.clear();
    for (size_t i = 0; i < n; ++i)
      s.Recent.push_back(
          {static_cast<uint8_t>(static_cast<int>(i % 100) < errorsPer100 ? 1 : 0), ms});
  }
}

// Groups are numbered from 1 as levels are, while the list is indexed from 0; group must lie in
// 1..LessonGroupCount().
T1251String GroupChars(int group) { return LessonGroups()[static_cast<size_t>(group - 1)].Chars; }

T1251String LettersThrough(int group) {
  T1251String chars;
  for (int g = 1; g <= group; ++g) chars += GroupChars(g);
  return chars;
}

std::vector<T1251String> ShippedSyllables() { return ShippedLines(SyllablesFile); }

// The other members of TCorpora stay as default-constructed, so the syllables given here are the
// one source of words the test sets.
TCorpora SyllablesOnly(std::vector<T1251String> syllables) {
  TCorpora c;
  c.Syllables = std::move(syllables);
  return c;
}

// The result holds rng by reference: rng must outlive it, and lessons drawn from the same rng
// continue one sequence. It yields 0..n-1, so n must be at least 1.
TRandom Seeded(std::mt19937& rng) {
  return [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
}

// The letters take groups 1 to 15; the capitals, digits and signs follow as 16, 17 and 18.
const int LetterGroups = 15;

}  // namespace

TEST(Lessons, GroupsCoverTheGlyphAlphabetOnceHomeRowFirst) {
  ASSERT_EQ(LessonGroupCount(), LetterGroups + 3);
  EXPECT_EQ(GroupChars(1), Ru("аовл"));
  EXPECT_EQ(GroupChars(2), Ru("ыд"));
  EXPECT_EQ(GroupChars(3), Ru("фж"));
  EXPECT_EQ(GroupChars(4), Ru("пр"));
  EXPECT_EQ(GroupChars(5), Ru("ен"));
  // The space is in the glyph alphabet but belongs to no group, so it is added by hand before the
  // comparison.
  T1251String all = LessonUnlockedChars(LessonGroupCount()) + " ";
  // Sorting both sides compares them with their repeats, so a character missing from the groups
  // and one listed in two of them both fail.
  std::sort(all.begin(), all.end());
  T1251String alphabet = GlyphAlphabet();
  std::sort(alphabet.begin(), alphabet.end());
  EXPECT_EQ(all, alphabet);
}

TEST(Lessons, TheNextGroupOpensWhenEveryOpenKeyReachesTheTargets) {
  const T1251String first = GroupChars(1);
  const T1251String l = Ru("л");
  // Fill is a plain function pointer, so its lambdas cannot capture; the first group's letters and
  // the single letter л are handed in as arguments instead.
  struct {
    const char* Name;
    void (*Fill)(TKeyRecord&, const T1251String&, const T1251String&);
    int Level;
    int Expected;
  } cases[] = {
      {"nothing typed", [](TKeyRecord&, const T1251String&, const T1251String&) {}, 1, 1},
      {"first group reached",
       [](TKeyRecord& r, const T1251String& f, const T1251String&) { Practise(r, f); }, 1, 2},
      {"one letter 6 % errors",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         // 6 errors in each hundred leave 94 %, just short of the 95 % target, and one such letter
         // holds the whole group back.
         Practise(r, one, KeyRecentCount, 6);
       },
       1, 1},
      {"one letter exactly 5 % errors",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         // Exactly 95 % passes: the bound belongs to the target.
         Practise(r, one, KeyRecentCount, 5);
       },
       1, 2},
      {"one letter 1 ms too slow",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         Practise(r, one, KeyRecentCount, 0, LessonTargetMs + 1);
       },
       1, 1},
      {"one letter exactly at speed",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         Practise(r, one, KeyRecentCount, 0, LessonTargetMs);
       },
       1, 2},
      {"one letter too few occurrences",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         // The other letters of the group are met in full, so the single missing occurrence of л
         // decides the case.
         Practise(r, one, LessonMinRecent - 1);
       },
       1, 1},
      {"one letter just enough occurrences",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         Practise(r, one, LessonMinRecent);
       },
       1, 2},
      {"one letter never timed",
       [](TKeyRecord& r, const T1251String& f, const T1251String& one) {
         Practise(r, f);
         // A time of 0 stands for an occurrence without a measured time. It must not count as very
         // fast, so the letter stays unjudged and the next group closed.
         Practise(r, one, KeyRecentCount, 0, 0);
       },
       1, 1},
      {"two groups reached open two",
       [](TKeyRecord& r, const T1251String&, const T1251String&) {
         // One call may climb several levels: groups 1 and 2 are both met, so level 1 becomes 3
         // rather than 2.
         Practise(r, LettersThrough(2));
       },
       1, 3},
      {"an open letter falling back keeps the level",
       [](TKeyRecord& r, const T1251String&, const T1251String& one) {
         Practise(r, LettersThrough(4));
         // л belongs to the first group and is open at level 3. Falling to 50 % neither lowers the
         // level nor lets it rise, although every other open letter is met.
         Practise(r, one, KeyRecentCount, 50);
       },
       3, 3},
      {"all letters open the capitals",
       [](TKeyRecord& r, const T1251String&, const T1251String&) {
         Practise(r, LettersThrough(LetterGroups));
       },
       1, LetterGroups + 1},
      {"capitals judged together",
       [](TKeyRecord& r, const T1251String&, const T1251String&) {
         Practise(r, LettersThrough(LetterGroups));
         // Half the needed count for each of two capitals adds up to the full 30, since the
         // group's occurrences are pooled rather than judged letter by letter.
         Practise(r, Ru("АО"), LessonMinRecent / 2);
       },
       LetterGroups + 1, LetterGroups + 2},
      {"one capital alone is too few",
       [](TKeyRecord& r, const T1251String&, const T1251String&) {
         Practise(r, LettersThrough(LetterGroups));
         Practise(r, Ru("А"), LessonMinRecent / 2);
       },
       LetterGroups + 1, LetterGroups + 1},
      {"everything reached stops at the last group",
       [](TKeyRecord& r, const T1251String&, const T1251String&) {
         // With every key met there is no group left to open, so the level stays at 18 and does
         // not become 19.
         Practise(r, LessonUnlockedChars(LessonGroupCount()));
       },
       1, LetterGroups + 3},
      {"a level from a damaged file: negative",
       [](TKeyRecord&, const T1251String&, const T1251String&) {}, -7, 1},
      {"a level from a damaged file: huge",
       [](TKeyRecord&, const T1251String&, const T1251String&) {}, 1000, LetterGroups + 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TKeyRecord record;
    c.Fill(record, first, l);
    // The last two cases pass an empty record, so their results show the bare clamping of the
    // level into 1..18: -7 becomes 1 and 1000 becomes 18.
    EXPECT_EQ(LessonLevelAfter(record, c.Level), c.Expected);
  }
}

// Level 0 reads as level 1, and from level 15 on the letters shrink to a phrase instead of being
// listed. At the last level there is no next group, so that part drops out with its comma.
TEST(Lessons, TheModeLineNamesTheOpenAndTheNextKeys) {
  struct {
    int Level;
    const char* Unlocked;
    const char* Next;
    const char* Line;
  } cases[] = {
      {1, "а о в л", "ы д", "Уроки: а о в л, дальше: ы д"},
      {2, "а о в л ы д", "ф ж", "Уроки: а о в л ы д, дальше: ф ж"},
      {0, "а о в л", "ы д", "Уроки: а о в л, дальше: ы д"},
      {LetterGroups, "все буквы", "заглавные", "Уроки: все буквы, дальше: заглавные"},
      {LetterGroups + 1, "все буквы, заглавные", "цифры",
       "Уроки: все буквы, заглавные, дальше: цифры"},
      {LetterGroups + 3, "все буквы, заглавные, цифры, знаки", "",
       "Уроки: все буквы, заглавные, цифры, знаки"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    EXPECT_EQ(LessonUnlockedText(c.Level), Ru(c.Unlocked));
    EXPECT_EQ(LessonNextText(c.Level), Ru(c.Next));
    EXPECT_EQ(LessonProgressText(c.Level), Ru(c.Line));
  }
  EXPECT_EQ(LessonUnlockedChars(2), Ru("аовлыд"));
  // The group that opens next joins them.
  EXPECT_EQ(LessonUnlockedChars(3), Ru("аовлыдфж"));
}

TEST(Lessons, TextsHoldOnlyTheOpenKeysAtEveryLevel) {
  // The corpora run from the shipped ones down to none at all and to lines without a usable word;
  // the generator must still fill a lesson from the open keys.
  const std::vector<TCorpora> corpora = {
      SyllablesOnly(ShippedSyllables()),
      SyllablesOnly({}),
      SyllablesOnly({Ru("ба")}),
      // Nothing of the first groups, letters without a glyph, a line far too long, empty lines.
      SyllablesOnly(
          {Ru("ёж"), "", "abc", Ru("оооооооооооооооооооооооооооооо"), Ru("щукъ"), "\xFF\x01"}),
      ShippedCorpora(),
  };
  TKeyRecord record;
  // Groups 1 and 4 are practised and the others have no data, so from level 2 on a lesson mixes
  // typed and untyped keys.
  Practise(record, Ru("аовлпр"));
  for (size_t k = 0; k < corpora.size(); ++k)
    for (int level = 1; level <= LessonGroupCount(); ++level) {
      SCOPED_TRACE("corpus " + std::to_string(k) + ", level " + std::to_string(level));
      // The seed is the level, so a failing corpus and level give the same text again on the next
      // run.
      std::mt19937 rng(static_cast<unsigned>(level));
      std::optional<T1251String> text = GenerateLessonText(corpora[k], record, level, Seeded(rng));
      // An assertion that ends the test, because the lines below dereference the optional.
      ASSERT_TRUE(text.has_value());
      EXPECT_GE(text->size(), TextLengthTarget);
      // The text may run past the target by up to 19 characters.
      EXPECT_LT(text->size(), TextLengthTarget + 20);
      const T1251String open = LessonUnlockedChars(level) + " ";
      for (char c : *text) ASSERT_NE(open.find(c), std::string::npos) << Cp1251ToUtf8(*text);
      EXPECT_NE(text->front(), ' ');
      EXPECT_NE(text->back(), ' ');
      EXPECT_EQ(text->find("  "), std::string::npos);
      // With only four or six keys open, each must appear whatever the corpus holds; this is not
      // asked of the higher levels.
      if (level <= 2) {
        for (char c : LessonUnlockedChars(level))
          EXPECT_NE(text->find(c), std::string::npos) << Cp1251ToUtf8(*text);
      }
    }
}

TEST(Lessons, CapitalsDigitsAndSignsComeOnceOpen) {
  TKeyRecord record;
  std::mt19937 rng(7);
  const T1251String text =
      *GenerateLessonText(ShippedCorpora(), record, LessonGroupCount(), Seeded(rng));
  // One character of the group is enough; the test does not ask for each capital, digit or sign.
  auto has = [&text](const T1251String& chars) {
    return text.find_first_of(chars) != std::string::npos;
  };
  EXPECT_TRUE(has(GroupChars(LetterGroups + 1))) << Cp1251ToUtf8(text);
  EXPECT_TRUE(has(GroupChars(LetterGroups + 2))) << Cp1251ToUtf8(text);
  EXPECT_TRUE(has(GroupChars(LetterGroups + 3))) << Cp1251ToUtf8(text);
}

TEST(Lessons, WeakLettersComeClearlyMoreOften) {
  // A fresh seed on each run tries new texts; it is printed so that a failure can be repeated by
  // putting the number here.
  const unsigned seed = std::random_device{}();
  std::cout << "seed " << seed << "\n";
  SCOPED_TRACE("seed " + std::to_string(seed));
  const int level = 5;
  const char target = Ru("д")[0];
  const TCorpora& corpus = ShippedCorpora();
  auto share = [&](const TKeyRecord& record) {
    // Restarting from the same seed for each record gives them the same random numbers, so a
    // difference in share comes from the record alone.
    std::mt19937 rng(seed);
    size_t hits = 0, letters = 0;
    for (int i = 0; i < 100; ++i) {
      const T1251String text = *GenerateLessonText(corpus, record, level, Seeded(rng));
      for (char c : text)
        if (c != ' ') {
          ++letters;
          hits += c == target ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / static_cast<double>(letters);
  };
  TKeyRecord strong;
  Practise(strong, LettersThrough(level), KeyRecentCount, 0, 250);
  const double strongShare = share(strong);
  struct {
    const char* Name;
    size_t Count;
    int ErrorsPer100;
    uint16_t Ms;
  } weak[] = {
      {"errors", KeyRecentCount, 10, 250},
      {"slow", KeyRecentCount, 0, 1000},
      {"no data yet", 0, 0, 0},
  };
  for (const auto& w : weak) {
    SCOPED_TRACE(w.Name);
    TKeyRecord record = strong;
    // This overwrites д and leaves the other letters strong. With a count of 0 the history is
    // merely cleared, which makes д a letter without data.
    Practise(record, T1251String(1, target), w.Count, w.ErrorsPer100, w.Ms);
    // If д makes up 4 % of the letters in the strong lessons, it must exceed 6 % once it is weak.
    EXPECT_GT(share(record), 1.5 * strongShare) << "strong share " << strongShare;
  }
}

// A pair far from the targets draws the words holding it, though both its keys reach them; a pair
// with too few occurrences to judge, or none given, leaves the lesson as the keys make it.
TEST(Lessons, WordsHoldingAWeakPairComeClearlyMoreOften) {
  const unsigned seed = std::random_device{}();
  std::cout << "seed " << seed << "\n";
  SCOPED_TRACE("seed " + std::to_string(seed));
  const int level = 10;  // с opens with the tenth group, т before it
  const T1251String pair = Ru("ст");
  const TCorpora& corpus = ShippedCorpora();
  TKeyRecord keys;
  Practise(keys, LettersThrough(level), KeyRecentCount, 0, 250);
  // The keys are the same and strong in each call; only the pairs differ, and a null pointer asks
  // for a lesson without pair data.
  auto share = [&](const TPairRecord* pairs) {
    std::mt19937 rng(seed);
    size_t hits = 0, words = 0;
    for (int i = 0; i < 100; ++i) {
      const T1251String text = *GenerateLessonText(corpus, keys, level, Seeded(rng), pairs);
      size_t start = 0;
      while (start < text.size()) {
        // The last word has no space after it: find gives npos, and min turns that into the text's
        // length.
        const size_t end = std::min(text.find(' ', start), text.size());
        ++words;
        // A word counts once even if it holds the pair twice, so the share is one of words, not of
        // occurrences.
        hits += text.substr(start, end - start).find(pair) != T1251String::npos ? 1 : 0;
        start = end + 1;
      }
    }
    return static_cast<double>(hits) / static_cast<double>(words);
  };
  auto slowPair = [&](size_t n) {
    // The pair is free of errors but takes 1000 ms each time, so slowness alone makes it weak.
    TPairRecord r;
    r.Pairs[PairCode(pair[0], pair[1])].Recent.assign(n, TKeyOccurrence{0, 1000});
    return r;
  };
  const double plain = share(nullptr);
  const TPairRecord slow = slowPair(PairRecentCount), thin = slowPair(LessonPairMinRecent - 1);
  EXPECT_GT(share(&slow), 2 * plain) << "without pairs " << plain;
  // Exact equality holds because an ignored pair must leave the same seed giving the same texts;
  // even one extra random draw could shift the words.
  EXPECT_EQ(share(&thin), plain);
  const TPairRecord none;
  EXPECT_EQ(share(&none), plain);
}

// The mode line counts each open letter, and the capitals, digits and signs as one unit each,
// and gives way to the newest letters when the whole line does not fit.
TEST(Lessons, TheModeLineCountsTheKeysAtTheTargetsAndKeepsToItsWidth) {
  TKeyRecord record;
  Practise(record, Ru("аовл"), KeyRecentCount, 0, 300);
  Practise(record, Ru("ы"), KeyRecentCount, 10, 300);      // too many errors
  Practise(record, Ru("д"), LessonMinRecent - 1, 0, 300);  // too few
  const auto any = [](const T1251String&) { return true; };
  // Four of six: the letters of the first group are ready, ы has 90 % without errors and д is one
  // occurrence short.
  EXPECT_EQ(LessonModeLine(record, 2, any), Ru("Уроки: а о в л ы д, дальше: ф ж (готово 4 из 6)"));
  EXPECT_EQ(LessonProgressCounts(record, 2).Ready, 4);
  EXPECT_EQ(LessonProgressCounts(record, 2).Total, 6);
  // The 32 letters count one by one, the three later groups as one unit each.
  EXPECT_EQ(LessonProgressCounts(record, LessonGroupCount()).Total, 32 + 3);

  // Stands in for the window's measure of width: a line fits when it has at most n characters.
  const auto upTo = [](size_t n) { return [n](const T1251String& s) { return s.size() <= n; }; };
  // Level 14 leaves х and ъ closed, which is why the total is 30 of the 32 letters.
  const T1251String full = LessonModeLine(record, 14, any);
  EXPECT_EQ(full.substr(full.size() - Ru(", дальше: х ъ (готово 4 из 30)").size()),
            Ru(", дальше: х ъ (готово 4 из 30)"));
  // Narrower: the newest letters after "...", the next ones and the figures stay.
  const T1251String cut = LessonModeLine(record, 14, upTo(full.size() - 10));
  // rfind from position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(cut.rfind(Ru("Уроки: ... "), 0), 0u) << Cp1251ToUtf8(cut);
  EXPECT_NE(cut.find(Ru("я э, дальше: х ъ (готово 4 из 30)")), std::string::npos)
      << Cp1251ToUtf8(cut);
  EXPECT_LE(cut.size(), full.size() - 10);
  // Narrower still: the figures go before the line becomes the mode's name alone.
  const T1251String plain =
      LessonModeLine(record, 14, upTo(Ru("Уроки: ... з я э, дальше: х ъ").size()));
  EXPECT_EQ(plain, Ru("Уроки: ... з я э, дальше: х ъ"));
  // Even the name, five characters long, exceeds this width; it is returned all the same, so the
  // line is not empty.
  EXPECT_EQ(LessonModeLine(record, 14, upTo(3)), Ru("Уроки"));
}

// Each letter misses a different target, and the text names that one with the value reached. An
// empty text means that nothing is missing.
TEST(Lessons, AKeyNamesWhatItMissesOfTheTargets) {
  TKeyRecord record;
  Practise(record, Ru("а"), KeyRecentCount, 0, 300);
  Practise(record, Ru("д"), KeyRecentCount, 9, 300);
  Practise(record, Ru("ж"), 12, 0, 300);
  // 800 ms a character is 60000 / 800 = 75 characters a minute, the figure expected below.
  Practise(record, Ru("ф"), KeyRecentCount, 0, 800);
  EXPECT_EQ(LessonKeyMissing(record, Ru("а")[0]), "");
  EXPECT_EQ(LessonKeyMissing(record, Ru("д")[0]), Ru("д: 91 % без ошибок, нужно 95 %"));
  EXPECT_EQ(LessonKeyMissing(record, Ru("ж")[0]), Ru("ж: 12 раз из 30"));
  EXPECT_EQ(LessonKeyMissing(record, Ru("ф")[0]), Ru("ф: 75 зн/мин, нужно 100"));
  EXPECT_EQ(LessonKeyMissing(record, Ru("п")[0]), Ru("п: 0 раз из 30"));
  EXPECT_EQ(LessonTargetsLine(),
            Ru("Цель для буквы: не меньше 30 раз, 95 % без ошибок, 100 зн/мин"));
}

// The exercise that opens a group says so; the lesson after it begins with a drill of the new
// letters beside the open ones, and once they have been typed the drill is over.
TEST(Lessons, NewLettersAreNamedAndDrilledAtTheStartOfTheNextLesson) {
  // The arguments are the levels before and after an exercise. Going from 2 to 4 names both opened
  // groups, parted by a comma; an unchanged level gives an empty line.
  EXPECT_EQ(NewKeysLine(2, 3), Ru("Новые клавиши: ф ж"));
  EXPECT_EQ(NewKeysLine(2, 4), Ru("Новые клавиши: ф ж, п р"));
  EXPECT_EQ(NewKeysLine(3, 3), "");

  TKeyRecord record;
  Practise(record, LettersThrough(2));
  // ф and ж are open at level 3 but have no occurrences yet, which makes them new.
  EXPECT_EQ(LessonNewChars(record, 3), Ru("фж"));
  EXPECT_EQ(LessonNewChars(record, 1), "");
  std::mt19937 rng(5);
  const TCorpora& corpora = ShippedCorpora();
  for (int run = 0; run < 20; ++run) {
    // rng is shared by the twenty runs, so each text continues the sequence and differs in its
    // draws.
    const T1251String text = *GenerateLessonText(corpora, record, 3, Seeded(rng));
    // Every word of the first fifth holds a new letter.
    size_t at = 0, drilled = 0;
    // Words are checked as long as they begin before LessonDrillLength, so the last one may end
    // beyond it.
    while (at < text.size() && at < LessonDrillLength) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      const T1251String word = text.substr(at, end - at);
      EXPECT_NE(word.find_first_of(Ru("фж")), std::string::npos) << Cp1251ToUtf8(text);
      // Keeps the end of the last word checked, from which the drill's real length is judged
      // below.
      drilled = end;
      at = end + 1;
    }
    // The loop stops once a word would begin at LessonDrillLength or later; the space before it
    // puts the previous word's end at least at LessonDrillLength - 1.
    EXPECT_GE(drilled, LessonDrillLength - 1);
    EXPECT_LE(drilled, LessonDrillLength + 2 * 6);
    EXPECT_GE(text.size(), TextLengthTarget);
  }
  // Three occurrences of each are enough to end the drill, far fewer than the 30 needed to judge a
  // letter.
  Practise(record, Ru("фж"), 3);
  EXPECT_EQ(LessonNewChars(record, 3), "");
}
