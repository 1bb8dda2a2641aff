#include "content/Lessons.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/LessonWords.h"
#include "content/SyllableClasses.h"
#include "content/WeakSpots.h"

namespace {

// Recent occurrences of one key, or of a whole group taken together.
TRecentTally TallyOf(const TKeyRecord& record, const T1251String& chars) {
  TRecentTally t;
  for (char c : chars) t.Add(record[c]);
  return t;
}

bool Reached(const TRecentTally& t, size_t minRecent = LessonMinRecent) {
  return t.Count >= static_cast<int64_t>(minRecent) &&
         t.Clean() * 100 >= t.Count * LessonCleanPercent && t.Timed > 0 &&
         t.Ms <= t.Timed * LessonTargetMs;
}

// How far recent occurrences are from the targets: 0 well past them, 100 far from them, half of
// the way at the targets themselves, so that a key just reaching them still comes more often.
int Distance(const TRecentTally& t) {
  const int64_t errorPercent = 100 - t.Clean() * 100 / t.Count;
  const int64_t errorPart = errorPercent * 100 / (int64_t{2} * (100 - LessonCleanPercent));
  const int64_t slowPart = (t.Ms / t.Timed - LessonTargetMs / 2) * 100 / LessonTargetMs;
  return static_cast<int>(std::clamp<int64_t>(std::max(errorPart, slowPart), 0, 100));
}

// A key not yet judged counts as far from the targets.
int Weakness(const TRecentTally& t) {
  if (t.Count < static_cast<int64_t>(LessonMinRecent) || t.Timed == 0) return 100;
  return Distance(t);
}

// A letter pair not yet judged adds nothing: its keys already count.
int PairWeakness(const TRecentTally& t) {
  if (t.Count < static_cast<int64_t>(LessonPairMinRecent) || t.Timed == 0) return 0;
  return Distance(t);
}

int KeyWeight(const TKeyRecord& record, char c) {
  return 100 + LessonWeakBoost * Weakness(TallyOf(record, T1251String(1, c)));
}

bool IsLetterGroup(const TLessonGroup& g) { return g.Kind == TLessonKind::lkLetters; }

const T1251String& CharsOf(TLessonKind kind) {
  static const T1251String none;
  for (const TLessonGroup& g : LessonGroups())
    if (g.Kind == kind) return g.Chars;
  return none;
}

// The first groups of the list, as many as the level, are the open ones.
bool IsOpen(int level, TLessonKind kind) {
  const std::vector<TLessonGroup>& groups = LessonGroups();
  for (int i = 0; i < ClampLessonLevel(level); ++i)
    if (groups[static_cast<size_t>(i)].Kind == kind) return true;
  return false;
}

T1251String Spaced(const T1251String& chars) {
  T1251String out;
  for (char c : chars) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

const T1251String& KindName(TLessonKind kind) {
  static const std::array<T1251String, 4> names = {Ru("все буквы"), Ru("заглавные"), Ru("цифры"),
                                                   Ru("знаки")};
  return names[static_cast<size_t>(kind)];
}

// Draws items with integer weights.
class TWeightedPool {
 public:
  // Items beyond what the random source can reach (only a hostile corpus has so many) are left out.
  void Add(size_t item, int weight) {
    // A weight is raised to at least 1 so every added item can be drawn. The total is held within
    // int because the random source takes an int bound.
    if (Total + std::max(weight, 1) > INT32_MAX) return;
    Items.push_back(item);
    Total += std::max(weight, 1);
    Cumulative.push_back(Total);
  }
  bool Empty() const { return Items.empty(); }
  // Finds the first running total above the drawn number. Weights 100 and 300 give totals 100 and
  // 400: 99 picks the first item, 100 the second. The pool must not be empty.
  size_t Draw(const TRandom& random) const {
    const int64_t r = std::clamp<int64_t>(random(static_cast<int>(Total)), 0, Total - 1);
    const auto it = std::upper_bound(Cumulative.begin(), Cumulative.end(), r);
    return Items[static_cast<size_t>(it - Cumulative.begin())];
  }

 private:
  std::vector<size_t> Items;
  std::vector<int64_t> Cumulative;
  int64_t Total = 0;
};

bool Chance(int every, const TRandom& random) { return random(every) == 0; }

// Windows-1251 а..я are 0xE0..0xFF, А..Я 0x20 below.
char Capital(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0xE0 ? static_cast<char>(u - 0x20) : c;
}

// A corpus line longer than this is no syllable; it would only make one endless word.
constexpr size_t MaxLessonSyllable = 6;

// The syllables of a lesson: the corpus lines of open letters, topped up by the open letters.
std::vector<T1251String> LessonSyllables(const std::vector<T1251String>& corpus,
                                         const T1251String& letters) {
  std::array<bool, 256> open{};
  for (char c : letters) open[static_cast<unsigned char>(c)] = true;
  std::array<bool, 256> covered{};
  std::vector<T1251String> out;
  const size_t drawable = DrawableLineCount(corpus.size());
  for (size_t i = 0; i < drawable; ++i) {
    const T1251String& line = corpus[i];
    if (line.empty() || line.size() > MaxLessonSyllable) continue;
    if (!std::all_of(line.begin(), line.end(),
                     [&](char c) { return open[static_cast<unsigned char>(c)]; }))
      continue;
    out.push_back(line);
    for (char c : line) covered[static_cast<unsigned char>(c)] = true;
  }
  const bool tooFew = out.size() < LessonMinSyllables;
  std::vector<T1251String> made;
  auto add = [&made](T1251String s) {
    if (std::find(made.begin(), made.end(), s) == made.end()) made.push_back(std::move(s));
  };
  const T1251String signs = Ru("ъь");
  // The hard and soft signs follow a consonant, as in "съ" and "ть"; a few usual ones are
  // enough, more would make the sign itself far more frequent than any letter.
  const T1251String beforeSigns = Ru("сбдзвтлн");
  for (char x : letters) {
    if (covered[static_cast<unsigned char>(x)] && !tooFew) continue;
    const bool sign = signs.find(x) != T1251String::npos;
    bool paired = false;
    for (char y : letters) {
      if (sign) {
        if (beforeSigns.find(y) == T1251String::npos) continue;
        add(T1251String{y, x});
      } else {
        if (IsVowel(x) == IsVowel(y) || signs.find(y) != T1251String::npos) continue;
        add(T1251String{x, y});
        add(T1251String{y, x});
      }
      paired = true;
    }
    if (!paired) add(T1251String(1, x));
  }
  out.insert(out.end(), made.begin(), made.end());
  return out;
}

struct TSyllablePools {
  std::vector<T1251String> Syllables;
  TWeightedPool Any, VowelStart, ConsonantStart;
};

TSyllablePools MakePools(std::vector<T1251String> syllables, const TKeyRecord& record) {
  TSyllablePools p;
  p.Syllables = std::move(syllables);
  std::array<int, 256> weight{};
  for (size_t i = 0; i < p.Syllables.size(); ++i) {
    const T1251String& s = p.Syllables[i];
    int sum = 0;
    for (char c : s) {
      int& w = weight[static_cast<unsigned char>(c)];
      if (w == 0) w = KeyWeight(record, c);
      sum += w;
    }
    // The mean weight of its letters: a syllable is drawn for its letters, not its length.
    const int w = sum / static_cast<int>(s.size());
    p.Any.Add(i, w);
    if (IsVowel(s.front())) p.VowelStart.Add(i, w);
    if (IsConsonant(s.front())) p.ConsonantStart.Add(i, w);
  }
  return p;
}

T1251String PseudoWord(const TSyllablePools& p, const TRandom& random) {
  const size_t target = static_cast<size_t>(random(6)) + 2;
  T1251String word = p.Syllables[p.Any.Draw(random)];
  // Syllables join a consonant to a vowel or a vowel to a consonant; each adds a letter.
  while (word.size() < target) {
    const TWeightedPool* next = IsConsonant(word.back()) ? &p.VowelStart
                                : IsVowel(word.back())   ? &p.ConsonantStart
                                                         : nullptr;
    if (next == nullptr || next->Empty()) break;
    word += p.Syllables[next->Draw(random)];
  }
  return word;
}

TWeightedPool KeyPool(const TKeyRecord& record, const T1251String& chars) {
  TWeightedPool pool;
  for (size_t i = 0; i < chars.size(); ++i) pool.Add(i, KeyWeight(record, chars[i]));
  return pool;
}

// Words of one or two syllables that each hold a new letter, about LessonDrillLength
// characters of them; nothing without new letters.
T1251String DrillText(const TSyllablePools& p, const T1251String& fresh, const TRandom& random) {
  std::vector<size_t> holding;
  for (size_t i = 0; i < p.Syllables.size(); ++i)
    if (p.Syllables[i].find_first_of(fresh) != T1251String::npos) holding.push_back(i);
  T1251String text;
  if (fresh.empty() || holding.empty()) return text;
  const int n = static_cast<int>(holding.size());
  while (text.size() < LessonDrillLength) {
    if (!text.empty()) text += ' ';
    text += p.Syllables[holding[static_cast<size_t>(std::clamp(random(n), 0, n - 1))]];
    if (random(2) == 0)
      text += p.Syllables[holding[static_cast<size_t>(std::clamp(random(n), 0, n - 1))]];
  }
  return text;
}

// The words a lesson draws from: the real words of open letters, each weighted by its weakest
// letter and its weakest letter pair, and the letter chain that makes more where they are too
// few.
struct TWordPools {
  const TLessonWords* Model = nullptr;
  std::array<int, LessonLetterCount> Weight{};  // 0 for a closed letter
  std::vector<const T1251String*> Real;
  TWeightedPool RealPool;
  TWeightedPool StartPool;
};

// The weakness of every pair a word can hold (WordPairSlot); empty when no pair is judged.
std::vector<int> PairWeaknesses(const TPairRecord* pairs) {
  std::vector<int> weakness;
  if (pairs == nullptr) return weakness;
  for (const auto& [code, s] : pairs->Pairs) {
    const int slot = WordPairSlot(code);
    if (slot < 0) continue;
    TRecentTally t;
    t.Add(s);
    const int w = PairWeakness(t);
    if (w == 0) continue;
    if (weakness.empty()) weakness.assign(WordPairSlots, 0);
    weakness[static_cast<size_t>(slot)] = w;
  }
  return weakness;
}

// The weakest pair of a word, the word's start before its first letter among them.
int WordPairWeakness(const std::vector<int>& weakness, const T1251String& word) {
  int w = 0;
  for (size_t k = 0; k < word.size(); ++k)
    if (const int slot = WordPairSlot(PairCode(k == 0 ? ' ' : word[k - 1], word[k])); slot >= 0)
      w = std::max(w, weakness[static_cast<size_t>(slot)]);
  return w;
}

TWordPools MakeWordPools(const TLessonWords& model, const T1251String& letters,
                         const TKeyRecord& record, const TPairRecord* pairs) {
  TWordPools p;
  p.Model = &model;
  for (char c : letters)
    if (const int i = LessonLetterIndex(c); i >= 0)
      p.Weight[static_cast<size_t>(i)] = KeyWeight(record, c);
  const std::vector<int> pairWeakness = PairWeaknesses(pairs);
  for (const T1251String& word : model.Words) {
    int w = 0;
    for (char c : word) {
      const int i = LessonLetterIndex(c);
      const int k = i < 0 ? 0 : p.Weight[static_cast<size_t>(i)];
      if (k == 0) {
        w = 0;
        break;
      }
      w = std::max(w, k);
    }
    if (w == 0) continue;
    if (!pairWeakness.empty()) w += LessonWeakBoost * WordPairWeakness(pairWeakness, word);
    p.RealPool.Add(p.Real.size(), w);
    p.Real.push_back(&word);
  }
  for (size_t i = 0; i < LessonLetterCount; ++i) {
    const char c = static_cast<char>(0xE0 + i);
    if (p.Weight[i] > 0 && model.Starts[i] > 0 && !BreaksSpelling(T1251String(1, c)))
      p.StartPool.Add(i, model.Starts[i] * p.Weight[i] / 100);
  }
  return p;
}

// A word of the letter chain: each letter follows the one before it as in some corpus word,
// drawn by how often it does and by the weakness of its key; the word ends on a letter that
// ends corpus words. Empty when the open letters make no such word.
T1251String ChainWord(const TWordPools& p, const TRandom& random) {
  const TLessonWords& m = *p.Model;
  if (p.StartPool.Empty()) return {};
  const size_t target = static_cast<size_t>(random(6)) + 2;
  for (int attempt = 0; attempt < 8; ++attempt) {
    T1251String word(1, static_cast<char>(0xE0 + p.StartPool.Draw(random)));
    while (word.size() < target + 3) {
      const auto last = static_cast<size_t>(LessonLetterIndex(word.back()));
      if (word.size() >= target && m.Ends[last] > 0 && !BreaksSpelling(word)) return word;
      TWeightedPool next;
      for (size_t i = 0; i < LessonLetterCount; ++i) {
        if (p.Weight[i] == 0 || m.Pairs[last][i] == 0) continue;
        if (!PairKeepsSpelling(word.back(), static_cast<char>(0xE0 + i))) continue;
        next.Add(i, m.Pairs[last][i] * p.Weight[i] / 100);
      }
      if (next.Empty()) break;
      word += static_cast<char>(0xE0 + next.Draw(random));
    }
  }
  return {};
}

// One word of a lesson: a real word, or while the open letters make too few of them, now and
// then a word of the letter chain; the syllables only where the corpora give neither.
T1251String LessonWord(const TWordPools& words, const TSyllablePools& syllables,
                       const TRandom& random) {
  const int real = static_cast<int>(std::min(words.Real.size(), LessonMinWords));
  if (real > 0 && random(static_cast<int>(LessonMinWords)) < real)
    return *words.Real[words.RealPool.Draw(random)];
  T1251String word = ChainWord(words, random);
  if (!word.empty()) return word;
  if (real > 0) return *words.Real[words.RealPool.Draw(random)];
  for (int attempt = 0; attempt < 8; ++attempt) {
    word = PseudoWord(syllables, random);
    if (!BreaksSpelling(word)) return word;
  }
  // The letters that break the rules are left out; а is open at every level.
  T1251String kept;
  for (char c : word)
    if (kept.empty() ? !BreaksSpelling(T1251String(1, c)) : PairKeepsSpelling(kept.back(), c))
      kept += c;
  if (!kept.empty() && kept.back() == Ru("ъ")[0]) kept.pop_back();
  return kept.empty() ? Ru("а") : kept;
}

std::optional<T1251String> LessonText(const TCorpora& corpora, const TKeyRecord& record,
                                      const TPairRecord* pairs, int level, const T1251String& fresh,
                                      const TRandom& random) {
  level = ClampLessonLevel(level);
  T1251String letters;
  for (int i = 0; i < level; ++i) {
    const TLessonGroup& g = LessonGroups()[static_cast<size_t>(i)];
    if (IsLetterGroup(g)) letters += g.Chars;
  }
  const TSyllablePools pools = MakePools(LessonSyllables(corpora.Syllables, letters), record);
  // The pools point into the words, which must outlive them.
  const std::shared_ptr<const TLessonWords> lessonWords = LessonWordsOf(corpora);
  const TWordPools words = MakeWordPools(*lessonWords, letters, record, pairs);
  const bool capitals = IsOpen(level, TLessonKind::lkCapitals);
  const bool digits = IsOpen(level, TLessonKind::lkDigits);
  const bool signs = IsOpen(level, TLessonKind::lkSigns);
  const T1251String& digitChars = CharsOf(TLessonKind::lkDigits);
  const T1251String& signChars = CharsOf(TLessonKind::lkSigns);
  const TWeightedPool digitPool = KeyPool(record, digitChars);
  const TWeightedPool signPool = KeyPool(record, signChars);

  T1251String text = DrillText(pools, fresh, random);
  while (text.size() < TextLengthTarget) {
    if (!text.empty()) {
      text += ' ';
      if (digits && Chance(LessonNumberEvery, random)) {
        const int length = random(3) + 1;
        for (int i = 0; i < length; ++i) text += digitChars[digitPool.Draw(random)];
        text += ' ';
      }
    }
    T1251String word = LessonWord(words, pools, random);
    if (capitals && Chance(LessonCapitalEvery, random)) word.front() = Capital(word.front());
    if (signs && Chance(LessonSignEvery, random)) word += signChars[signPool.Draw(random)];
    text += word;
  }
  return text;
}

}  // namespace

const std::vector<TLessonGroup>& LessonGroups() {
  static const std::vector<TLessonGroup> groups = [] {
    std::vector<TLessonGroup> g;
    for (const char* letters : {"аовл", "ыд", "фж", "пр", "ен", "кг", "мт", "иь", "уш", "сб", "цщ",
                                "чю", "йз", "яэ", "хъ"})
      g.push_back({TLessonKind::lkLetters, Ru(letters)});
    T1251String capitals;
    for (int c = 0xC0; c <= 0xDF; ++c) capitals += static_cast<char>(c);
    g.push_back({TLessonKind::lkCapitals, capitals});
    g.push_back({TLessonKind::lkDigits, "0123456789"});
    g.push_back({TLessonKind::lkSigns, ".,!\"" + Ru("№") + ";%:?*()_+-=/"});
    return g;
  }();
  return groups;
}

int LessonGroupCount() { return static_cast<int>(LessonGroups().size()); }

int ClampLessonLevel(int level) { return std::clamp(level, 1, LessonGroupCount()); }

bool LessonGroupReached(const TKeyRecord& record, int group, size_t minRecent) {
  if (group < 1 || group > LessonGroupCount()) return false;
  const TLessonGroup& g = LessonGroups()[static_cast<size_t>(group - 1)];
  if (!IsLetterGroup(g)) return Reached(TallyOf(record, g.Chars), minRecent);
  return std::all_of(g.Chars.begin(), g.Chars.end(), [&](char c) {
    return Reached(TallyOf(record, T1251String(1, c)), minRecent);
  });
}

// Never lowers the level. Every open group must be reached, not just the newest: from level 3,
// with groups 1 to 4 reached and 5 not, it passes 4 and returns 5. A letter that has slipped back
// holds up the next group.
int LessonLevelAfter(const TKeyRecord& record, int level) {
  level = ClampLessonLevel(level);
  // Practice in the other modes counts too, so more than one group may open at once.
  while (level < LessonGroupCount()) {
    for (int g = 1; g <= level; ++g)
      if (!LessonGroupReached(record, g)) return level;
    ++level;
  }
  return level;
}

T1251String LessonUnlockedChars(int level) {
  T1251String chars;
  for (int i = 0; i < ClampLessonLevel(level); ++i)
    chars += LessonGroups()[static_cast<size_t>(i)].Chars;
  return chars;
}

T1251String LessonUnlockedText(int level) {
  level = ClampLessonLevel(level);
  const std::vector<TLessonGroup>& groups = LessonGroups();
  const bool allLetters =
      level < LessonGroupCount() ? !IsLetterGroup(groups[static_cast<size_t>(level)]) : true;
  T1251String text;
  T1251String letters;
  for (int i = 0; i < level; ++i) {
    const TLessonGroup& g = groups[static_cast<size_t>(i)];
    if (IsLetterGroup(g)) {
      letters += g.Chars;
      continue;
    }
    text += ", " + KindName(g.Kind);
  }
  return (allLetters ? KindName(TLessonKind::lkLetters) : Spaced(letters)) + text;
}

T1251String LessonNextText(int level) {
  level = ClampLessonLevel(level);
  if (level >= LessonGroupCount()) return {};
  const TLessonGroup& g = LessonGroups()[static_cast<size_t>(level)];
  return IsLetterGroup(g) ? Spaced(g.Chars) : KindName(g.Kind);
}

T1251String LessonProgressText(int level) {
  T1251String text = Ru("Уроки: ") + LessonUnlockedText(level);
  const T1251String next = LessonNextText(level);
  if (!next.empty()) text += Ru(", дальше: ") + next;
  return text;
}

TLessonProgress LessonProgressCounts(const TKeyRecord& record, int level) {
  TLessonProgress p;
  level = ClampLessonLevel(level);
  for (int i = 0; i < level; ++i) {
    const TLessonGroup& g = LessonGroups()[static_cast<size_t>(i)];
    if (IsLetterGroup(g)) {
      for (char c : g.Chars) {
        ++p.Total;
        if (Reached(TallyOf(record, T1251String(1, c)))) ++p.Ready;
      }
    } else {
      ++p.Total;
      if (Reached(TallyOf(record, g.Chars))) ++p.Ready;
    }
  }
  return p;
}

T1251String LessonModeLine(const TKeyRecord& record, int level,
                           const std::function<bool(const T1251String&)>& fits) {
  level = ClampLessonLevel(level);
  const TLessonProgress p = LessonProgressCounts(record, level);
  const T1251String progress =
      Ru(" (готово ") + Digits1251(p.Ready) + Ru(" из ") + Digits1251(p.Total) + ")";
  const T1251String next = LessonNextText(level);
  const T1251String tail = next.empty() ? T1251String() : Ru(", дальше: ") + next;
  const T1251String full = LessonProgressText(level);
  for (const T1251String* end : {&progress, static_cast<const T1251String*>(nullptr)}) {
    const T1251String after = end ? *end : T1251String();
    if (fits(full + after)) return full + after;
    // Only a list of letters grows long: once every letter is open the groups go by name.
    const bool letterList =
        level < LessonGroupCount() && IsLetterGroup(LessonGroups()[static_cast<size_t>(level)]);
    if (!letterList) continue;
    const T1251String open = LessonUnlockedChars(level);
    for (size_t k = open.size(); k-- > 1;) {
      T1251String text = Ru("Уроки: ... ") + Spaced(open.substr(open.size() - k)) + tail + after;
      if (fits(text)) return text;
    }
  }
  return Ru("Уроки");
}

T1251String LessonTargetsLine() {
  return Ru("Цель для буквы: не меньше ") + Digits1251(LessonMinRecent) + Ru(" раз, ") +
         Digits1251(LessonCleanPercent) + Ru(" % без ошибок, ") + Digits1251(LessonTargetCpm) +
         Ru(" зн/мин");
}

T1251String LessonKeyMissing(const TKeyRecord& record, char c, size_t minRecent) {
  const TRecentTally t = TallyOf(record, T1251String(1, c));
  if (Reached(t, minRecent)) return {};
  std::vector<T1251String> parts;
  if (t.Count < static_cast<int64_t>(minRecent))
    parts.push_back(Digits1251(t.Count) + Ru(" раз из ") +
                    Digits1251(static_cast<int64_t>(minRecent)));
  if (t.Count > 0 && t.Clean() * 100 < t.Count * LessonCleanPercent)
    parts.push_back(Digits1251(t.Clean() * 100 / t.Count) + Ru(" % без ошибок, нужно ") +
                    Digits1251(LessonCleanPercent) + " %");
  if (t.Timed > 0 && t.Ms > t.Timed * LessonTargetMs)
    parts.push_back(Digits1251(t.SpeedCpm()) + Ru(" зн/мин, нужно ") + Digits1251(LessonTargetCpm));
  if (parts.empty()) parts.push_back(Ru("скорость не измерена"));
  T1251String text = T1251String(1, c) + ":";
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : "; ") + parts[i];
  return text;
}

T1251String NewKeysLine(int levelBefore, int levelAfter) {
  levelBefore = ClampLessonLevel(levelBefore);
  levelAfter = ClampLessonLevel(levelAfter);
  T1251String opened;
  for (int level = levelBefore; level < levelAfter; ++level) {
    if (!opened.empty()) opened += ", ";
    opened += LessonNextText(level);
  }
  return opened.empty() ? T1251String() : Ru("Новые клавиши: ") + opened;
}

T1251String LessonNewChars(const TKeyRecord& record, int level) {
  level = ClampLessonLevel(level);
  if (level < 2) return {};
  const TLessonGroup& g = LessonGroups()[static_cast<size_t>(level - 1)];
  if (!IsLetterGroup(g)) return {};
  const bool untyped = std::any_of(g.Chars.begin(), g.Chars.end(),
                                   [&record](char c) { return record[c].Recent.empty(); });
  return untyped ? g.Chars : T1251String();
}

std::optional<T1251String> GenerateLessonText(const TCorpora& corpora, const TKeyRecord& record,
                                              int level, const TRandom& random,
                                              const TPairRecord* pairs) {
  return LessonText(corpora, record, pairs, level, LessonNewChars(record, level), random);
}

std::optional<T1251String> GenerateLessonTextWithoutDrill(const TCorpora& corpora,
                                                          const TKeyRecord& record, int level,
                                                          const TRandom& random,
                                                          const TPairRecord* pairs) {
  return LessonText(corpora, record, pairs, level, {}, random);
}
