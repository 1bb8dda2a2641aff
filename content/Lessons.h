#pragma once
// Lessons bring the keys in a few at a time: the home row first, then the letters nearest to
// it, then capitals, digits and signs. A lesson text is words of the open letters, real ones
// where the corpora hold enough, leaning toward the keys this user types worst; the next group opens when every open key
// reaches the targets below over its recent occurrences.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "content/Corpora.h"
#include "content/CorpusDraw.h"
#include "content/ExerciseText.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"

// The targets every open key must reach before the next group opens.
// At least this percentage of the recent occurrences typed without a divergence.
constexpr int LessonCleanPercent = 95;
// Speed: the recent occurrences take at most this mean time (100 characters per minute).
constexpr int LessonTargetCpm = 100;
constexpr int LessonTargetMs = 60000 / LessonTargetCpm;
// A key with fewer recent occurrences than this has not reached the target yet.
constexpr size_t LessonMinRecent = 30;

// How a lesson text is shaped.
// A key far from the targets, or without enough occurrences, is drawn up to this many times
// more often than a key well past them.
constexpr int LessonWeakBoost = 3;
// A word holding a letter pair far from the targets is drawn up to LessonWeakBoost times more
// often again; a pair is judged once it has this many recent occurrences.
constexpr size_t LessonPairMinRecent = 10;
// Once open: about one word in this many is capitalised, one gap between words in this many
// holds a number, one word in this many is followed by a sign.
constexpr int LessonCapitalEvery = 4;
constexpr int LessonNumberEvery = 6;
constexpr int LessonSignEvery = 4;
// With fewer corpus syllables than this of the open letters, the open letters make more.
constexpr size_t LessonMinSyllables = 12;
// With fewer real words than this of the open letters, a lesson fills the share they miss
// with words of the letter chain; a smaller set would repeat the same words line after line.
constexpr size_t LessonMinWords = 24;

enum class TLessonKind { lkLetters, lkCapitals, lkDigits, lkSigns };

// A group of keys that opens at once. A group of letters is judged key by key;
// capitals, digits and signs are each judged as one unit over all their occurrences together,
// since a learner meets each of them too rarely to judge it alone.
struct TLessonGroup {
  TLessonKind Kind = TLessonKind::lkLetters;
  T1251String Chars;
};

// In the order they open. The letters follow their nearness to the home row; ё has no glyph
// and takes no part.
const std::vector<TLessonGroup>& LessonGroups();
int LessonGroupCount();
// A level (the number of open groups) brought into 1..LessonGroupCount(); a level read from a
// damaged file may be anything.
int ClampLessonLevel(int level);

// Whether the group's keys (1-based group) reach the targets in the record, each with at least
// minRecent recent occurrences.
bool LessonGroupReached(const TKeyRecord& record, int group, size_t minRecent = LessonMinRecent);
// The level once the record is taken into account: while every key of the open groups reaches
// the targets, the next group opens. Never lower than the (clamped) level given.
int LessonLevelAfter(const TKeyRecord& record, int level);

// The characters of the open groups.
T1251String LessonUnlockedChars(int level);
// The same for people: letters one by one ("а о в л ы д"), all the letters as "все буквы",
// the other groups by name ("заглавные", "цифры", "знаки"), joined by ", ".
T1251String LessonUnlockedText(int level);
T1251String LessonNextText(int level);
// The ready screen's mode line: "Уроки: а о в л ы д, дальше: ф ж"; without the ", дальше: "
// part once every group is open.
T1251String LessonProgressText(int level);

// How far the learner is: of the open groups' units (each open letter; the capitals, the
// digits and the signs one unit each, as they are judged), how many reach the targets.
struct TLessonProgress {
  int Ready = 0;
  int Total = 0;
};
TLessonProgress LessonProgressCounts(const TKeyRecord& record, int level);

// The ready screen's mode line with the progress, "Уроки: а о в л ы д, дальше: ф ж (готово 4
// из 6)", as long as `fits` accepts it: else the newest open letters after "...", then the
// line without the progress, and at last "Уроки" alone.
T1251String LessonModeLine(const TKeyRecord& record, int level,
                           const std::function<bool(const T1251String&)>& fits);

// The targets in one line: "Цель для буквы: не меньше 30 раз, 95 % без ошибок, 100 зн/мин".
T1251String LessonTargetsLine();
// What an open letter still misses: empty when it reaches the targets, else "д: 91 % без
// ошибок, нужно 95 %", "д: 80 зн/мин, нужно 100" or "д: 12 раз из 30", each part it misses.
T1251String LessonKeyMissing(const TKeyRecord& record, char c, size_t minRecent = LessonMinRecent);

// The groups that opened between two levels, as people read them: "Новые клавиши: ф ж";
// empty when none opened.
T1251String NewKeysLine(int levelBefore, int levelAfter);

// The letters of the newest open group while some of them has never been typed: the group has
// just opened, and the next lesson begins with a drill of them. Empty otherwise (and always
// at the first level, where every letter is new and the whole lesson is the drill).
T1251String LessonNewChars(const TKeyRecord& record, int level);
// How much of a lesson text the drill of new letters takes: about the first fifth.
constexpr size_t LessonDrillLength = TextLengthTarget / 5;

// A lesson text of about TextLengthTarget characters, only GlyphAlphabet characters, only the
// open groups' characters and spaces. Its words are the corpus words (words.txt and the words
// of texts.txt, LessonWordsOf) made only of open letters, each drawn the more often the weaker
// its weakest letter is in the record and, given a pair record, the weaker its weakest pair.
// While fewer than LessonMinWords such words exist, some
// words are made instead by a chain of letters: each letter follows the one before it as in
// some corpus word, with the weaker keys drawn more often, and the spelling rules kept
// (BreaksSpelling). Where the corpora give no word of the open letters at all, pseudo-words join
// the syllables (lines, the last never drawn as in the syllable mode) made only of open letters;
// the open letters make syllables of their own when the corpus holds too few. After a group of
// letters has opened (LessonNewChars), the text begins with about LessonDrillLength characters
// of syllable words each holding a new letter. Always gives a text, whatever the corpora hold.
std::optional<T1251String> GenerateLessonText(const TCorpora& corpora, const TKeyRecord& record,
                                              int level, const TRandom& random,
                                              const TPairRecord* pairs = nullptr);
// The same without the drill of new letters, whatever the record says.
std::optional<T1251String> GenerateLessonTextWithoutDrill(const TCorpora& corpora,
                                                          const TKeyRecord& record, int level,
                                                          const TRandom& random,
                                                          const TPairRecord* pairs = nullptr);
