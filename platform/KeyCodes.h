#pragma once
// Physical keys to Windows virtual-key codes and to the characters of the Russian layout.
// The desktop's active layout plays no part: only the physical key counts.
#include "base/Types.h"

namespace vk {
constexpr TVirtualKey Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                      Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                      Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                      Right = 0x27, Down = 0x28, Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E,
                      LWin = 0x5B, RWin = 0x5C, Apps = 0x5D, Numpad0 = 0x60, Multiply = 0x6A,
                      Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70,
                      F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77,
                      F9 = 0x78, F10 = 0x79, F11 = 0x7A, F12 = 0x7B, NumLock = 0x90, Scroll = 0x91,
                      LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
                      RMenu = 0xA5, Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD,
                      OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC,
                      Oem6 = 0xDD, Oem7 = 0xDE, Oem102 = 0xE2;
}  // namespace vk

// The control characters that key presses give for Backspace, Enter and Esc.
namespace ch {
constexpr char Back = 8, Return = 13, Escape = 27;
}  // namespace ch

// An X11/evdev hardware keycode (evdev code + 8) to its virtual key; 0 for keys we do not know.
TVirtualKey VirtualKeyFromKeycode(unsigned hardwareKeycode);

// The character a key press produces (Windows-1251), 0 for none: Backspace, Enter and Esc give
// their control characters, the 47 character keys their Russian-layout character (shifted with
// Shift or Caps Lock). Nothing with Ctrl or Alt held.
char KeyPressChar(TVirtualKey key, const TShiftState& shift);

// The virtual key and shift state that type a Windows-1251 character; false if no key does.
bool KeyForChar(char c, TVirtualKey& key, bool& shifted);
