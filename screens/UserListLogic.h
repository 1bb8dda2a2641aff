#pragma once
// The user list's decisions over plain data: selection, deletion, name entry, the band's fade.
#include <string>

#include "base/Text.h"
#include "userdata/UserList.h"

// The row selected after Up (step -1) or Down (step +1); the list does not wrap.
int MoveSelection(int selected, int userCount, int step);

// Takes the selected user out of the list: the last user moves into the freed number and stays
// selected, or, when the last user goes, the selection moves one row up.
void RemoveSelectedUser(TUserList& list);

// Appends the new user and selects it; the spare entry of a list without a file is reused.
void AppendUser(TUserList& list, const T1251String& name);

// One key-press character applied to the name being typed: glyph characters are appended,
// Backspace removes the last one. True when the name changed.
bool EditNewUserName(T1251String& name, char c);

// The alpha that column x of a selection band bandWidth pixels wide is given: its 100 leftmost
// and 101 rightmost columns fade out, each column scale times over in a band of a larger
// picture set. -1 for a column that keeps its own alpha.
int SelectionBandAlpha(int x, int bandWidth, int scale = 1);
