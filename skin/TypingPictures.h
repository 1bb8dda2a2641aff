#pragma once
// What the typing screens draw, composed from the loaded skin for one exercise: the bands under
// the text line and the typed line, the stop line, the keyboards and the finger's words.
#include "skin/FingerHints.h"
#include "skin/KeyboardPictures.h"
#include "skin/Skin.h"

class TTypingPictures {
 public:
  // The skin stays where it is for the life of the pictures; a new load of it is followed by
  // Prepare again before the next paint that draws them.
  explicit TTypingPictures(const TSkin& skin) : Skin_(skin) {}

  // Composes from the skin as it is now the bands, the stop line and the keyboards an exercise
  // shows, the keys at rest plain or with the zones; the finger's words of the last skin are
  // freed.
  void Prepare(bool zones);
  // F4's other keyboard at rest, before the paint that shows it.
  void ComposeResting(bool zones) { Keyboards_.ComposeResting(zones); }
  // The finger's words of a character, before the first paint that shows them.
  void ComposeFingerHint(char c) { FingerHints_.Compose(Skin_, static_cast<unsigned char>(c)); }
  // Once the typing is over: everything but the keyboard at rest shown last is freed.
  void Release();
  // Whether Release has anything to free.
  bool Held() const;

  const TBitmap& BlueBand() const { return BlueBand_; }
  const TBitmap& RedBand() const { return RedBand_; }
  const TBitmap& GreenBand() const { return GreenBand_; }
  const TBitmap& StopLine() const { return StopLine_; }  // over the text line's left end
  const TKeyboardPictures& Keyboards() const { return Keyboards_; }
  // Empty for a character without words or not composed.
  const TBitmap& FingerHint(char c) const { return FingerHints_[static_cast<unsigned char>(c)]; }

 private:
  const TSkin& Skin_;
  TBitmap BlueBand_, RedBand_, GreenBand_, StopLine_;
  TKeyboardPictures Keyboards_;
  TFingerHintPictures FingerHints_;
};

// A band of the typing screen: the background under the region with the line picture laid
// over it, repeated across the width from the band's left edge.
TBitmap MakeBand(const TRect& region, const TBitmap& line, const TPackedPicture& background,
                 TColor backColor);

// The background at the left end of the text line, fading out towards the right, with the
// stop picture at its right edge; scale times 300 x 99.
TBitmap MakeStopLine(const TBitmap& picture, const TPackedPicture& background, int top,
                     TColor backColor, int scale);
