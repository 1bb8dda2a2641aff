#include "skin/TypingPictures.h"

#include "skin/SkinLoader.h"

TBitmap MakeBand(const TRect& region, const TBitmap& line, const TPackedPicture& background,
                 TColor backColor) {
  TBitmap band = TBitmap::Create(region.Width(), region.Height(), false);
  PaintBackgroundUnder(band, background, region.Left, region.Top, backColor);
  if (!band.Empty()) {
    TCanvas c(band);
    c.FillRectTexture(line, 0, 0, band.Width(), band.Height());
  }
  return band;
}

TBitmap MakeStopLine(const TBitmap& picture, const TPackedPicture& background, int top,
                     TColor backColor, int scale) {
  const int width = 300 * scale;
  TBitmap stop = TBitmap::Create(width, 99 * scale, true);
  PaintBackgroundUnder(stop, background, 0, top, backColor);
  // alpha = round((299 - x) * 1.275) with the double nearest 1.275, which lies just below it:
  // the exact product never rounds a half upwards, so integer arithmetic gives it exactly.
  // A larger line repeats each column of that fade scale times.
  for (int x = 99 * scale; x < width; ++x)
    stop.SetColumnAlpha(x, static_cast<uint8_t>(((299 - x / scale) * 1275 + 499) / 1000));
  TCanvas c(stop);
  c.DrawImage(picture, width - picture.Width(), 0);
  return stop;
}

void TTypingPictures::Prepare(bool zones) {
  const TSkin& s = Skin_;
  const TSkinRest& r = s.Rest;
  // The old size's pictures are freed before the new ones are composed.
  Release();
  BlueBand_ = MakeBand(r.Typing.TextLineRegion, s.BlueLineImage, s.BackgroundImage, r.BackColor);
  RedBand_ = MakeBand(r.Typing.TypedLineRegion, s.RedLineImage, s.BackgroundImage, r.BackColor);
  GreenBand_ = MakeBand(r.Typing.TypedLineRegion, s.GreenLineImage, s.BackgroundImage, r.BackColor);
  StopLine_ = MakeStopLine(s.StopLineImage, s.BackgroundImage, r.Typing.TextLineRegion.Top,
                           r.BackColor, s.PictureScale);
  Keyboards_.Reset(s.KeyboardLayout);
  Keyboards_.HoldForTyping(zones);
}

void TTypingPictures::Release() {
  BlueBand_.Reset();
  RedBand_.Reset();
  GreenBand_.Reset();
  StopLine_.Reset();
  Keyboards_.ReleaseTyping();
  FingerHints_.Release();
}

bool TTypingPictures::Held() const {
  return !BlueBand_.Empty() || !RedBand_.Empty() || !GreenBand_.Empty() || !StopLine_.Empty() ||
         Keyboards_.LitHeld() || FingerHints_.Held();
}
