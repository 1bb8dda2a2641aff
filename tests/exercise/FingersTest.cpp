// The finger of every key, and the words that name it.
#include <gtest/gtest.h>

#include <set>

#include "base/Text.h"
#include "exercise/Fingers.h"
#include "exercise/KeyMap.h"

namespace {

// The chart a teacher draws, finger by finger (UTF-8).
const struct {
  TFinger Finger;
  const char* Chars;
} kChart[] = {
    {fgLeftLittle, "ё1йфя"},   {fgLeftRing, "2цыч"},           {fgLeftMiddle, "3увс"},
    {fgLeftIndex, "45кеапми"}, {fgRightIndex, "67нгроть"},     {fgRightMiddle, "8шлб"},
    {fgRightRing, "9щдю"},     {fgRightLittle, "0-=зхъжэ.\\"}, {fgThumb, " "},
};

}  // namespace

// Every one of the 47 keys that type has exactly the finger of the chart, as has each of its
// characters, shifted or capital.
TEST(Fingers, EveryTypingKeyHasTheFingerOfTheChart) {
  std::set<char> charted;
  for (const auto& row : kChart)
    for (char c : Ru(row.Chars)) {
      charted.insert(c);
      EXPECT_EQ(FingerOfChar(c), row.Finger) << Cp1251ToUtf8(T1251String(1, c));
    }
  // The 47 keys that type and Ё, whose key is on the keyboard but types no letter here.
  EXPECT_EQ(charted.size(), static_cast<size_t>(TranslatedKeyCount) + 1);
  for (int i = 0; i < TranslatedKeyCount; ++i) {
    const char plain = UnshiftedChars()[i], shifted = ShiftedChars()[i];
    EXPECT_EQ(charted.count(plain), 1u) << Cp1251ToUtf8(T1251String(1, plain));
    EXPECT_EQ(FingerOfChar(shifted), FingerOfChar(plain)) << Cp1251ToUtf8(T1251String(1, shifted));
  }
}

TEST(Fingers, KeysBesideTheCharactersBelongToTheLittleFingers) {
  const struct {
    int Position;
    TFinger Finger;
  } cases[] = {
      {KeyTablePosition('\t'), fgLeftLittle},
      {KeyTablePosition(CapsLockChar), fgLeftLittle},
      {LeftShiftKey, fgLeftLittle},
      {KeyTablePosition('\xA2'), fgLeftLittle},
      {KeyTablePosition('\b'), fgRightLittle},
      {KeyTablePosition('\r'), fgRightLittle},
      {RightShiftKey, fgRightLittle},
      {KeyTablePosition('\xA3'), fgRightLittle},
      {KeyTablePosition(' '), fgThumb},
      {0, fgNone},
      {KeyboardKeyCount + 100, fgNone},
  };
  for (const auto& c : cases) EXPECT_EQ(FingerOfKey(c.Position), c.Finger) << c.Position;
}

TEST(Fingers, HintNamesTheFingerAndTheShiftsFinger) {
  const struct {
    const char* Char;
    const char* Hint;
  } cases[] = {
      {"а", "а: левый указательный"},
      {"Д", "Д: правый безымянный, Shift: левый мизинец"},
      {"Ф", "Ф: левый мизинец, Shift: правый мизинец"},
      {"!", "!: левый мизинец, Shift: правый мизинец"},
      {",", ",: правый мизинец, Shift: левый мизинец"},
      {" ", "пробел: большой палец"},
      {"\b", "Backspace: правый мизинец"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(FingerHint(Ru(c.Char)[0])), c.Hint) << c.Char;
  EXPECT_EQ(FingerHint('\x01'), "");
}
