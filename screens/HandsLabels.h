#pragma once
// Where the names of the fingers go in the row above the keyboard on the hands' screen.
#include <vector>

// The left edges of names laid in one row, in the order given: each as near centred over its
// key as the names beside it allow, never closer to its neighbours than `gap`, and kept within
// [minLeft, maxRight] when the row fits there. Names that would overlap share the shift
// between them, so that a crowded group spreads to both sides of its keys.
std::vector<int> PlaceLabels(const std::vector<int>& centres, const std::vector<int>& widths,
                             int gap, int minLeft, int maxRight);
