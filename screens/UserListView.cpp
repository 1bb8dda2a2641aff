/*
 * Computes a window of rows in plain integers, clamping unusable counts and heights first.
 */
#include "screens/UserListView.h"

#include <algorithm>

TUserListView UserListView(int rows, int selected, int rowHeight, int clientHeight) {
  TUserListView v;
  rows = std::max(rows, 0);
  const int h = std::max(rowHeight, 1);
  if (static_cast<long long>(rows) * h <= clientHeight) {
    v.RowCount = rows;
    v.RowsTop = (clientHeight - rows * h) / 2;
    return v;
  }
  v.RowCount = std::max(clientHeight / h - 2, 1);
  const int last = rows - v.RowCount;
  // With 20 rows, 7 shown and row 10 selected, FirstRow is 10 - 3 = 7; row 19 gives 16, clamped to
  // 13.
  v.FirstRow = std::clamp(std::clamp(selected, 0, rows - 1) - (v.RowCount - 1) / 2, 0, last);
  v.RowsTop = (clientHeight - v.RowCount * h) / 2;
  v.MoreAbove = v.FirstRow > 0;
  v.MoreBelow = v.FirstRow < last;
  return v;
}
