#pragma once
// The typing screen's words that name the finger for the next key, one picture per
// character, composed over the background of their place the first time the character is
// shown, so that a keystroke only copies one opaque picture.
#include <array>

#include "skin/Skin.h"

// Sets skin.ComposeFingerHint for every character a key types and for Backspace, in the help
// font and colours of the skin's options, each on a band of the help line's colour, centred in
// `region` (the typing screen's place between the text line and the typed line) over the
// background the keyboard is composed over; FingerHintBlank is that background alone.
void ComposeFingerHints(TSkin& skin, const TRect& region, TColor backColor);

// The finger's words of the characters an exercise has shown: it shows a few dozen of them,
// and at 3840 x 2160 all of them take 18 MB.
class TFingerHintPictures {
 public:
  // Composes the character's words unless they are already.
  void Compose(const TSkin& skin, unsigned char c);
  // Empty for a character that has no words or has not been composed.
  const TBitmap& operator[](unsigned char c) const { return Pictures_[c]; }
  bool Held() const;
  void Release();

 private:
  std::array<TBitmap, 256> Pictures_;
  std::array<bool, 256> Composed_{};
};
