#pragma once
// Corpus files: one entry per line, Windows-1251 byte for byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

// Far more than any corpus holds; a larger file is not read.
constexpr size_t MaxCorpusBytes = 16u << 20;

// Lines end at CR, LF or CR LF; a break at the very end opens no further line.
// Nothing is trimmed or filtered.
std::vector<T1251String> ParseCorpusLines(std::string_view bytes);

enum TCorpusKind { ckTexts, ckWords, ckSyllables };

struct TCorpusError {
  int Line = 0;  // 1-based; 0 when the problem concerns the whole file
  T1251String Problem;
};

// The generators draw from these lists without further checks, so data they cannot use
// (nothing to draw, a syllable that can neither follow nor be followed) is refused here.
std::optional<TCorpusError> ValidateCorpus(TCorpusKind kind, const std::vector<T1251String>& lines);

// The message shown for a refused file, in UTF-8 like the file name it names.
std::string CorpusErrorText(const std::string& fileName, const TCorpusError& error);
// The message shown for a file that could not be read, with the system's reason; all
// three texts are UTF-8.
std::string CorpusReadErrorText(const std::string& fileName, const std::string& reason);
