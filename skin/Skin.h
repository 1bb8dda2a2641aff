#pragma once
// The pictures of the loaded skin and the bitmaps composed from them for the window size.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Types.h"
#include "canvas/Canvas.h"
#include "canvas/PackedPicture.h"
#include "exercise/KeyMap.h"
#include "layout/Layout.h"
#include "skin/PicturePrefetch.h"
#include "skin/SkinOptions.h"
#include "skin/SkinPictures.h"

// The finger's words for each character, each composed the first time it is asked for: an
// exercise shows a few dozen of them, and at 3840 x 2160 all of them hold 18 MB.
class TFingerHintPictures {
 public:
  using TCompose = std::function<TBitmap(unsigned char c)>;
  // Empty for a character that has no words.
  const TBitmap& operator[](unsigned char c) const {
    if (!Composed_[c] && Compose_) {
      Pictures_[c] = Compose_(c);
      Composed_[c] = true;
    }
    return Pictures_[c];
  }
  void Reset(TCompose compose = {}) {
    Compose_ = std::move(compose);
    Pictures_ = {};
    Composed_ = {};
  }

 private:
  TCompose Compose_;
  mutable std::array<TBitmap, 256> Pictures_;
  mutable std::array<bool, 256> Composed_{};
};

struct TImageEntry {
  TBitmap Image;
  int Width = 0;
  int Height = 0;
};

struct TKeyRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The Enter prompt's pictures, enter/1.png .. enter/21.png.
constexpr int EnterFrameCount = 21;

// Glyph set offsets into TSkin::Glyphs: entry Set + k for the k-th alphabet character.
enum TGlyphSet { gsBlue = 0, gsRed = 92, gsGreen = 184 };

// What a skin load leaves for after the first screen, and where to take it from.
struct TSkinRest {
  int Step = 0;  // the next part to load; 0 when the skin is whole
  std::string Folder;
  int ClientWidth = 0;
  TColor BackColor = 0xFF000000u;
  TLayout Typing;  // the typing screen's layout: where the bands and the keyboard go
};

struct TSkin {
  std::array<TImageEntry, 277> Glyphs;                   // 1..92 blue, 93..184 red, 185..276 green
  std::array<TImageEntry, KeyTableSize + 1> NormalKeys;  // 1..KeyboardKeyCount
  std::array<TImageEntry, KeyTableSize + 1> LitKeys;     // 1..KeyboardKeyCount
  int KeyboardWidth = 0;
  int KeyboardHeight = 0;
  TBitmap KeyboardNormal, KeyboardLit, ShiftedKeysStrip;
  // KeyboardNormal with each key tinted by the colour of its finger, composed with the
  // keyboard so that the zones cost a keystroke's paint nothing.
  TBitmap KeyboardZones;
  // The words naming the finger for each character (skin/FingerHints), opaque over the
  // background of their place on the typing screen; the blank one is the background alone.
  TFingerHintPictures FingerHints;
  TBitmap FingerHintBlank;
  TRect FingerHintPlace;
  // 1..KeyboardKeyCount in the keyboards, the shifted symbols in ShiftedKeysStrip.
  std::array<TKeyRect, KeyTableSize + 1> KeyRects;
  std::array<TImageEntry, EnterFrameCount + 1> EnterFrames;  // 1..EnterFrameCount
  std::array<TBitmap, 4> SalutImages;                        // 1..3
  TBitmap BlueLineImage, RedLineImage, GreenLineImage;       // the line pictures as decoded
  TBitmap BlueBand, RedBand, GreenBand;
  TBitmap StopLine;
  TPackedPicture BackgroundImage;  // empty = none
  TSkinOptions SkinOptions;        // the help and graph font sizes already times PictureScale
  int32_t TextPacking = 0;
  // 2 with a skin's large picture set, 1 with the others: the program's own fixed distances
  // (margins, gaps, the typing point) grow with the pictures, so that a large screen shows
  // what a 1080p one shows, only sharper.
  int PictureScale = 1;
  // The pictures of the last load: what they cost and which of them could not be loaded.
  TSkinPictureLoader Pictures;
  TSkinRest Rest;
  // The first screen's pictures being decoded while the window is made, for the first load.
  std::shared_ptr<TPicturePrefetch> Prefetch;
  bool Whole() const { return Rest.Step == 0; }

  // An Enter frame, the first or last for a number outside them.
  const TImageEntry& EnterFrame(int frame) const {
    return EnterFrames[static_cast<size_t>(std::clamp(frame, 1, EnterFrameCount))];
  }

  int BlueGlyphHeight() const { return Glyphs[1].Height; }
  int RedGlyphHeight() const { return Glyphs[93].Height; }
  int GreenGlyphHeight() const { return Glyphs[185].Height; }
};
