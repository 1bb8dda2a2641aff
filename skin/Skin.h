#pragma once
// The pictures of the loaded skin and the bitmaps composed from them for the window size.
#include <array>

#include "base/Types.h"
#include "render/Canvas.h"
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

// Glyph set offsets into TSkin::Glyphs: entry Set + k for the k-th alphabet character.
enum TGlyphSet { gsBlue = 0, gsRed = 92, gsGreen = 184 };

struct TSkin {
  std::array<TImageEntry, 277> Glyphs;  // 1..92 blue, 93..184 red, 185..276 green
  std::array<TImageEntry, 75> NormalKeys;  // 1..60
  std::array<TImageEntry, 75> LitKeys;     // 1..60
  int KeyboardWidth = 0;
  int KeyboardHeight = 0;
  TBitmap KeyboardNormal, KeyboardLit, ShiftedKeysStrip;
  std::array<TKeyRect, 75> KeyRects;         // 1..74
  std::array<TImageEntry, 22> EnterFrames;   // 1..21
  std::array<TBitmap, 4> SalutImages;        // 1..3
  TBitmap BlueLineImage, RedLineImage, GreenLineImage;
  TBitmap BlueBand, RedBand, GreenBand;
  TBitmap StopLine;
  TBitmap BackgroundImage;  // empty = none
  TSkinOptions SkinOptions;  // the help and graph font sizes already times PictureScale
  int32_t TextPacking = 0;
  // 2 with a skin's large picture set, 1 with the others: the program's own fixed distances
  // (margins, gaps, the typing point) grow with the pictures, so that a large screen shows
  // what a 1080p one shows, only sharper.
  int PictureScale = 1;
  // The pictures of the last load: what they cost and which of them could not be loaded.
  TSkinPictureLoader Pictures;

  int BlueGlyphHeight() const { return Glyphs[1].Height; }
  int RedGlyphHeight() const { return Glyphs[93].Height; }
  int GreenGlyphHeight() const { return Glyphs[185].Height; }
};
