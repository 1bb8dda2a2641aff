#pragma once
// A learner who can type already starts the lessons at their own level. Entering the lessons
// from another mode, and declining the placement exercise, place the learner by the record
// per key; the placement exercise, offered the first time, places them by its own keys.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "base/Text.h"
#include "content/Corpora.h"
#include "content/CorpusDraw.h"
#include "exercise/KeyRecord.h"

// One text cannot hold the thirty recent occurrences of every letter that the lessons ask for;
// placement judges a letter on this many, with the same speed and share without errors.
constexpr size_t PlacementMinRecent = 5;
// The placement text never grows past this many characters.
constexpr size_t PlacementMaxLength = 700;

// The level a record shows: the groups open one after another while each, and every group
// before it, reaches the targets over at least PlacementMinRecent recent occurrences; a group
// that does not stops the placement there, whatever the groups after it show. Never lower than
// the (clamped) level given.
int PlacementLevel(const TKeyRecord& record, int level);

// The placement exercise's text: real words of the corpora, each letter of the letter groups
// at least PlacementMinRecent times, at most PlacementMaxLength characters, only lower-case
// letters and spaces. A letter no corpus word holds comes in a made syllable.
std::optional<T1251String> GeneratePlacementText(const TCorpora& corpora, const TRandom& random);

// The level after a placement exercise judged by its own keys alone.
int LevelAfterPlacement(const TExerciseKeys& keys, int level);

// The result's line after a placement exercise, as long as `fits` accepts it: "Начинаем с урока
// 6: а о в л ы д ф ж п р е н набраны на 95 % без ошибок и быстрее 100 зн/мин; не хватает к: 80
// зн/мин, нужно 100", then the letter alone, then the letters alone, at last "Начинаем с урока 6".
T1251String PlacementResultLine(const TExerciseKeys& keys, int level,
                                const std::function<bool(const T1251String&)>& fits);

// The question before the first lesson (UTF-8, for a message box); declining starts at `level`.
std::string PlacementOfferText(int level);
