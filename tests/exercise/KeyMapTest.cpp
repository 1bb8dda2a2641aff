// Physical keys to Russian characters, and the places of the on-screen keyboard.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "exercise/KeyMap.h"

// Each row presses a virtual key under a shift state and names the character it must type. Caps
// Lock acts just like Shift, on the digits too, so 0x31 with Caps Lock gives "!", and both
// together still give the capital instead of cancelling out. Ctrl changes nothing.
TEST(KeyMap, TranslatesByPhysicalKeyWithShiftOrCapsLock) {
  TShiftState none, shift, caps, both, ctrl;
  shift.Shift = true;
  caps.CapsLock = true;
  both.Shift = both.CapsLock = true;
  ctrl.Ctrl = true;
  struct Case {
    TVirtualKey Key;
    TShiftState Shift;
    const char* Expected;  // UTF-8; empty: no character
  } cases[] = {
      {0x46, none, "а"},  {0x46, shift, "А"}, {0x46, caps, "А"},   {0x46, both, "А"},
      {0x46, ctrl, "а"},  {0x5A, none, "я"},  {0xDB, none, "х"},   {0xDD, shift, "Ъ"},
      {0xBA, none, "ж"},  {0xDE, none, "э"},  {0xBC, none, "б"},   {0xBE, caps, "Ю"},
      {0x31, none, "1"},  {0x31, caps, "!"},  {0x32, shift, "\""}, {0x33, shift, "№"},
      {0x30, shift, ")"}, {0xBD, shift, "_"}, {0xBB, none, "="},   {0xDC, none, "\\"},
      {0xDC, shift, "/"}, {0xBF, none, "."},  {0xBF, shift, ","},  {0x20, both, " "},
      {0x0D, none, ""},   {0x09, none, ""},   {0x25, none, ""},    {0x60, none, ""},
      {0x6E, none, ""},   {0xC0, none, ""},   {0xC0, shift, ""},   {0x08, none, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Key << " shift " << c.Shift.Shift << " caps "
                                    << c.Shift.CapsLock);
    // An empty string stands for the 0 that TranslateKey returns for a key that types nothing.
    char expected = *c.Expected ? Ru(c.Expected)[0] : 0;
    EXPECT_EQ(TranslateKey(c.Key, c.Shift), expected);
  }
}

TEST(KeyMap, EveryTypeableCharacterHasOneKey) {
  ASSERT_EQ(UnshiftedChars().size(), 47u);
  ASSERT_EQ(ShiftedChars().size(), 47u);
  // Both layers joined, since a character may be typed with or without Shift.
  T1251String typed = UnshiftedChars() + ShiftedChars();
  for (char c : GlyphAlphabet())
    EXPECT_NE(typed.find(c), std::string::npos) << Cp1251ToUtf8(T1251String(1, c));
}

// Positions count from 1, so the last of the 74 is 74 and 0 means that the character isn't in the
// table, as for the capital "Н". A shifted symbol has a place of its own, and BaseKey leads back
// to its key: "!" at 61 gives 2, the place of "1".
TEST(KeyMap, KeyTablePositions) {
  ASSERT_EQ(KeyTable().size(), 74u);
  struct Case {
    const char* Char;
    int Position;
    int Base;
  } cases[] = {
      {"ё", 1, 1},   {"1", 2, 2},    {"0", 11, 11}, {"=", 13, 13}, {"й", 16, 16},
      {"н", 21, 21}, {"\\", 28, 28}, {"а", 33, 33}, {"э", 40, 40}, {"я", 43, 43},
      {".", 52, 52}, {" ", 57, 57},  {"!", 61, 2},  {"(", 69, 10}, {"+", 72, 13},
      {"/", 73, 28}, {",", 74, 52},  {"Н", 0, 0},   {"[", 55, 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Char);
    int p = KeyTablePosition(Ru(c.Char)[0]);
    EXPECT_EQ(p, c.Position);
    EXPECT_EQ(BaseKey(p), c.Base);
  }
  EXPECT_EQ(KeyTablePosition('\x01'), 56);
  for (char c : GlyphAlphabet())
    EXPECT_NE(KeyTablePosition(LowerChar1251(c)), 0) << Cp1251ToUtf8(T1251String(1, c));
}

// The string below has 47 different characters, and 26 + 21 is 47 as well. If each of them is in
// exactly one class, neither class has room for a duplicate or for anything else.
TEST(KeyMap, HandClassesSplitTheLettersAndShiftedSymbols) {
  EXPECT_EQ(RightHandChars().size(), 26u);
  EXPECT_EQ(LeftHandChars().size(), 21u);
  T1251String needShift = Ru("ёабвгдежзийклмнопрстуфхцчшщъыьэюя!\"№;%:?*()_+/,");
  for (char c : needShift) {
    bool right = RightHandChars().find(c) != std::string::npos;
    bool left = LeftHandChars().find(c) != std::string::npos;
    // Two bools that differ mean exactly one hand: a character in both classes fails, and so does
    // one in neither.
    EXPECT_NE(right, left) << Cp1251ToUtf8(T1251String(1, c));
  }
}
