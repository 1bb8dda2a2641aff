/*
 * Turns each ASCII letter into a bracket pair, the given case first, and copies every other byte
 * unchanged, keeping wildcards working.
 */
#include "platform/AnyCasePattern.h"

std::string AnyCasePattern(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (!lower && !upper) {
      out += c;
      continue;
    }
    const char other = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
    out += '[';
    out += c;
    out += other;
    out += ']';
  }
  return out;
}
