/*
 * The handler gets a copy of the key: zeroing it stops the character, while another value doesn't
 * change which character follows.
 */
#include "platform/KeyDispatch.h"

#include "platform/KeyCodes.h"

void SendKeyPress(IWindowEvents& events, TVirtualKey key, const TShiftState& shift) {
  TVirtualKey down = key;
  events.FormKeyDown(down, shift);
  if (down == 0) return;
  char ch = KeyPressChar(key, shift);
  if (ch != 0) events.FormKeyPress(ch);
}
