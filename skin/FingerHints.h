#pragma once
// The typing screen's words that name the finger for the next key, one picture per
// character, composed over the background of their place the first time the character is
// shown, so that a keystroke only copies one opaque picture.
#include "skin/Skin.h"

// Prepares skin.FingerHints for every character a key types and for Backspace, in the help font
// and colours of the skin's options, each on a band of the help line's colour, centred in
// `region` (the typing screen's place between the text line and the typed line) over the
// background the keyboard is composed over; FingerHintBlank is that background alone.
void ComposeFingerHints(TSkin& skin, const TRect& region, TColor backColor);
