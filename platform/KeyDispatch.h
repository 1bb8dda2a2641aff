#pragma once
#include "platform/Platform.h"

// One physical key press: key-down, then the key-press character unless the key-down
// handler consumed the key by zeroing it.
void SendKeyPress(IWindowEvents& events, TVirtualKey key, const TShiftState& shift);
