#include "screens/UserListLogic.h"

#include <algorithm>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"

namespace {

// The fade factor is single precision (2.5499999523...), so products that would be exact
// halves with 2.55 lie just below them.
constexpr double FadeFactor = static_cast<double>(2.55f);

int FadeAlpha(int d) { return static_cast<int>(RoundHalfEven(d * FadeFactor)); }

}  // namespace

int MoveSelection(int selected, int userCount, int step) {
  if (step > 0 && selected < userCount) return selected + 1;
  if (step < 0 && selected > 0) return selected - 1;
  return selected;
}

void RemoveSelectedUser(TUserList& list) {
  const int s = list.SelectedUser, n = list.UserCount;
  if (s < 1 || s > n) return;
  if (s < n) {
    if (static_cast<int>(list.UserNames.size()) >= n) list.UserNames[s - 1] = list.UserNames[n - 1];
  } else {
    --list.SelectedUser;
  }
  --list.UserCount;
  list.UserNames.resize(list.UserCount);
}

void AppendUser(TUserList& list, const T1251String& name) {
  ++list.UserCount;
  if (static_cast<int>(list.UserNames.size()) < list.UserCount)
    list.UserNames.resize(list.UserCount);
  list.UserNames[list.UserCount - 1] = name;
  list.SelectedUser = list.UserCount;
}

bool EditNewUserName(T1251String& name, char c) {
  if (InGlyphAlphabet(c)) {
    name += c;
    return true;
  }
  if (c == 8 && !name.empty()) {
    name.pop_back();
    return true;
  }
  return false;
}

int SelectionBandAlpha(int x, int bandWidth, int scale) {
  scale = std::max(scale, 1);
  const int margin = 100 * scale;
  const int w = bandWidth - 2 * margin;  // the selected text's width
  if (x < 0 || x >= bandWidth) return -1;
  // The left fade is applied after the right one, so it wins where a narrow band lets them meet.
  if (x < margin) return 255 - FadeAlpha((margin - 1 - x) / scale);
  if (x >= w + 99 * scale) return FadeAlpha((w + 2 * margin - 1 - x) / scale);
  return -1;
}
