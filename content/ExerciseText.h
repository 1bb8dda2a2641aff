#pragma once
#include <optional>
#include <string>

#include "base/Text.h"

#include "base/Types.h"
#include "content/Corpora.h"
#include "content/CorpusDraw.h"
#include "exercise/Exercise.h"

// Length the syllable and word texts grow to before they stop.
constexpr size_t TextLengthTarget = 250;
// Texts that filter down to nothing are drawn again, this many times in all.
constexpr int GenerateAttempts = 100;

// A new exercise text for the mode, holding only GlyphAlphabet characters. nullopt when the
// corpus for the mode cannot give a non-empty text, and always for lessons (GenerateLessonText)
// and the weak spots (GenerateWeakSpotsText).
std::optional<T1251String> GenerateExerciseText(TExerciseMode mode, const TCorpora& corpora,
                                                const TRandom& random);
