#include <gtest/gtest.h>

#include "base/Text.h"
#include "platform/KeyCodes.h"

namespace {

TEST(KeyCodes, HardwareKeycodesGiveWindowsVirtualKeys) {
  struct {
    unsigned Keycode;
    TVirtualKey Key;
  } rows[] = {
      {41, 0x46},   // F
      {38, 0x41},   // A
      {52, 0x5A},   // Z
      {10, 0x31},   // 1
      {19, 0x30},   // 0
      {47, 0xBA},   // ;
      {48, 0xDE},   // '
      {49, 0xC0},   // `
      {51, 0xDC},   // backslash
      {59, 0xBC},   // ,
      {60, 0xBE},   // .
      {61, 0xBF},   // /
      {34, 0xDB},   // [
      {35, 0xDD},   // ]
      {20, 0xBD},   // -
      {21, 0xBB},   // =
      {65, 0x20},   // space
      {36, 0x0D},   // Enter
      {9, 0x1B},    // Esc
      {22, 0x08},   // Backspace
      {23, 0x09},   // Tab
      {119, 0x2E},  // Delete
      {113, 0x25},  // Left
      {111, 0x26},  // Up
      {114, 0x27},  // Right
      {116, 0x28},  // Down
      {67, 0x70},   // F1
      {76, 0x79},   // F10
      {95, 0x7A},   // F11
      {96, 0x7B},   // F12
      {50, 0xA0},   // left Shift
      {62, 0xA1},   // right Shift
      {37, 0xA2},   // left Ctrl
      {105, 0xA3},  // right Ctrl
      {66, 0x14},   // Caps Lock
      {133, 0x5B},  // left Windows key
      {134, 0x5C},  // right Windows key
      {112, 0x21},  // Page Up
      {117, 0x22},  // Page Down
      {87, 0x61},   // keypad 1
      {0, 0},      {255, 0}, {1000, 0},
  };
  for (const auto& r : rows)
    EXPECT_EQ(VirtualKeyFromKeycode(r.Keycode), r.Key) << "keycode " << r.Keycode;
}

TEST(KeyCodes, KeyPressCharacters) {
  TShiftState none, shift, caps, ctrl, alt;
  shift.Shift = true;
  caps.CapsLock = true;
  ctrl.Ctrl = true;
  alt.Alt = true;
  TShiftState shiftCaps = shift;
  shiftCaps.CapsLock = true;
  struct {
    TVirtualKey Key;
    TShiftState Shift;
    std::string Char;  // UTF-8; empty for none
  } rows[] = {
      {0x46, none, "а"},  {0x46, shift, "А"},  {0x46, caps, "А"},  {0x46, shiftCaps, "А"},
      {0xBA, none, "ж"},  {0xDB, shift, "Х"},  {0x31, none, "1"},  {0x31, caps, "!"},
      {0x33, shift, "№"}, {0x32, shift, "\""}, {0x30, shift, ")"}, {0xBF, none, "."},
      {0xBF, shift, ","}, {0xDC, none, "\\"},  {0xDC, shift, "/"}, {0xBD, shift, "_"},
      {0x20, shift, " "}, {0x46, ctrl, ""},    {0x46, alt, ""},    {0x31, ctrl, ""},
      {0x61, none, ""},   {0x6B, none, ""},    {0x09, none, ""},   {0xC0, none, ""},
      {0x70, none, ""},   {0x25, none, ""},    {0xA0, shift, ""},
  };
  for (const auto& r : rows) {
    char expected = r.Char.empty() ? 0 : Ru(r.Char)[0];
    EXPECT_EQ(KeyPressChar(r.Key, r.Shift), expected) << "key " << std::hex << r.Key;
  }
  EXPECT_EQ(KeyPressChar(0x08, none), 8);
  EXPECT_EQ(KeyPressChar(0x0D, none), 13);
  EXPECT_EQ(KeyPressChar(0x1B, shift), 27);
  EXPECT_EQ(KeyPressChar(0x0D, ctrl), 0);
  EXPECT_EQ(KeyPressChar(0x08, ctrl), 0);
}

// Every character a key types is found again by KeyForChar, and nothing else is.
TEST(KeyCodes, KeyForCharRoundTrips) {
  int typeable = 0;
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    TVirtualKey key = 0;
    bool shifted = false;
    if (!KeyForChar(c, key, shifted)) continue;
    ++typeable;
    TShiftState s;
    s.Shift = shifted;
    EXPECT_EQ(KeyPressChar(key, s), c) << "byte " << b;
  }
  // 47 keys, shifted and not, with one space between them, and Backspace, Enter, Esc.
  EXPECT_EQ(typeable, 47 * 2 - 1 + 3);
  TVirtualKey key = 0;
  bool shifted = false;
  EXPECT_FALSE(KeyForChar(Ru("ё")[0], key, shifted));
}

}  // namespace
