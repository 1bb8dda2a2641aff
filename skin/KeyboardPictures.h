#pragma once
// The keyboards of the typing screen composed from the key files of a skin's size set.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "skin/Skin.h"

// What composing a keyboard needs once the skin is loaded: where the key files are, the sizes
// and places measured at the load, and what lies under the keyboard on the screen.
struct TKeyboardLayout {
  std::string Folder;  // the size set folder
  TPictureScreen Screen;
  TRect Region;               // the keyboard's place on the typing screen
  TPackedPicture Background;  // the window's background picture (shared, not a copy), or empty
  TColor BackColor = 0xFF000000u;
  int Width = 0, Height = 0;            // the keyboard
  int StripWidth = 0, StripHeight = 0;  // the lit shifted symbols side by side
  int DrawnKeys = KeyboardKeyCount;     // keys 1..DrawnKeys stand in the rows
  std::array<TKeyRect, KeyTableSize + 1> Rects;
  std::array<TPictureSize, KeyboardKeyCount + 1> NormalSizes, LitSizes;
  std::array<TColor, 8> FingerColors{};
};

// The keyboards from the key files, read again. A key picture that cannot be read now, or no
// longer has the size it had at the load, is left out: its place shows the background.
class TKeyboardComposer : public TKeyboardPictures::IComposer {
 public:
  explicit TKeyboardComposer(TKeyboardLayout keys) : Keys_(std::move(keys)) {}
  TBitmap Compose(TKeyboardPictures::TKind kind, bool keepKeys) override;
  void LetGoOfKeys() override { NormalKeys_.clear(); }

 private:
  TKeyboardLayout Keys_;
  std::vector<TBitmap> NormalKeys_;  // 1..KeyboardKeyCount while kept, else empty
};
