/*
 * Builds exercise texts by drawing random lines from a corpus, joining them where the mode needs
 * it, and dropping characters without a glyph. The corpus is checked before anything is drawn,
 * since drawing needs a non-empty list and the syllable search needs a possible follower. A text
 * that filters down to nothing is drawn afresh, up to a fixed number of attempts.
 */
#include "content/ExerciseText.h"

#include "content/CorpusFile.h"
#include "content/GlyphAlphabet.h"
#include "content/SyllableClasses.h"

namespace {

const std::string& DrawLine(const std::vector<std::string>& lines, const TRandom& random) {
  return lines[DrawLineIndex(lines.size(), random)];
}

bool Fits(char last, const std::string& syllable) {
  return (IsConsonant(last) && IsVowel(syllable.front())) ||
         (IsVowel(last) && IsConsonant(syllable.front()));
}

// Aims at 2 to 7 letters. The second syllable of a round is appended only while the word stays
// below the target: with target 5, "ко" takes "ас" (4 letters), but with target 4 it does not and
// the loop draws again.
std::string PseudoWord(const std::vector<std::string>& syllables, const TRandom& random) {
  std::string word;
  size_t target = static_cast<size_t>(random(6)) + 2;
  while (word.size() < target) {
    word += DrawLine(syllables, random);
    // Redraws until the syllable fits. This ends because validation ensures that each drawable
    // ending has a drawable start of the opposite class.
    const std::string* next = &DrawLine(syllables, random);
    while (!Fits(word.back(), *next)) next = &DrawLine(syllables, random);
    if (word.size() + next->size() < target) word += *next;
  }
  return word;
}

std::string SyllablesText(const std::vector<std::string>& syllables, const TRandom& random) {
  std::string text;
  while (text.size() < TextLengthTarget) {
    std::string word = PseudoWord(syllables, random);
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::string WordsText(const std::vector<std::string>& words, const TRandom& random) {
  std::string text = DrawLine(words, random);
  // Each pass adds at least the space, so the loop ends even when blank lines are drawn.
  while (text.size() < TextLengthTarget) {
    text += ' ';
    text += DrawLine(words, random);
  }
  return text;
}

}  // namespace

std::optional<std::string> GenerateExerciseText(TExerciseMode mode, const TCorpora& corpora,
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
      // A lesson depends on the user's key record (content/Lessons), one's own text on its
      // file and place (content/OwnText).
      return std::nullopt;
  }
  for (int attempt = 0; attempt < GenerateAttempts; ++attempt) {
    std::string raw;
    switch (mode) {
      case emSyllables: raw = SyllablesText(corpora.Syllables, random); break;
      case emWords: raw = WordsText(corpora.Words, random); break;
      case emSentences: raw = DrawLine(corpora.Texts, random); break;
      case emLessons:
      case emOwnText: break;
    }
    // Filtering comes after the length check in the builders, so the result can be shorter than
    // TextLengthTarget.
    std::string text = FilterToGlyphAlphabet(raw);
    if (!text.empty()) return text;
  }
  return std::nullopt;
}
