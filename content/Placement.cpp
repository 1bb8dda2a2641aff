#include "content/Placement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/LessonWords.h"
#include "content/Lessons.h"
#include "content/SyllableClasses.h"

namespace {

// The letters the placement judges: those of the letter groups, in the order they open.
T1251String PlacementLetters() {
  T1251String letters;
  for (const TLessonGroup& g : LessonGroups())
    if (g.Kind == TLessonKind::lkLetters) letters += g.Chars;
  return letters;
}

// Of a random sample of the words holding a missing letter, the one that brings most of the
// missing occurrences for its length.
constexpr int PlacementSample = 24;

// A syllable for a letter that no corpus word holds, kept to the spelling rules: a sign after
// a consonant and before е, a vowel after в, a consonant before а.
T1251String MadeSyllable(char c) {
  if (c == Ru("ъ")[0] || c == Ru("ь")[0]) return Ru("с") + T1251String(1, c) + Ru("е");
  if (IsVowel(c)) return Ru("в") + T1251String(1, c);
  return T1251String(1, c) + Ru("а");
}

}  // namespace

int PlacementLevel(const TKeyRecord& record, int level) {
  level = ClampLessonLevel(level);
  int placed = 1;
  while (placed < LessonGroupCount() && LessonGroupReached(record, placed, PlacementMinRecent))
    ++placed;
  return std::max(level, placed);
}

std::optional<T1251String> GeneratePlacementText(const TCorpora& corpora, const TRandom& random) {
  const T1251String letters = PlacementLetters();
  const std::shared_ptr<const TLessonWords> lessonWords = LessonWordsOf(corpora);
  // The words that hold each letter, so that a missing letter finds its words at once.
  std::array<std::vector<const T1251String*>, LessonLetterCount> holding;
  for (const T1251String& word : lessonWords->Words) {
    if (word.size() > 12) continue;
    std::array<bool, LessonLetterCount> seen{};
    for (char c : word)
      if (const int i = LessonLetterIndex(c); i >= 0 && !seen[static_cast<size_t>(i)]) {
        seen[static_cast<size_t>(i)] = true;
        holding[static_cast<size_t>(i)].push_back(&word);
      }
  }
  std::array<int, LessonLetterCount> missing{};
  for (char c : letters)
    missing[static_cast<size_t>(LessonLetterIndex(c))] = static_cast<int>(PlacementMinRecent);
  auto gain = [&missing](const T1251String& word) {
    std::array<int, LessonLetterCount> left = missing;
    int g = 0;
    for (char c : word)
      if (const int i = LessonLetterIndex(c); i >= 0 && left[static_cast<size_t>(i)] > 0) {
        --left[static_cast<size_t>(i)];
        ++g;
      }
    return g;
  };
  auto take = [&missing](const T1251String& word) {
    for (char c : word)
      if (const int i = LessonLetterIndex(c); i >= 0 && missing[static_cast<size_t>(i)] > 0)
        --missing[static_cast<size_t>(i)];
  };

  std::vector<T1251String> words;
  size_t length = 0;
  for (;;) {
    // The letter with the fewest words of its own is served first: the common letters come
    // along in the words of the rare ones.
    int wanted = -1;
    for (char c : letters) {
      const int i = LessonLetterIndex(c);
      if (missing[static_cast<size_t>(i)] == 0) continue;
      if (wanted < 0 ||
          holding[static_cast<size_t>(i)].size() < holding[static_cast<size_t>(wanted)].size())
        wanted = i;
    }
    if (wanted < 0) break;
    const std::vector<const T1251String*>& candidates = holding[static_cast<size_t>(wanted)];
    T1251String word;
    if (candidates.empty()) {
      word = MadeSyllable(static_cast<char>(0xE0 + wanted));
    } else {
      const int n = static_cast<int>(candidates.size());
      int best = -1;
      for (int k = 0; k < std::min(n, PlacementSample); ++k) {
        const T1251String& w = *candidates[static_cast<size_t>(std::clamp(random(n), 0, n - 1))];
        // The gain per character, compared without division: g / size.
        const int g = gain(w);
        if (best < 0 || g * static_cast<int>(word.size()) > best * static_cast<int>(w.size())) {
          best = g;
          word = w;
        }
      }
    }
    take(word);
    length += word.size() + 1;
    words.push_back(std::move(word));
    if (length > PlacementMaxLength) break;
  }
  // The rare letters' words would otherwise all come first.
  for (size_t i = words.size(); i > 1; --i)
    std::swap(words[i - 1], words[static_cast<size_t>(std::clamp(random(static_cast<int>(i)), 0,
                                                                 static_cast<int>(i) - 1))]);
  T1251String text;
  for (const T1251String& w : words) {
    if (text.size() + w.size() + (text.empty() ? 0 : 1) > PlacementMaxLength) break;
    if (!text.empty()) text += ' ';
    text += w;
  }
  if (text.empty()) text = Ru("а");
  return text;
}

int LevelAfterPlacement(const TExerciseKeys& keys, int level) {
  TKeyRecord judged;
  AddToRecord(judged, keys);
  return PlacementLevel(judged, level);
}

T1251String PlacementResultLine(const TExerciseKeys& keys, int level,
                                const std::function<bool(const T1251String&)>& fits) {
  TKeyRecord judged;
  AddToRecord(judged, keys);
  level = ClampLessonLevel(level);
  T1251String head = Ru("Начинаем с урока ") + Digits1251(level);
  const int placed = PlacementLevel(judged, 1);
  // What the exercise showed of the letters before the lesson it starts at.
  T1251String met;
  // A text of small letters never opens the capitals: the groups before it are letters alone.
  if (placed > 1)
    met = LessonUnlockedText(placed - 1) + Ru(" набраны на ") + Digits1251(LessonCleanPercent) +
          Ru(" % без ошибок и быстрее ") + Digits1251(LessonTargetCpm) + Ru(" зн/мин");
  // The letter of the group where the placement stopped that held it back.
  T1251String held;
  if (placed == level) {
    const TLessonGroup& g = LessonGroups()[static_cast<size_t>(placed - 1)];
    if (g.Kind == TLessonKind::lkLetters)
      for (char c : g.Chars)
        if (T1251String m = LessonKeyMissing(judged, c, PlacementMinRecent); !m.empty()) {
          held = Ru("не хватает ") + m;
          break;
        }
  }
  std::vector<T1251String> lines;
  if (!met.empty() && !held.empty()) lines.push_back(head + ": " + met + "; " + held);
  if (!held.empty()) lines.push_back(head + ": " + held);
  if (!met.empty()) lines.push_back(head + ": " + met);
  for (const T1251String& line : lines)
    if (fits(line)) return line;
  return head;
}

std::string PlacementOfferText(int level) {
  return "Вы уже умеете печатать? Одно проверочное упражнение покажет, с какого урока начать. "
         "Да — пройти его, Нет — начать с урока " +
         std::to_string(ClampLessonLevel(level)) + ".";
}
