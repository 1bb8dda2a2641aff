#pragma once
// Whether every sentence of a message ends as a sentence should: each line ends with one
// full stop, a question or exclamation mark, or a colon that leads into the next line.
#include <sstream>
#include <string>

inline bool EverySentenceEnds(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool more = false;
  while (std::getline(lines, line)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    more = !lines.eof();
    if (line.empty()) return false;
    const char last = line.back();
    if (last == ':' && more) continue;
    if (last != '.' && last != '!' && last != '?') return false;
    if (line.size() >= 2 && last == '.' && line[line.size() - 2] == '.') return false;
  }
  return true;
}
