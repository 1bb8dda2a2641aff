#pragma once
// Which rows of the user list the screen shows, and where.

struct TUserListView {
  int FirstRow = 0;  // the row drawn at RowsTop; row 0 is "Создать пользователя..."
  int RowCount = 0;        // how many rows are drawn
  int RowsTop = 0;         // y of the first row drawn
  bool MoreAbove = false;  // rows before FirstRow are hidden: a mark stands above
  bool MoreBelow = false;  // rows after the last one drawn are hidden: a mark stands below
};

// All `rows` rows, centred, when they fit into clientHeight. Otherwise as many as fit with a
// row's height kept free above and below them for the marks, scrolled so that the selected
// row stands in the middle as far as the ends of the list allow.
TUserListView UserListView(int rows, int selected, int rowHeight, int clientHeight);
