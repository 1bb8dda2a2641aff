#pragma once
// The typing screen's words that name the finger for the next key, one small picture per
// character, composed with the skin so that a keystroke only copies one.
#include "skin/Skin.h"

// Fills skin.FingerHints for every character a key types and for Backspace, in the help font
// and colours of the skin's options, each on a band of the help line's colour.
void ComposeFingerHints(TSkin& skin);
