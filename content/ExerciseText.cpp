/*
 * Makes the text for the syllable, word and sentence modes. The mode's corpus is checked first,
 * then a raw text is drawn and filtered to the glyph alphabet, and an empty result is drawn again.
 * All chance comes from the caller's random source, so the same sequence of numbers gives the same
 * text.
 */
#include "content/ExerciseText.h"

#include "content/CorpusFile.h"
#include "content/GlyphAlphabet.h"
#include "content/SyllableClasses.h"

namespace {

const T1251String& DrawLine(const std::vector<T1251String>& lines, const TRandom& random) {
  return lines[DrawLineIndex(lines.size(), random)];
}

// A character that is neither vowel nor consonant fits nothing on either side.
bool Fits(char last, const T1251String& syllable) {
  return (IsConsonant(last) && IsVowel(syllable.front())) ||
         (IsVowel(last) && IsConsonant(syllable.front()));
}

T1251String PseudoWord(const std::vector<T1251String>& syllables, const TRandom& random) {
  T1251String word;
  // random(6) gives 0..5, so the target is 2..7 letters.
  size_t target = static_cast<size_t>(random(6)) + 2;
  while (word.size() < target) {
    word += DrawLine(syllables, random);
    const T1251String* next = &DrawLine(syllables, random);
    while (!Fits(word.back(), *next)) next = &DrawLine(syllables, random);
    // The fitting syllable is kept only while the word stays short of the target. With target 5,
    // "ба" and "ра" make 4 letters and are joined; with target 4 "ра" is dropped and the next
    // round adds a fresh draw.
    if (word.size() + next->size() < target) word += *next;
  }
  return word;
}

T1251String SyllablesText(const std::vector<T1251String>& syllables, const TRandom& random) {
  T1251String text;
  // The length is tested before a word is added, never after, so the text is not cut and may run
  // past the target by the last word.
  while (text.size() < TextLengthTarget) {
    T1251String word = PseudoWord(syllables, random);
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

T1251String WordsText(const std::vector<T1251String>& words, const TRandom& random) {
  T1251String text = DrawLine(words, random);
  // The space lengthens the text even when the drawn line is empty, so the loop ends on any corpus
  // with a line.
  while (text.size() < TextLengthTarget) {
    text += ' ';
    text += DrawLine(words, random);
  }
  return text;
}

}  // namespace

std::optional<T1251String> GenerateExerciseText(TExerciseMode mode, const TCorpora& corpora,
                                                const TRandom& random) {
  // The syllable search only ends on data that passed validation.
  switch (mode) {
    case emSyllables:
      if (ValidateCorpus(ckSyllables, corpora.Syllables)) return std::nullopt;
      break;
    case emWords:
      if (corpora.Words.empty()) return std::nullopt;
      break;
    case emSentences:
      if (corpora.Texts.empty()) return std::nullopt;
      break;
    case emLessons:
    case emOwnText:
    case emWeakSpots:
      // A lesson depends on the user's key record (content/Lessons), one's own text on its
      // file and place (content/OwnText), the weak spots on the records (content/WeakSpots).
      return std::nullopt;
  }
  for (int attempt = 0; attempt < GenerateAttempts; ++attempt) {
    T1251String raw;
    switch (mode) {
      case emSyllables: raw = SyllablesText(corpora.Syllables, random); break;
      case emWords: raw = WordsText(corpora.Words, random); break;
      case emSentences: raw = DrawLine(corpora.Texts, random); break;
      case emLessons:
      case emOwnText:
      case emWeakSpots: break;
    }
    T1251String text = FilterToGlyphAlphabet(raw);
    // A sentence line such as "Hello" holds no glyph character, filters to nothing and costs one
    // attempt.
    if (!text.empty()) return text;
  }
  return std::nullopt;
}
