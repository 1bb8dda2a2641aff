#include "skin/KeyboardPictures.h"

#include <vector>

#include "exercise/Fingers.h"
#include "exercise/KeyMap.h"
#include "skin/SkinLoader.h"

namespace {

using TKind = TKeyboardKind;

TBitmap ReadKey(TSkinPictureLoader& loader, const std::string& path, TPictureSize size) {
  TBitmap key = loader.Load(path, TPictureRole::prKey);
  if (key.Width() != size.Width || key.Height() != size.Height) return {};
  return key;
}

// The keys 1..KeyboardKeyCount of one kind in their places over the background; the key
// pictures are those given, or read into `pictures` when it is empty.
TBitmap ComposeKeys(const TKeyboardLayout& keys, TKind kind, std::vector<TBitmap>& pictures) {
  TBitmap board = TBitmap::Create(keys.Width, keys.Height, true);
  if (board.Empty()) return board;
  PaintBackgroundUnder(board, keys.Background, keys.Region.Left, keys.Region.Top, keys.BackColor);
  const bool lit = kind == TKind::kLit;
  const bool read = pictures.empty();
  if (read) pictures.resize(KeyboardKeyCount + 1);
  TSkinPictureLoader loader(keys.Screen, false);
  TCanvas c(board);
  for (int p = 1; p <= KeyboardKeyCount; ++p) {
    if (read)
      pictures[p] =
          ReadKey(loader, Numbered(keys.Folder, lit ? "keyboard/light/" : "keyboard/normal/", p),
                  lit ? keys.LitSizes[p] : keys.NormalSizes[p]);
    if (p <= keys.DrawnKeys) c.DrawImage(pictures[p], keys.Rects[p].X, keys.Rects[p].Y);
  }
  // The tints go over the whole keyboard once every key is in place, as a key taller than
  // its row reaches into the next one.
  if (kind == TKind::kZones) {
    for (int p = 1; p <= KeyboardKeyCount; ++p) {
      const TFinger finger = FingerOfKey(p);
      if (finger < fgLeftLittle || finger > fgRightLittle) continue;
      c.TintImage(pictures[p], keys.Rects[p].X, keys.Rects[p].Y,
                  keys.FingerColors[finger - fgLeftLittle]);
    }
  }
  return board;
}

// The lit shifted symbols side by side, each over the background of the key it is drawn on.
TBitmap ComposeShiftedStrip(const TKeyboardLayout& keys) {
  TBitmap strip = TBitmap::Create(keys.StripWidth, keys.StripHeight, true);
  if (strip.Empty()) return strip;
  TSkinPictureLoader loader(keys.Screen, false);
  TCanvas c(strip);
  if (keys.Background.Empty()) c.Clear(keys.BackColor);
  for (int p = FirstShiftedSymbol; p <= KeyTableSize; ++p) {
    const TKeyRect& at = keys.Rects[p];
    if (!keys.Background.Empty()) {
      const TKeyRect& k = keys.Rects[BaseKey(p)];
      keys.Background.DrawPart(c, at.X, 0, keys.Region.Left + k.X, keys.Region.Top + k.Y, k.Width,
                               k.Height);
    }
    c.DrawImage(ReadKey(loader, Numbered(keys.Folder, "keyboard/light/", p), {at.Width, at.Height}),
                at.X, 0);
  }
  return strip;
}

}  // namespace

TBitmap TKeyboardComposer::Compose(TKind kind, bool keepKeys) {
  if (kind == TKind::kShiftedStrip) return ComposeShiftedStrip(Keys_);
  if (kind == TKind::kLit) {
    std::vector<TBitmap> lit;
    return ComposeKeys(Keys_, kind, lit);
  }
  if (!keepKeys) {
    std::vector<TBitmap> pictures = NormalKeys_;  // the kept ones, or read for this one alone
    return ComposeKeys(Keys_, kind, pictures);
  }
  return ComposeKeys(Keys_, kind, NormalKeys_);
}

void TKeyboardPictures::Reset(const TKeyboardLayout& layout) {
  Release();
  Composer_.emplace(layout);
}

void TKeyboardPictures::HoldForTyping(bool zones) {
  Typing_ = true;
  RestingHeld_ = false;  // composed again, keeping the key pictures it reads
  ComposeResting(zones);
  if (!Composer_) return;
  Lit_ = Composer_->Compose(TKind::kLit, false);
  ShiftedStrip_ = Composer_->Compose(TKind::kShiftedStrip, false);
}

void TKeyboardPictures::ComposeResting(bool zones) {
  if (RestingHeld(zones) || !Composer_) return;
  Resting_.Reset();  // freed before the other one takes its place
  Resting_ = Composer_->Compose(Kind(zones), Typing_);
  RestingKind_ = Kind(zones);
  RestingHeld_ = true;
}

void TKeyboardPictures::ReleaseTyping() {
  Typing_ = false;
  Lit_.Reset();
  ShiftedStrip_.Reset();
  if (Composer_) Composer_->FreeKeys();
}

void TKeyboardPictures::Release() {
  ReleaseTyping();
  Resting_.Reset();
  RestingHeld_ = false;
}

const TBitmap& TKeyboardPictures::Resting(bool zones) const {
  static const TBitmap none;
  return RestingHeld(zones) ? Resting_ : none;
}
