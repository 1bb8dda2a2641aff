#pragma once
// The pictures of the loaded skin, decoded and laid out for the window size. What the typing
// screen composes from them is its own (skin/TypingPictures).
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
#include "skin/SkinOptions.h"
#include "skin/SkinPictures.h"

struct TImageEntry {
  TBitmap Image;
  int Width = 0;
  int Height = 0;
};

struct TKeyRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// What composing the keyboards needs once the skin is loaded: where the key files are, the
// sizes and places measured at the load, and what lies under the keyboard on the screen.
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
  // What the keyboards of the typing screen and of the statistics are composed from
  // (skin/KeyboardPictures); the key pictures themselves are read again when they are.
  TKeyboardLayout KeyboardLayout;
  // The words naming the finger for a character (skin/FingerHints), opaque over the
  // background of their place on the typing screen, empty for a character without words;
  // the blank one is the background alone.
  std::function<TBitmap(unsigned char c)> ComposeFingerHint;
  TBitmap FingerHintBlank;
  TRect FingerHintPlace;
  // 1..KeyboardKeyCount in the keyboards, the shifted symbols in the shifted strip.
  std::array<TKeyRect, KeyTableSize + 1> KeyRects;
  std::array<TImageEntry, EnterFrameCount + 1> EnterFrames;  // 1..EnterFrameCount
  std::array<TBitmap, 4> SalutImages;                        // 1..3
  TBitmap BlueLineImage, RedLineImage, GreenLineImage;       // the line pictures as decoded
  TBitmap StopLineImage;           // as decoded; the typing screen composes its stop line from it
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
  bool Whole() const { return Rest.Step == 0; }

  // An Enter frame, the first or last for a number outside them.
  const TImageEntry& EnterFrame(int frame) const {
    return EnterFrames[static_cast<size_t>(std::clamp(frame, 1, EnterFrameCount))];
  }

  int BlueGlyphHeight() const { return Glyphs[1].Height; }
  int RedGlyphHeight() const { return Glyphs[93].Height; }
  int GreenGlyphHeight() const { return Glyphs[185].Height; }
};
