#pragma once
// A text of the learner's own, typed in order: the file read as UTF-8 or Windows-1251,
// reduced to what the program's keyboard types, and cut into exercises at word ends.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Text.h"

// A few megabytes: a long novel. A longer file is refused with a message.
constexpr size_t MaxOwnTextBytes = 8u << 20;
// An exercise of one's own text is about as long as one of syllables or words.
constexpr size_t OwnTextPartLength = 250;

struct TOwnTextReduction {
  bool Ok = false;
  T1251String Text;     // glyph characters only, single spaces, no space at the ends
  int64_t Dropped = 0;  // characters left out because no key types them
  bool Utf8 = false;    // read as UTF-8 (otherwise as Windows-1251)
  std::string Error;    // when not Ok: why the file cannot be used
};

// UTF-8 when the bytes are valid UTF-8 (a byte order mark is skipped), else Windows-1251.
// ё becomes е, typographic quotes, dashes and ellipses their keyboard forms, every run of
// white space one space; whatever else no key types is dropped and counted. Files that are
// too long, hold zero bytes (binary, UTF-16) or leave nothing to type are refused.
TOwnTextReduction ReduceOwnText(std::string_view bytes);

// A check of the reduced text, to notice that the file has changed since the position was
// kept.
uint64_t OwnTextCheck(T1251View text);

struct TOwnTextPart {
  T1251String Text;
  int64_t Next = 0;  // where the exercise after this one begins; 0 after the end (wrapped)
};

// The exercise that begins at position (a byte of the reduced text; one past a word end or
// out of range starts again at the start): about OwnTextPartLength characters, ending at a
// word end. A word longer than that is taken whole.
TOwnTextPart OwnTextPartAt(T1251View text, int64_t position);

// How far through the text a position is, in whole percent 0..100.
int OwnTextPercent(T1251View text, int64_t position);

// The reduced text of the chosen file as last read, kept while the program runs so that an
// exercise does not read the file again.
struct TOwnTextCache {
  std::string Path;     // the file it was read from; empty: nothing read yet
  T1251String Text;     // empty when the file could not be used
  uint64_t Check = 0;   // OwnTextCheck(Text)
  int64_t Dropped = 0;  // characters the reduction left out
  std::string Error;    // why the file could not be used
};

// Reads and reduces the file into the cache; false with the cache's Error set when it cannot
// be used (missing, unreadable, refused by ReduceOwnText).
bool ReadOwnText(const std::string& path, TOwnTextCache& cache);
