#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"

// The corpora's file names, in each of the run's corpus folders.
constexpr const char* TextsFile = "texts.txt";
constexpr const char* WordsFile = "words.txt";
constexpr const char* SyllablesFile = "syllables.txt";

// The file a mode's texts are made from; lessons are made from the syllables.
inline const char* CorpusFileOf(TExerciseMode mode) {
  switch (mode) {
    case emWords:
    case emWeakSpots: return WordsFile;
    case emSentences: return TextsFile;
    default: return SyllablesFile;
  }
}

// The three corpora, one entry per line, byte for byte as the files hold them.
struct TLessonWords;
struct TWeakSpotWords;
struct TCorpora {
  std::vector<T1251String> Texts;
  std::vector<T1251String> Words;
  std::vector<T1251String> Syllables;

  // The lesson words built from Words and Texts (content/LessonWords: PrepareLessonWords),
  // once the lines are loaded.
  std::shared_ptr<const TLessonWords> LessonWords;
  // The same words by the letter pairs and letters they hold (content/WeakSpots:
  // PrepareWeakSpotWords), built after the lesson words.
  std::shared_ptr<const TWeakSpotWords> WeakSpotWords;
};
