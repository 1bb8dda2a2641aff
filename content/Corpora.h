#pragma once
#include <string>
#include <vector>

// The three corpora, one entry per line, Windows-1251 byte for byte.
struct TCorpora {
  std::vector<std::string> Texts;
  std::vector<std::string> Words;
  std::vector<std::string> Syllables;
};
