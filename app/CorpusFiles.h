#pragma once
// The three corpora under data/txt/ beside the program.
#include <optional>
#include <string>

#include "content/Corpora.h"

// Reads and checks every corpus; the text of the first failure (UTF-8), which leaves the
// corpora partly read.
std::optional<std::string> LoadCorpora(TCorpora& corpora, const std::string& exeDir);
