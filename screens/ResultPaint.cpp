/*
 * Paints the end of an exercise: the two result lines fading out, the ordinary result and the
 * result with fireworks. The fade and the fireworks compose their frame anew on each call. The
 * ordinary result draws just the parts its dirty flags name and then clears those flags, so
 * whatever changes a line or the Enter picture has to set the matching flag before the next paint.
 */
#include <algorithm>
#include <vector>

#include "screens/ExerciseScreen.h"

void TExerciseScreen::PaintFadeOut() {
  TCanvas& frame = C.Painter.BeginFrame();
  frame.Clear(C.Options.BackColor);
  // The background colour with the fade level as its alpha. Laid over a line, it hides nothing at
  // 0 and covers the text at 255; the clamp keeps the level within one byte.
  const TColor veil = (C.Options.BackColor & 0x00FFFFFFu) |
                      (static_cast<TColor>(std::clamp(Motion.FadeLevel, 0, 255)) << 24);
  const TRect& e = C.Layout.ErrorsLineRegion;
  const TRect& s = C.Layout.SpeedLineRegion;
  C.Painter.DrawCentred(frame, gsRed, Ex.ErrorsLine, e.Top);
  frame.FillRect(veil, e.Left, e.Top, e.Width(), e.Height());
  C.Painter.DrawCentred(frame, gsGreen, Ex.SpeedLine, s.Top);
  frame.FillRect(veil, s.Left, s.Top, s.Width(), s.Height());
}

void TExerciseScreen::PaintResult(const TRect& clip) {
  // A clip of the whole window means nothing on it can be relied on, so all parts are redrawn
  // whatever the flags say.
  if (RectsEqual(clip, C.Layout.ClientRegion)) Dirty.FullRedraw = true;
  TDirtyFlags& d = Dirty;
  const bool full = d.FullRedraw;
  const bool picture = !C.Skin.BackgroundImage.Empty();
  const TRect& e = C.Layout.ErrorsLineRegion;
  const TRect& s = C.Layout.SpeedLineRegion;
  const TRect& enter = C.Layout.EnterRegion;
  const TImageEntry& frameImage = C.Skin.EnterFrame(EnterAnim.Frame);

  const bool errors = d.ErrorsDirty || full, speed = d.SpeedDirty || full,
             anim = d.EnterDirty || full;
  // The painter is told beforehand which places will be drawn; a full redraw names the client
  // region alone, since it contains the others.
  std::vector<TRect> parts;
  if (full) {
    parts.push_back(C.Layout.ClientRegion);
  } else {
    if (errors) parts.push_back(e);
    if (speed) parts.push_back(s);
    if (anim) parts.push_back(enter);
  }
  TCanvas& frame = C.Painter.BeginFrame(parts);
  if (full) C.Painter.FillBackground(frame);

  if (errors) {
    if (picture) C.Painter.RestoreBackground(frame, e);
    C.Painter.DrawCentred(frame, gsRed, Ex.ErrorsLine, e.Top);
  }
  if (speed) {
    if (picture) C.Painter.RestoreBackground(frame, s);
    C.Painter.DrawCentred(frame, gsGreen, Ex.SpeedLine, s.Top);
  }
  // These two texts have no dirty flag of their own, so a change to them shows only after a full
  // redraw.
  if (full) {
    C.Painter.DrawCentred(frame, gsBlue, FailedKeysText, C.Layout.FailedKeysRegion.Top);
    C.Painter.DrawCentred(frame, gsGreen, NewKeysText, C.Layout.NewKeysRegion.Top);
  }
  if (anim) {
    // Over a picture, the area restored is the size of the current animation frame; over a plain
    // colour the whole Enter region is filled.
    if (picture)
      C.Painter.RestoreBackground(frame, {enter.Left, enter.Top, enter.Left + frameImage.Width,
                                          enter.Top + frameImage.Height});
    else
      frame.FillRect(C.Options.BackColor, enter.Left, enter.Top, enter.Width(), enter.Height());
    frame.DrawImage(frameImage.Image, enter.Left, enter.Top);
  }

  d.FullRedraw = d.ErrorsDirty = d.SpeedDirty = d.EnterDirty = false;
}

// The whole frame in the order it is layered; a fireworks step has the window clipped to the
// sparks' places and the Enter picture, so that only those are composed.
void TExerciseScreen::PaintRecordResult() {
  TCanvas& frame = C.Painter.BeginBackgroundFrame();
  const int side = 50 * C.Skin.PictureScale;
  for (const TFirework& fw : Fireworks) {
    // A firework with a negative age has no sparks drawn.
    if (fw.Age < 0) continue;
    for (const TParticle& p : fw.Particles)
      frame.DrawImageScaled(C.Skin.SalutImages[static_cast<size_t>(std::clamp(p.Image, 1, 3))], p.X,
                            p.Y, side, side);
  }
  // Drawn after the sparks, so the texts and the Enter picture stay readable on top of them.
  C.Painter.DrawCentred(frame, gsRed, Ex.ErrorsLine, C.Layout.ErrorsLineRegion.Top);
  C.Painter.DrawCentred(frame, gsGreen, Ex.SpeedLine, C.Layout.SpeedLineRegion.Top);
  const TImageEntry& enter = C.Skin.EnterFrame(EnterAnim.Frame);
  frame.DrawImage(enter.Image, C.Layout.EnterRegion.Left, C.Layout.EnterRegion.Top);
  C.Painter.DrawCentred(frame, gsBlue, FailedKeysText, C.Layout.FailedKeysRegion.Top);
  C.Painter.DrawCentred(frame, gsGreen, NewKeysText, C.Layout.NewKeysRegion.Top);
}
