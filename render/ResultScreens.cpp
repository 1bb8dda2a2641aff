/*
 * Draws the errors line and the speed line in three ways: sinking under a veil of background
 * colour, together with an animated picture, and over fireworks. PaintResult redraws only the
 * parts whose Dirty flags are set and then clears those flags; the other two paint a whole frame
 * on each call. Layout gives the positions, while Motion.FadeLevel, EnterFrame and Fireworks hold
 * the animation state, which is only read here.
 */
#include <algorithm>
#include <vector>

#include "app/frmMain.h"

namespace {

void Centred(TfrmMain& f, TCanvas& frame, TGlyphSet set, const std::string& text, int y) {
  f.DrawGlyphText(frame, set, text, (f.ClientWidth() - f.GlyphTextWidth(set, text)) / 2, y);
}

// Holding the index to 1..21 means entry 0 is never picked, and the array needs at least 22
// entries.
const TImageEntry& CurrentEnterFrame(const TfrmMain& f) {
  return f.Skin.EnterFrames[static_cast<size_t>(std::clamp(f.EnterFrame, 1, 21))];
}

}  // namespace

void TfrmMain::PaintFadeOut() {
  TCanvas& frame = BeginFrame();
  frame.Clear(Options.BackColor);
  // The fade level becomes the alpha byte above the background's RGB: 0 leaves the text as drawn,
  // 255 covers it completely.
  const TColor veil = (Options.BackColor & 0x00FFFFFFu) |
                      (static_cast<TColor>(std::clamp(Motion.FadeLevel, 0, 255)) << 24);
  const TRect& e = Layout.ErrorsLineRegion;
  const TRect& s = Layout.SpeedLineRegion;
  Centred(*this, frame, gsRed, Ex.ErrorsLine, e.Top);
  frame.FillRect(veil, e.Left, e.Top, e.Width(), e.Height());
  Centred(*this, frame, gsGreen, Ex.SpeedLine, s.Top);
  frame.FillRect(veil, s.Left, s.Top, s.Width(), s.Height());
}

void TfrmMain::PaintResult(const TRect& clip) {
  // A clip equal to the client area forces every part to be redrawn, whatever its own flag says.
  if (RectsEqual(clip, Layout.ClientRegion)) Dirty.FullRedraw = true;
  TDirtyFlags& d = Dirty;
  const bool full = d.FullRedraw;
  const bool picture = !Skin.BackgroundImage.Empty();
  const TRect& e = Layout.ErrorsLineRegion;
  const TRect& s = Layout.SpeedLineRegion;
  const TRect& enter = Layout.EnterRegion;
  const TImageEntry& frameImage = CurrentEnterFrame(*this);

  const bool errors = d.ErrorsDirty || full, speed = d.SpeedDirty || full,
             anim = d.EnterDirty || full;
  std::vector<TRect> parts;
  if (full) {
    parts.push_back(Layout.ClientRegion);
  } else {
    if (errors) parts.push_back(e);
    if (speed) parts.push_back(s);
    if (anim) parts.push_back(enter);
  }
  TCanvas& frame = BeginFrame(parts);
  if (full) FillBackground(frame);

  if (errors) {
    if (picture) RestoreBackground(frame, e);
    Centred(*this, frame, gsRed, Ex.ErrorsLine, e.Top);
  }
  if (speed) {
    if (picture) RestoreBackground(frame, s);
    Centred(*this, frame, gsGreen, Ex.SpeedLine, s.Top);
  }
  if (anim) {
    // The previous picture is wiped first, or it would show through transparent pixels of the next
    // one. Over a background picture only the current image's own size is restored.
    if (picture)
      RestoreBackground(frame, {enter.Left, enter.Top, enter.Left + frameImage.Width,
                                enter.Top + frameImage.Height});
    else
      frame.FillRect(Options.BackColor, enter.Left, enter.Top, enter.Width(), enter.Height());
    frame.DrawImage(frameImage.Image, enter.Left, enter.Top);
  }

  d.FullRedraw = d.ErrorsDirty = d.SpeedDirty = d.EnterDirty = false;
}

void TfrmMain::PaintRecordResult() {
  TCanvas& frame = BeginBackgroundFrame();
  for (const TFirework& fw : Fireworks) {
    if (fw.Age < 0) continue;
    // Particles are stretched to 50 by 50 whatever the size of their image.
    for (const TParticle& p : fw.Particles)
      frame.DrawImageScaled(Skin.SalutImages[static_cast<size_t>(std::clamp(p.Image, 1, 3))], p.X,
                            p.Y, 50, 50);
  }
  Centred(*this, frame, gsRed, Ex.ErrorsLine, Layout.ErrorsLineRegion.Top);
  Centred(*this, frame, gsGreen, Ex.SpeedLine, Layout.SpeedLineRegion.Top);
  const TImageEntry& enter = CurrentEnterFrame(*this);
  frame.DrawImage(enter.Image, Layout.EnterRegion.Left, Layout.EnterRegion.Top);
}
