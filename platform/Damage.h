#pragma once
// The parts of the window that wait for the next paint: a few rectangles rather than the one
// that holds them all, so that a paint redraws, and the window server takes in, only what
// changed. Keys at the foot of the screen and a line at its top stay two small pieces instead
// of everything between them.
#include <vector>

#include "base/Types.h"

class TDamage {
 public:
  // More pieces than this are merged, the pair whose union adds the least area first: beyond
  // a few dozen the cost of each piece outweighs the pixels it saves.
  static constexpr size_t MaxPieces = 32;

  void Add(const TRect& r);
  void Clear() { Pieces_.clear(); }
  bool Empty() const { return Pieces_.empty(); }
  // The pieces, none overlapping another.
  const std::vector<TRect>& Pieces() const { return Pieces_; }
  // The rectangle that holds every piece; empty without them.
  TRect Bounds() const;
  // The pieces cut to the rectangle, those left empty dropped.
  std::vector<TRect> Within(const TRect& r) const;

 private:
  std::vector<TRect> Pieces_;
};
