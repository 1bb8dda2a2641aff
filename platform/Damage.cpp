#include "platform/Damage.h"

#include <cstdint>
#include <limits>

namespace {

bool Overlap(const TRect& a, const TRect& b) { return !IntersectRect(a, b).IsEmpty(); }

int64_t Area(const TRect& r) { return r.IsEmpty() ? 0 : int64_t{r.Width()} * r.Height(); }

}  // namespace

// A new piece swallows every piece it overlaps (their union taking its place), so that no
// pixel is drawn or sent twice; the union may overlap others in turn, hence the loop.
void TDamage::Add(const TRect& r) {
  if (r.IsEmpty()) return;
  TRect piece = r;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < Pieces_.size(); ++i) {
      if (!Overlap(Pieces_[i], piece)) continue;
      piece = UnionRect(piece, Pieces_[i]);
      Pieces_.erase(Pieces_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  Pieces_.push_back(piece);
  if (Pieces_.size() <= MaxPieces) return;
  size_t a = 0, b = 1;
  int64_t least = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < Pieces_.size(); ++i)
    for (size_t j = i + 1; j < Pieces_.size(); ++j) {
      const int64_t added =
          Area(UnionRect(Pieces_[i], Pieces_[j])) - Area(Pieces_[i]) - Area(Pieces_[j]);
      if (added < least) least = added, a = i, b = j;
    }
  const TRect joined = UnionRect(Pieces_[a], Pieces_[b]);
  Pieces_.erase(Pieces_.begin() + static_cast<std::ptrdiff_t>(b));
  Pieces_.erase(Pieces_.begin() + static_cast<std::ptrdiff_t>(a));
  Add(joined);
}

TRect TDamage::Bounds() const {
  TRect bounds;
  for (const TRect& p : Pieces_) bounds = UnionRect(bounds, p);
  return bounds;
}

std::vector<TRect> TDamage::Within(const TRect& r) const {
  std::vector<TRect> cut;
  for (const TRect& p : Pieces_) {
    const TRect c = IntersectRect(p, r);
    if (!c.IsEmpty()) cut.push_back(c);
  }
  return cut;
}
