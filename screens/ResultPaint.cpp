/*
 * Paints the end of an exercise: the two result lines as they fade, then the record's frame with
 * fireworks, the Enter picture and the advice lines. Both painters compose the frame from back to
 * front, so the order of the calls decides what covers what.
 */
#include <algorithm>
#include <vector>

#include "screens/ExerciseScreen.h"

void TExerciseScreen::PaintFadeOut() {
  TCanvas& frame = C.Painter.BeginFrame();
  frame.Clear(C.Options.BackColor);
  // The background colour with the fade level as its alpha: 0 leaves a line fully visible, 255
  // hides it. Without the clamp a level of 256 would lose its top bit in the shift and become 0.
  // Each veil must follow its own line to cover it.
  const TColor veil = (C.Options.BackColor & 0x00FFFFFFu) |
                      (static_cast<TColor>(std::clamp(LineMotion().FadeLevel, 0, 255)) << 24);
  const TRect& e = C.Layout.ErrorsLineRegion;
  const TRect& s = C.Layout.SpeedLineRegion;
  C.Painter.DrawCentred(frame, gsRed, Exercise().ErrorsLine, e.Top);
  frame.FillRect(veil, e.Left, e.Top, e.Width(), e.Height());
  C.Painter.DrawCentred(frame, gsGreen, Exercise().SpeedLine, s.Top);
  frame.FillRect(veil, s.Left, s.Top, s.Width(), s.Height());
}

// The whole frame in the order it is layered; a fireworks step has the window clipped to the
// sparks' places and the Enter picture, so that only those are composed.
void TExerciseScreen::PaintRecordResult() {
  TCanvas& frame = C.Painter.BeginBackgroundFrame();
  const int side = 50 * C.Skin.PictureScale;
  for (const TFirework& fw : Fireworks) {
    if (fw.Age < 0) continue;
    // The sparks come first and so lie beneath the texts. The clamp keeps the picture index within
    // 1 to 3.
    for (const TParticle& p : fw.Particles)
      frame.DrawImageScaled(C.Skin.SalutImages[static_cast<size_t>(std::clamp(p.Image, 1, 3))], p.X,
                            p.Y, side, side);
  }
  C.Painter.DrawCentred(frame, gsRed, Exercise().ErrorsLine, C.Layout.ErrorsLineRegion.Top);
  C.Painter.DrawCentred(frame, gsGreen, Exercise().SpeedLine, C.Layout.SpeedLineRegion.Top);
  const TImageEntry& enter = C.Skin.EnterFrame(EnterAnim.Frame);
  frame.DrawImage(enter.Image, C.Layout.EnterRegion.Left, C.Layout.EnterRegion.Top);
  PaintResultLines(frame);
  // Notes which Enter picture this frame holds.
  EnterAnim.DrawnFrame = EnterAnim.Frame;
}

const T1251String& TExerciseScreen::SlowPairsLineText() const {
  // A margin of 20 times the scale is kept on each side: a window of 800 at scale 1 leaves 760,
  // and a text of 761 gives way to the short one, which is not measured.
  const int room = C.Painter.ClientWidth() - 40 * C.Skin.PictureScale;
  return C.Painter.GlyphTextWidth(gsBlue, SlowPairsText) <= room ? SlowPairsText : SlowPairsShort;
}

void TExerciseScreen::PaintResultLines(TCanvas& frame) {
  C.Painter.DrawCentred(frame, gsBlue, SlowPairsLineText(), C.Layout.SlowPairsRegion.Top);
  C.Painter.DrawCentred(frame, gsGreen, EvennessText, C.Layout.EvennessRegion.Top);
  C.Painter.DrawCentred(frame, gsBlue, FailedKeysText, C.Layout.FailedKeysRegion.Top);
  C.Painter.DrawCentred(frame, gsGreen, NewKeysText, C.Layout.NewKeysRegion.Top);
}
