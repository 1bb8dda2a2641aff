/*
 * Carries a key from its hardware keycode to a virtual key and on to a Windows-1251 character, and
 * finds the way back from a character to its key. The first step is a lookup in a table built at
 * compile time; the other two search VkCodes and the two character strings, which are parallel:
 * one index names the key, its plain character and its shifted one. Keycode 38, for example, is
 * evdev 30, key 'A', index 0, and types "ф" or "Ф".
 */
#include "platform/KeyCodes.h"

#include <array>
#include <string>

#include "base/Text.h"

namespace {

// Evdev codes of the keys we know, with their virtual keys.
struct TKeycodeRow {
  unsigned Evdev;
  TVirtualKey Key;
};

// Several physical keys may share a virtual key: 28 and 96 both give Return, so callers can't tell
// the two Enter keys apart. The keypad digits have codes of their own, whatever Num Lock says.
constexpr TKeycodeRow KeycodeRows[] = {
    {1, vk::Escape},
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {12, vk::OemMinus},
    {13, vk::OemPlus},
    {14, vk::Back},
    {15, vk::Tab},
    {16, 'Q'},
    {17, 'W'},
    {18, 'E'},
    {19, 'R'},
    {20, 'T'},
    {21, 'Y'},
    {22, 'U'},
    {23, 'I'},
    {24, 'O'},
    {25, 'P'},
    {26, vk::Oem4},
    {27, vk::Oem6},
    {28, vk::Return},
    {29, vk::LControl},
    {30, 'A'},
    {31, 'S'},
    {32, 'D'},
    {33, 'F'},
    {34, 'G'},
    {35, 'H'},
    {36, 'J'},
    {37, 'K'},
    {38, 'L'},
    {39, vk::Oem1},
    {40, vk::Oem7},
    {41, vk::Oem3},
    {42, vk::LShift},
    {43, vk::Oem5},
    {44, 'Z'},
    {45, 'X'},
    {46, 'C'},
    {47, 'V'},
    {48, 'B'},
    {49, 'N'},
    {50, 'M'},
    {51, vk::OemComma},
    {52, vk::OemPeriod},
    {53, vk::Oem2},
    {54, vk::RShift},
    {55, vk::Multiply},
    {56, vk::LMenu},
    {57, vk::Space},
    {58, vk::Capital},
    {59, vk::F1},
    {60, vk::F1 + 1},
    {61, vk::F1 + 2},
    {62, vk::F1 + 3},
    {63, vk::F1 + 4},
    {64, vk::F1 + 5},
    {65, vk::F1 + 6},
    {66, vk::F1 + 7},
    {67, vk::F1 + 8},
    {68, vk::F1 + 9},
    {69, vk::NumLock},
    {70, vk::Scroll},
    {71, vk::Numpad0 + 7},
    {72, vk::Numpad0 + 8},
    {73, vk::Numpad0 + 9},
    {74, vk::Subtract},
    {75, vk::Numpad0 + 4},
    {76, vk::Numpad0 + 5},
    {77, vk::Numpad0 + 6},
    {78, vk::Add},
    {79, vk::Numpad0 + 1},
    {80, vk::Numpad0 + 2},
    {81, vk::Numpad0 + 3},
    {82, vk::Numpad0},
    {83, vk::Decimal},
    {86, vk::Oem102},
    {87, vk::F1 + 10},
    {88, vk::F12},
    {96, vk::Return},
    {97, vk::RControl},
    {98, vk::Divide},
    {99, vk::Snapshot},
    {100, vk::RMenu},
    {102, vk::Home},
    {103, vk::Up},
    {104, vk::Prior},
    {105, vk::Left},
    {106, vk::Right},
    {107, vk::End},
    {108, vk::Down},
    {109, vk::Next},
    {110, vk::Insert},
    {111, vk::Delete},
    {119, vk::Pause},
    {125, vk::LWin},
    {126, vk::RWin},
    {127, vk::Apps},
};

constexpr unsigned X11Offset = 8;

constexpr std::array<TVirtualKey, 256> BuildKeycodeTable() {
  std::array<TVirtualKey, 256> t{};
  // Slots without a row stay 0, the answer for an unknown key. The highest row, 127, lands at 135;
  // a row that ran past the 256 slots would fail to compile, since the table is constexpr.
  for (const auto& row : KeycodeRows) t[row.Evdev + X11Offset] = row.Key;
  return t;
}
constexpr auto KeycodeTable = BuildKeycodeTable();

// The 47 character keys of the Russian layout: virtual key, unshifted and shifted character.
constexpr TVirtualKey VkCodes[47] = {
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50,
    0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xDB, 0xDD, 0xBA, 0xDE, 0xBC, 0xBE,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xBD, 0xBB, 0xDC, 0xBF, 0x20};

struct TCharTables {
  T1251String Unshifted, Shifted;
};

const TCharTables& CharTables() {
  // Built once, on the first call. Both strings must keep the order and length of VkCodes, down to
  // the space at the end; a character added to or dropped from one of them shifts every later key.
  static const TCharTables tables{Ru("фисвуапршолдьтщзйкыегмцчняхъжэбю0123456789-=\\. "),
                                  Ru("ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯХЪЖЭБЮ)!\"№;%:?*(_+/, ")};
  return tables;
}

}  // namespace

TVirtualKey VirtualKeyFromKeycode(unsigned hardwareKeycode) {
  return hardwareKeycode < KeycodeTable.size() ? KeycodeTable[hardwareKeycode] : 0;
}

char KeyPressChar(TVirtualKey key, const TShiftState& shift) {
  // Tested first, so that Ctrl or Alt also silences Backspace, Enter and Esc.
  if (shift.Ctrl || shift.Alt) return 0;
  switch (key) {
    case vk::Back: return 8;
    case vk::Return: return 13;
    case vk::Escape: return 27;
    default: break;
  }
  const TCharTables& t = CharTables();
  // Caps Lock acts just like Shift, on digits too: key '1' gives "!" with either or both. Keys
  // outside VkCodes, such as Oem3 and the keypad digits, fall through to 0.
  for (int i = 0; i < 47; ++i)
    if (VkCodes[i] == key) return (shift.Shift || shift.CapsLock) ? t.Shifted[i] : t.Unshifted[i];
  return 0;
}

// The inverse of KeyPressChar with Ctrl, Alt and Caps Lock off. When no key types the character,
// as with "ё", key and shifted are left untouched.
bool KeyForChar(char c, TVirtualKey& key, bool& shifted) {
  switch (c) {
    case 8:
      key = vk::Back;
      shifted = false;
      return true;
    case 13:
      key = vk::Return;
      shifted = false;
      return true;
    case 27:
      key = vk::Escape;
      shifted = false;
      return true;
    default: break;
  }
  const TCharTables& t = CharTables();
  for (int i = 0; i < 47; ++i) {
    // The plain string is tried first at each index: the space stands in both strings and so comes
    // back without Shift.
    if (t.Unshifted[i] == c) {
      key = VkCodes[i];
      shifted = false;
      return true;
    }
    if (t.Shifted[i] == c) {
      key = VkCodes[i];
      shifted = true;
      return true;
    }
  }
  return false;
}
