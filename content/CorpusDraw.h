#pragma once
#include <cstddef>
#include <functional>

// Uniform integer 0..n-1.
using TRandom = std::function<int(int)>;

// The last line of a corpus is never drawn, except in a one-line corpus.
inline size_t DrawableLineCount(size_t lineCount) {
  return lineCount <= 1 ? lineCount : lineCount - 1;
}

// Index of a random drawable line; the corpus must not be empty.
inline size_t DrawLineIndex(size_t lineCount, const TRandom& random) {
  size_t drawable = DrawableLineCount(lineCount);
  return drawable <= 1 ? 0 : static_cast<size_t>(random(static_cast<int>(drawable)));
}
