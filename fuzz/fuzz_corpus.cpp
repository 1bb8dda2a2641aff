// Any bytes as a corpus file: what the reader accepts, the generators can use. They finish
// and give a text of glyph characters only. Lessons take any lines, accepted or not.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "content/CorpusFile.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "content/Lessons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > MaxCorpusBytes) return 0;
  const TCorpusKind kind = static_cast<TCorpusKind>(data[0] % 3);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<T1251String> lines = ParseCorpusLines(bytes);
  size_t kept = 0;
  for (const T1251String& line : lines) {
    if (line.find_first_of("\r\n") != T1251String::npos) __builtin_trap();
    kept += line.size();
  }
  if (kept > bytes.size()) __builtin_trap();

  std::mt19937 rng(static_cast<uint32_t>(size));
  TRandom random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const TKeyRecord record;
  const int level = data[0] / 3 % (LessonGroupCount() + 2) - 1;  // a few out of range as well
  // The same lines as every corpus at once: lessons read the words and texts too.
  TCorpora lessonCorpora;
  lessonCorpora.Texts = lessonCorpora.Words = lessonCorpora.Syllables = lines;
  const std::optional<T1251String> lesson =
      GenerateLessonText(lessonCorpora, record, level, random);
  if (!lesson || lesson->empty()) __builtin_trap();
  const T1251String open = LessonUnlockedChars(level) + " ";
  for (char c : *lesson)
    if (!InGlyphAlphabet(c) || open.find(c) == T1251String::npos) __builtin_trap();
  if (ValidateCorpus(kind, lines)) return 0;

  TCorpora corpora;
  TExerciseMode mode = emSentences;
  switch (kind) {
    case ckTexts: corpora.Texts = std::move(lines); break;
    case ckWords: corpora.Words = std::move(lines), mode = emWords; break;
    case ckSyllables: corpora.Syllables = std::move(lines), mode = emSyllables; break;
  }
  for (int i = 0; i < 3; ++i) {
    std::optional<T1251String> text = GenerateExerciseText(mode, corpora, random);
    if (!text) continue;
    if (text->empty()) __builtin_trap();
    for (char c : *text)
      if (!InGlyphAlphabet(c)) __builtin_trap();
  }
  return 0;
}
