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

// A picture composed the first time it is drawn and held until it is let go: what only the
// typing screen draws costs the other screens nothing. Letting it go changes no pixel, so it
// is allowed through the const skin the screens are given.
class TComposedPicture {
 public:
  using TCompose = std::function<TBitmap()>;
  const TBitmap& Get() const {
    if (!Composed_ && Compose_) {
      Picture_ = Compose_();
      Composed_ = true;
    }
    return Picture_;
  }
  void Release() const {
    Picture_.Reset();
    Composed_ = false;
  }
  bool Held() const { return Composed_; }
  void Reset(TCompose compose = {}) {
    Compose_ = std::move(compose);
    Release();
  }

 private:
  TCompose Compose_;
  mutable TBitmap Picture_;
  mutable bool Composed_ = false;
};

// The keyboards of the typing screen, composed from the key pictures over the background of
// their place when they are asked for. The keys at rest are shown either plain or tinted by
// finger, never both at once, so only one of the two is held; the lit keys are held while
// an exercise is typed.
class TKeyboardPictures {
 public:
  enum class TKind { kNormal, kZones, kLit, kShiftedStrip };
  class IComposer {
   public:
    virtual ~IComposer() = default;
    // With keepKeys the plain key pictures it reads stay for the next keyboard at rest,
    // until LetGoOfKeys.
    virtual TBitmap Compose(TKind kind, bool keepKeys) = 0;
    virtual void LetGoOfKeys() = 0;
  };

  // The keys at rest; with zones each tinted by the colour of its finger. Asking for the
  // other one composes it in the place of the one held.
  const TBitmap& Resting(bool zones) const {
    const TKind kind = zones ? TKind::kZones : TKind::kNormal;
    if (!Resting_.Held() || RestingKind_ != kind) {
      Resting_.Reset(Composer(kind, Typing_));
      RestingKind_ = kind;
    }
    return Resting_.Get();
  }
  // Every key of the keyboard lit, and the lit shifted symbols side by side, each over the
  // background of the key it is drawn on.
  const TBitmap& Lit() const { return Lit_.Get(); }
  const TBitmap& ShiftedStrip() const { return ShiftedStrip_.Get(); }

  // From the start of an exercise until its typing is over every keyboard it shows is held,
  // and the plain key pictures too, so that F4 composes the other keyboard at rest at once.
  void HoldForTyping(bool zones) const {
    Typing_ = true;
    Resting_.Release();  // composed again, keeping the key pictures it reads
    Resting(zones);
    Lit();
    ShiftedStrip();
  }
  void ReleaseTyping() const {
    Typing_ = false;
    Lit_.Release();
    ShiftedStrip_.Release();
    if (Composer_) Composer_->LetGoOfKeys();
  }

  bool RestingHeld(bool zones) const {
    return Resting_.Held() && RestingKind_ == (zones ? TKind::kZones : TKind::kNormal);
  }
  bool LitHeld() const { return Lit_.Held() || ShiftedStrip_.Held(); }
  void Reset(std::shared_ptr<IComposer> composer = {}) {
    Composer_ = std::move(composer);
    Typing_ = false;
    Resting_.Reset();
    Lit_.Reset(Composer(TKind::kLit, false));
    ShiftedStrip_.Reset(Composer(TKind::kShiftedStrip, false));
  }

 private:
  TComposedPicture::TCompose Composer(TKind kind, bool keepKeys) const {
    if (!Composer_) return {};
    return [composer = Composer_, kind, keepKeys] { return composer->Compose(kind, keepKeys); };
  }

  std::shared_ptr<IComposer> Composer_;
  mutable bool Typing_ = false;
  mutable TComposedPicture Resting_;
  mutable TKind RestingKind_ = TKind::kNormal;
  TComposedPicture Lit_, ShiftedStrip_;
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
  // Composed whole, the zones tinted in, so that a keystroke's paint only copies keys.
  TKeyboardPictures Keyboards;
  // The words naming the finger for each character (skin/FingerHints), opaque over the
  // background of their place on the typing screen; the blank one is the background alone.
  TFingerHintPictures FingerHints;
  TBitmap FingerHintBlank;
  TRect FingerHintPlace;
  // 1..KeyboardKeyCount in the keyboards, the shifted symbols in the shifted strip.
  std::array<TKeyRect, KeyTableSize + 1> KeyRects;
  std::array<TImageEntry, EnterFrameCount + 1> EnterFrames;  // 1..EnterFrameCount
  std::array<TBitmap, 4> SalutImages;                        // 1..3
  TBitmap BlueLineImage, RedLineImage, GreenLineImage;       // the line pictures as decoded
  // The typing screen's bands under the text line and the typed line.
  TComposedPicture BlueBand, RedBand, GreenBand;
  TComposedPicture StopLine;       // over the text line's left end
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
