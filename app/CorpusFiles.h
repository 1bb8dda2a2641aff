#pragma once
// The three corpora: syllables.txt, words.txt and texts.txt.
#include <optional>
#include <string>
#include <vector>

#include "content/Corpora.h"

// Reads and checks every corpus, each from the first of the folders that has it; the text of
// the first failure (UTF-8), which leaves the corpora partly read.
std::optional<std::string> LoadCorpora(TCorpora& corpora, const std::vector<std::string>& folders);
