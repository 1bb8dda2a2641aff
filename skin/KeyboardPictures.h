#pragma once
// The keyboards of the typing screen and of the statistics, composed from the key files of a
// skin's size set.
#include <optional>
#include <vector>

#include "skin/Skin.h"

// The keys at rest plain or tinted by finger, every key lit, and the lit shifted symbols side
// by side, each over the background of the key it is drawn on.
enum class TKeyboardKind { kNormal, kZones, kLit, kShiftedStrip };

// The keyboards from the key files, read again. A key picture that cannot be read now, or no
// longer has the size it had at the load, is left out: its place shows the background.
class TKeyboardComposer {
 public:
  explicit TKeyboardComposer(const TKeyboardLayout& keys) : Keys_(keys) {}
  // With keepKeys the plain key pictures it reads stay for the next keyboard at rest, until
  // FreeKeys.
  TBitmap Compose(TKeyboardKind kind, bool keepKeys);
  void FreeKeys() { NormalKeys_.clear(); }

 private:
  TKeyboardLayout Keys_;
  std::vector<TBitmap> NormalKeys_;  // 1..KeyboardKeyCount while kept, else empty
};

// The keyboards composed for one screen. The keys at rest are shown either plain or tinted by
// finger, never both at once, so only one of the two is kept; the lit keys are kept while an
// exercise is typed. Composing reads the key files and is done outside a paint; a paint only
// copies from what is composed.
class TKeyboardPictures {
 public:
  // A skin's keyboards, none of them composed yet.
  void Reset(const TKeyboardLayout& layout);
  // From the start of an exercise until its typing is over every keyboard it shows is kept,
  // and the plain key pictures too, so that F4 composes the other keyboard at rest at once.
  void HoldForTyping(bool zones);
  // The keys at rest, in the place of the other kind if that one was composed.
  void ComposeResting(bool zones);
  // The lit keyboards and the kept key pictures are freed; the keyboard at rest stays.
  void ReleaseTyping();
  void Release();

  // The keys at rest as composed; empty when the other kind (or none) was.
  const TBitmap& Resting(bool zones) const;
  const TBitmap& Lit() const { return Lit_; }
  const TBitmap& ShiftedStrip() const { return ShiftedStrip_; }

  bool RestingHeld(bool zones) const { return RestingHeld_ && RestingKind_ == Kind(zones); }
  bool LitHeld() const { return !Lit_.Empty() || !ShiftedStrip_.Empty(); }

 private:
  static TKeyboardKind Kind(bool zones) {
    return zones ? TKeyboardKind::kZones : TKeyboardKind::kNormal;
  }

  std::optional<TKeyboardComposer> Composer_;
  bool Typing_ = false;
  TBitmap Resting_;
  bool RestingHeld_ = false;
  TKeyboardKind RestingKind_ = TKeyboardKind::kNormal;
  TBitmap Lit_, ShiftedStrip_;
};
