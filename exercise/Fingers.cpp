#include "exercise/Fingers.h"

#include <array>

#include "base/Text.h"
#include "exercise/KeyMap.h"

namespace {

constexpr TFinger LL = fgLeftLittle, LR = fgLeftRing, LM = fgLeftMiddle, LI = fgLeftIndex,
                  RI = fgRightIndex, RM = fgRightMiddle, RR = fgRightRing, RL = fgRightLittle,
                  TH = fgThumb, NO = fgNone;

// The one chart of the keyboard, row by row in KeyTable's order.
// clang-format off
constexpr std::array<TFinger, KeyboardKeyCount + 1> KeyFingers = {
    NO,
    // ё 1 2 3 4 5 6 7 8 9 0 - = Backspace
    LL, LL, LR, LM, LI, LI, RI, RI, RM, RR, RL, RL, RL, RL,
    // Tab й ц у к е н г ш щ з х ъ, the backslash
    LL, LL, LR, LM, LI, LI, RI, RI, RM, RR, RL, RL, RL, RL,
    // Caps Lock ф ы в а п р о л д ж э Enter
    LL, LL, LR, LM, LI, LI, RI, RI, RM, RR, RL, RL, RL,
    // left Shift я ч с м и т ь б ю . right Shift
    LL, LL, LR, LM, LI, LI, RI, RI, RM, RR, RL, RL,
    // left Ctrl, Windows, Alt, space, Alt, menu, right Ctrl
    LL, NO, NO, TH, NO, NO, RL,
};
// clang-format on

bool Contains(const T1251String& s, char c) { return s.find(c) != T1251String::npos; }

}  // namespace

TFinger FingerOfKey(int position) {
  const int key = BaseKey(position);
  return key >= 1 && key <= KeyboardKeyCount ? KeyFingers[static_cast<size_t>(key)] : fgNone;
}

TFinger FingerOfChar(char c) {
  if (c == '\0') return fgNone;
  return FingerOfKey(KeyTablePosition(LowerChar1251(c)));
}

T1251String FingerName(TFinger finger) {
  static const std::array<T1251String, 10> names = {"",
                                                    Ru("левый мизинец"),
                                                    Ru("левый безымянный"),
                                                    Ru("левый средний"),
                                                    Ru("левый указательный"),
                                                    Ru("правый указательный"),
                                                    Ru("правый средний"),
                                                    Ru("правый безымянный"),
                                                    Ru("правый мизинец"),
                                                    Ru("большой палец")};
  return finger <= fgThumb ? names[finger] : T1251String();
}

T1251String FingerHint(char c) {
  const TFinger finger = FingerOfChar(c);
  if (finger == fgNone) return {};
  const char lower = LowerChar1251(c);
  T1251String hint = (c == ' '    ? Ru("пробел")
                      : c == '\b' ? T1251String("Backspace")
                                  : T1251String(1, c)) +
                     ": " + FingerName(finger);
  const bool shifted = KeyTablePosition(lower) >= FirstShiftedSymbol || lower != c;
  if (shifted) {
    // The Shift of the other hand: the left one for the right hand's keys.
    const bool rightHand = Contains(RightHandChars(), lower);
    hint += ", Shift: " + FingerName(rightHand ? fgLeftLittle : fgRightLittle);
  }
  return hint;
}
