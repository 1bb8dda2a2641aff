/*
 * Cuts the word and text corpora into lower-case words and gathers two things from them: letter
 * statistics and a list of distinct, well-spelled words. The spelling rules are separate
 * functions, so generated words can be held to them as well. The result is built once per corpora
 * and shared read-only.
 */
#include "content/LessonWords.h"

#include <algorithm>
#include <set>

#include "base/Text.h"
#include "content/CorpusDraw.h"

namespace {

// A hostile corpus could overflow a count; past this one more changes no draw noticeably.
constexpr int32_t MaxLetterCount = 100000;

bool IsRussianLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  // ё and Ё stay inside a word so that a word holding them is dropped whole.
  return u >= 0xC0 || u == 0xB8 || u == 0xA8;
}

// The count never exceeds the limit, so n + 1 cannot overflow.
void Bump(int32_t& n) { n = std::min(n + 1, MaxLetterCount); }

}  // namespace

// а gives 0 and я 31; capitals and ё give -1.
int LessonLetterIndex(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0xE0 ? u - 0xE0 : -1;
}

bool PairKeepsSpelling(char a, char b) {
  static const T1251String afterHard = Ru("еёюя"), sibilantHard = Ru("жш"), sibilantSoft = Ru("чщ"),
                           notAfterSoft = Ru("яю");
  if (a == Ru("ъ")[0]) return afterHard.find(b) != T1251String::npos;
  if (sibilantHard.find(a) != T1251String::npos) return b != Ru("ы")[0];
  if (sibilantSoft.find(a) != T1251String::npos) return notAfterSoft.find(b) == T1251String::npos;
  return true;
}

// The first and last letters need their own checks, since the pair rules see ъ only when a letter
// follows it. An empty word breaks nothing.
bool BreaksSpelling(const T1251String& word) {
  static const T1251String noStart = Ru("ыьъ");
  if (word.empty()) return false;
  if (noStart.find(word.front()) != T1251String::npos || word.back() == Ru("ъ")[0]) return true;
  for (size_t i = 0; i + 1 < word.size(); ++i)
    if (!PairKeepsSpelling(word[i], word[i + 1])) return true;
  return false;
}

bool TLessonWords::HasPair(char a, char b) const {
  const int i = LessonLetterIndex(a), j = LessonLetterIndex(b);
  return i >= 0 && j >= 0 && Pairs[static_cast<size_t>(i)][static_cast<size_t>(j)] > 0;
}

TLessonWords BuildLessonWords(const std::vector<T1251String>& words,
                              const std::vector<T1251String>& texts) {
  TLessonWords m;
  std::set<T1251String> seen;
  auto take = [&](const T1251String& word) {
    // A word with ё is dropped before anything is counted, which also keeps the indexes below from
    // being -1.
    if (std::any_of(word.begin(), word.end(), [](char c) { return LessonLetterIndex(c) < 0; }))
      return;
    // Every occurrence counts, even of a repeated or misspelled word: "он" adds one to Starts of
    // о, Pairs of о and н, and Ends of н. A one-letter word adds to both Starts and Ends.
    for (size_t i = 0; i < word.size(); ++i) {
      const auto a = static_cast<size_t>(LessonLetterIndex(word[i]));
      if (i == 0) Bump(m.Starts[a]);
      if (i + 1 == word.size())
        Bump(m.Ends[a]);
      else
        Bump(m.Pairs[a][static_cast<size_t>(LessonLetterIndex(word[i + 1]))]);
    }
    // Only the word list is free of duplicates; it keeps the order of first appearance, words
    // before texts.
    if (!BreaksSpelling(word) && seen.insert(word).second) m.Words.push_back(word);
  };
  for (const std::vector<T1251String>* lines : {&words, &texts}) {
    // As in every mode, the last line of a corpus is never drawn.
    const size_t drawable = DrawableLineCount(lines->size());
    for (size_t n = 0; n < drawable; ++n) {
      T1251String word;
      for (char c : (*lines)[n]) {
        // Any other character ends the word, so "Кто-то" gives "кто" and "то".
        if (IsRussianLetter(c)) {
          word += LowerChar1251(c);
          continue;
        }
        if (!word.empty()) take(word);
        word.clear();
      }
      if (!word.empty()) take(word);
    }
  }
  return m;
}

// The result is a snapshot: lines changed afterwards need another call.
void PrepareLessonWords(TCorpora& corpora) {
  corpora.LessonWords =
      std::make_shared<const TLessonWords>(BuildLessonWords(corpora.Words, corpora.Texts));
}

// Words built here are not stored in the corpora, so the caller must hold the pointer for as long
// as it refers to them.
std::shared_ptr<const TLessonWords> LessonWordsOf(const TCorpora& corpora) {
  if (corpora.LessonWords) return corpora.LessonWords;
  return std::make_shared<const TLessonWords>(BuildLessonWords(corpora.Words, corpora.Texts));
}
