// The words lessons are made of: the corpora's real words, the letter pairs they hold, the
// spelling rules every lesson word keeps, and the lesson-sample command.
#include "content/LessonWords.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "base/Text.h"
#include "content/CorpusFile.h"
#include "content/Lessons.h"
#include "tests/support/ShippedCorpora.h"

namespace {

std::vector<T1251String> Ru(std::initializer_list<const char*> words) {
  std::vector<T1251String> out;
  for (const char* w : words) out.push_back(::Ru(w));
  return out;
}

TRandom Seeded(std::mt19937& rng) {
  return [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
}

std::vector<T1251String> WordsOf(const T1251String& text) {
  std::vector<T1251String> words;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == T1251String::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The letters of a word as the corpora's words are kept: lower case, without signs.
T1251String LowerLetters(const T1251String& token) {
  T1251String w;
  for (char c : token) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0xC0) w += u < 0xE0 ? static_cast<char>(u + 0x20) : c;
  }
  return w;
}

// Every typed character of the record once: no group is new, so no drill, and every key is
// still far from the targets, as for a learner with no record.
TKeyRecord TypedOnce() {
  TKeyRecord record;
  for (char c : LessonUnlockedChars(LessonGroupCount())) record[c].Recent.push_back({0, 300});
  return record;
}

}  // namespace

TEST(LessonWords, SpellingRules) {
  const struct {
    const char* Word;
    bool Breaks;
  } cases[] = {
      {"ылды", true},  {"ьда", true},   {"ъем", true},      {"съ", true},      {"тъхра", true},
      {"жыр", true},   {"шыло", true},  {"чяс", true},      {"щюка", true},    {"чюдо", true},
      {"щяд", true},   {"съел", false}, {"объявил", false}, {"подъём", false}, {"жюри", false},
      {"шило", false}, {"час", false},  {"щука", false},    {"мышь", false},   {"ы", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(BreaksSpelling(::Ru(c.Word)), c.Breaks) << c.Word;
}

TEST(LessonWords, AreTheLowerCaseWordsOfWordsAndTextsThatKeepTheRules) {
  const std::vector<T1251String> words = Ru({"Дом", "лес", "кто-то", "ёж", "жыр", "дом", "last"});
  const std::vector<T1251String> texts = Ru({"Мама мыла раму, 3 раза.", "ещё не видно", "конец"});
  const TLessonWords m = BuildLessonWords(words, texts);
  // The last line of each is never drawn; ё drops its word; a word breaking the rules is no
  // real word, though its pairs count.
  EXPECT_EQ(m.Words,
            Ru({"дом", "лес", "кто", "то", "мама", "мыла", "раму", "раза", "не", "видно"}));
  EXPECT_TRUE(m.HasPair(::Ru("ж")[0], ::Ru("ы")[0]));
  EXPECT_TRUE(m.HasPair(::Ru("д")[0], ::Ru("о")[0]));
  EXPECT_FALSE(m.HasPair(::Ru("о")[0], ::Ru("д")[0]));
  EXPECT_FALSE(m.HasPair(::Ru("к")[0], ::Ru("о")[0]));  // "конец" is the last line
  EXPECT_EQ(m.Starts[static_cast<size_t>(LessonLetterIndex(::Ru("м")[0]))], 2);
  EXPECT_EQ(m.Ends[static_cast<size_t>(LessonLetterIndex(::Ru("а")[0]))], 3);
}

TEST(LessonWords, ArePreparedOnceAndBuiltForCorporaWithoutThem) {
  TCorpora c;
  c.Words = Ru({"дом", "лес", ""});
  EXPECT_EQ(LessonWordsOf(c)->Words, Ru({"дом", "лес"}));
  PrepareLessonWords(c);
  const TLessonWords* prepared = c.LessonWords.get();
  EXPECT_EQ(LessonWordsOf(c).get(), prepared);
  c.Words = Ru({"вода", ""});
  PrepareLessonWords(c);
  EXPECT_EQ(LessonWordsOf(c)->Words, Ru({"вода"}));
}

// At every level, with the shipped corpora, for a learner with no record and for one with a
// weak key: open letters only, Russian spelling, pairs of the corpora, and from the fifth
// group on mostly real words.
TEST(LessonWords, ShippedLessonsAreMadeOfRussianWords) {
  const TCorpora& corpora = ShippedCorpora();
  const std::shared_ptr<const TLessonWords> model = LessonWordsOf(corpora);
  const std::set<T1251String> real(model->Words.begin(), model->Words.end());
  TKeyRecord weak = TypedOnce();
  for (char c : LessonUnlockedChars(LessonGroupCount()))
    weak[c].Recent.assign(KeyRecentCount, {0, 250});
  weak[::Ru("ж")[0]].Recent.assign(KeyRecentCount, {1, 900});
  for (const TKeyRecord& record : {TypedOnce(), weak})
    for (int level = 1; level <= LessonGroupCount(); ++level) {
      const T1251String open = LessonUnlockedChars(level) + " ";
      size_t words = 0, realWords = 0, absentPair = 0;
      for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const T1251String text = *GenerateLessonText(corpora, record, level, Seeded(rng));
        ASSERT_GE(text.size(), TextLengthTarget);
        ASSERT_LT(text.size(), TextLengthTarget + 20);
        for (char c : text) ASSERT_NE(open.find(c), T1251String::npos) << Cp1251ToUtf8(text);
        for (const T1251String& token : WordsOf(text)) {
          const T1251String w = LowerLetters(token);
          if (w.empty()) continue;  // a number
          ++words;
          ASSERT_FALSE(BreaksSpelling(w)) << Cp1251ToUtf8(w) << " in " << Cp1251ToUtf8(text);
          realWords += real.count(w);
          for (size_t k = 0; k + 1 < w.size(); ++k) {
            if (!model->HasPair(w[k], w[k + 1])) {
              ++absentPair;
              break;
            }
          }
        }
      }
      SCOPED_TRACE("level " + std::to_string(level));
      EXPECT_LE(absentPair * 100, words);
      if (level >= 5) {
        EXPECT_GE(realWords * 2, words);
      }
    }
}

// A corpus that breaks the rules itself teaches the chain its pairs, and its syllables are
// joined where the words give nothing; yet no lesson word breaks the rules.
TEST(LessonWords, MadeWordsKeepTheRulesWhateverTheCorpusHolds) {
  TCorpora c;
  c.Words = Ru({"ылды", "съ", "тъхра", "жыр", "шыво", "чяс", "щюк", "ьа", "ъа", "дъ", "въю", ""});
  c.Syllables = Ru({"ыл", "съ", "жы", "ъ", "ьд", "щю", "чя"});
  const TKeyRecord record = TypedOnce();
  for (int level = 1; level <= LessonGroupCount(); ++level)
    for (unsigned seed = 1; seed <= 10; ++seed) {
      std::mt19937 rng(seed);
      const T1251String text = *GenerateLessonTextWithoutDrill(c, record, level, Seeded(rng));
      for (T1251String w : WordsOf(text)) {
        w.erase(std::remove_if(w.begin(), w.end(),
                               [](char ch) {
                                 return LessonLetterIndex(ch) < 0 &&
                                        static_cast<unsigned char>(ch) < 0xC0;
                               }),
                w.end());
        for (char& ch : w)
          if (static_cast<unsigned char>(ch) >= 0xC0 && static_cast<unsigned char>(ch) < 0xE0)
            ch = static_cast<char>(ch + 0x20);
        EXPECT_FALSE(BreaksSpelling(w)) << Cp1251ToUtf8(w) << ", level " << level;
      }
    }
}

// The drill of new letters is the same whatever words follow it.
TEST(LessonWords, TheDrillOfNewLettersIsUnchanged) {
  TKeyRecord record;
  for (char c : LessonUnlockedChars(4)) record[c].Recent.assign(KeyRecentCount, {0, 300});
  TCorpora syllablesOnly;
  syllablesOnly.Syllables = ShippedCorpora().Syllables;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937 a(seed), b(seed);
    const T1251String withWords = *GenerateLessonText(ShippedCorpora(), record, 5, Seeded(a));
    const T1251String without = *GenerateLessonText(syllablesOnly, record, 5, Seeded(b));
    const size_t drill = without.find(' ', LessonDrillLength - 1);
    ASSERT_NE(drill, T1251String::npos);
    EXPECT_EQ(withWords.substr(0, drill), without.substr(0, drill)) << seed;
  }
}

TEST(LessonSample, PrintsCountLinesOfALevelAndFailsPastTheLast) {
  const std::string exe = std::string(VESKO_TREE) + "/lesson-sample";
  auto run = [&](const std::string& args, std::string& out) {
    FILE* p = ::popen((exe + " " + args + " 2>/dev/null").c_str(), "r");
    out.clear();
    std::array<char, 4096> buf{};
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int status = ::pclose(p);
    if (status == -1) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  ASSERT_EQ(run("5 3", out), 0);
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << out;
  const T1251String open = LessonUnlockedChars(5) + " ";
  for (const std::string& line : lines) {
    const T1251String text = Utf8ToCp1251(line);
    EXPECT_EQ(Cp1251ToUtf8(text), line);
    EXPECT_GE(text.size(), TextLengthTarget);
    for (char c : text) EXPECT_NE(open.find(c), T1251String::npos) << line;
  }
  std::string again;
  EXPECT_EQ(run("5 3", again), 0);
  EXPECT_EQ(again, out);
  EXPECT_EQ(run(std::to_string(LessonGroupCount()) + " 1", out), 0);
  EXPECT_EQ(run(std::to_string(LessonGroupCount() + 1) + " 3", out), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(run("5 2 --corpora " + std::string(VESKO_SOURCE_DIR) + "/data/txt", out), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
  EXPECT_EQ(run("5 2 --corpora /nonexistent", out), 2);
  EXPECT_EQ(run("five 2", out), 2);
  EXPECT_EQ(run("5", out), 2);
  EXPECT_EQ(run("5 40 --stats", out), 0);
  EXPECT_EQ(out.rfind("level 5: ", 0), 0u) << out;
}
