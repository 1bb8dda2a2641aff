// The exercise's parts as the screen shows them: in which states each is drawn, where, and by
// which paint; marking a part changed invalidates its rectangle and records it for the paint.
#include <algorithm>

#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "exercise/KeyMap.h"
#include "screens/TypingPaint.h"

namespace {

constexpr uint16_t In(std::initializer_list<uint8_t> states) {
  uint16_t bits = 0;
  for (uint8_t s : states) bits |= static_cast<uint16_t>(1u << s);
  return bits;
}

constexpr bool Includes(uint16_t states, uint8_t state) { return (states >> state) & 1u; }

constexpr uint16_t Arriving = In({vsTextArriving}), Typing = In({vsTyping}),
                   Leaving = In({vsTextLeaving}), Result = In({vsResult}),
                   Lines = In({vsTextArriving, vsTyping, vsTextLeaving});

}  // namespace

struct TExerciseScreen::TTypingPart {
  TExercisePart Part;
  uint16_t Shown;  // the states whose paint draws it once it changed
  uint16_t Whole;  // the states whose whole repaint draws it
  TRect (*Area)(const TExerciseScreen& s);
  void (TTypingPaint::*Draw)();
};

// In the order a frame is composed.
const TExerciseScreen::TTypingPart TExerciseScreen::PartTable[] = {
    {epCountdown, Arriving, Arriving, [](const TExerciseScreen& s) { return s.CountdownRect(); },
     &TTypingPaint::Countdown},
    {epHelpLine, Typing, Typing, [](const TExerciseScreen& s) { return s.C.Layout.HelpLineRegion; },
     &TTypingPaint::HelpLine},
    {epErrors, Typing, Typing, [](const TExerciseScreen& s) { return s.C.Layout.ErrorsLineRegion; },
     &TTypingPaint::TypingErrors},
    {epErrors, Result, Result, [](const TExerciseScreen& s) { return s.C.Layout.ErrorsLineRegion; },
     &TTypingPaint::ResultErrors},
    {epSpeed, Arriving | Typing, Typing,
     [](const TExerciseScreen& s) { return s.C.Layout.SpeedLineRegion; },
     &TTypingPaint::TypingSpeed},
    {epSpeed, Result, Result, [](const TExerciseScreen& s) { return s.C.Layout.SpeedLineRegion; },
     &TTypingPaint::ResultSpeed},
    {epTextLine, Lines, Lines, [](const TExerciseScreen& s) { return s.C.Layout.TextLineRegion; },
     &TTypingPaint::TextLine},
    {epKeyboard, Typing | Leaving, Typing | Leaving,
     [](const TExerciseScreen& s) { return s.C.Layout.KeyboardRegion; }, &TTypingPaint::Keyboard},
    {epTypedLine, Lines, Lines, [](const TExerciseScreen& s) { return s.C.Layout.TypedLineRegion; },
     &TTypingPaint::TypedLine},
    // The name goes with the finished line, but a whole repaint of the leaving line has none.
    {epFingerHint, Typing | Leaving, Typing,
     [](const TExerciseScreen& s) { return s.FingerHintRect(); }, &TTypingPaint::FingerHint},
    {epEnter, Result, Result, [](const TExerciseScreen& s) { return s.EnterArea(); },
     &TTypingPaint::ResultEnter},
};

void TExerciseScreen::MarkChanged(TExerciseParts parts) {
  TExerciseChange change;
  change.Parts = parts;
  MarkChanged(change);
}

void TExerciseScreen::MarkChanged(const TExerciseChange& change) {
  const TExerciseParts parts = change.Parts;
  const TLayout& l = C.Layout;
  IScreenHost& host = C.Host;
  if (parts.Has(epWhole)) host.Invalidate(l.ClientRegion);
  TExerciseParts done;  // a part drawn in two ways has two rows and one rectangle
  for (const TTypingPart& row : PartTable) {
    const TExercisePart part = row.Part;
    if (!parts.Has(part) || done.Has(part)) continue;
    done.Add(part);
    switch (part) {
      // The countdown's whole line fades, whatever its text covers.
      case epCountdown: host.Invalidate(l.CountdownRegion); break;
      case epTextLine:
        if (change.TextLine == tlMoved)
          host.Invalidate(MovedText(change.MovedFrom, change.MovedTo));
        else if (change.TextLine == tlRegion)
          host.Invalidate(l.TextLineRegion);
        else if (!Pending.Has(epTextLine))
          host.Invalidate(GlyphRows(l.TextLineRegion));
        break;
      case epTypedLine: host.Invalidate(TypedLineRect(change)); break;
      default: host.Invalidate(row.Area(*this)); break;
    }
  }
  if (parts.Has(epKeys)) {
    for (int k : change.Keys) {
      InvalidateKey(k);
      PendingKeys.push_back(k);
    }
  }
  if (parts.Has(epSparks)) InvalidateSparks();
  Pending.Add(parts);
}

void TExerciseScreen::PaintParts(const TRect& clip) {
  if (RectsEqual(clip, C.Layout.ClientRegion)) Pending.Add(epWhole);
  const bool full = Pending.Has(epWhole);
  const uint8_t state = State();
  const auto drawn = [&](const TTypingPart& row) {
    return (Includes(row.Shown, state) && Pending.Has(row.Part)) ||
           (full && Includes(row.Whole, state));
  };
  std::vector<TRect> parts;
  if (full) {
    parts.push_back(C.Layout.ClientRegion);
  } else {
    for (const TTypingPart& row : PartTable)
      if (drawn(row)) parts.push_back(row.Area(*this));
  }
  TCanvas& frame = C.Painter.BeginFrame(parts);
  if (full) C.Painter.FillBackground(frame);
  TTypingPaint paint{*this, frame};
  for (const TTypingPart& row : PartTable)
    if (drawn(row)) (paint.*row.Draw)();
  if (state == vsResult && full) PaintResultLines(frame);
  if (state == vsTyping && C.Options.ShowKeyboard &&
      (Pending.Has(epKeys) || full || paint.KeyboardDrawn))
    PaintKeys(full || paint.KeyboardDrawn);
  if (state == vsResult) EnterAnim.DrawnFrame = EnterAnim.Frame;

  Pending.Remove(epWhole);
  for (const TTypingPart& row : PartTable) {
    // The speed line lies under the countdown's fading line, whose every step clears it.
    if (row.Part == epSpeed && state == vsTextArriving) continue;
    if (Includes(row.Shown, state)) Pending.Remove(row.Part);
  }
  if (state == vsTyping) {
    Pending.Remove(epKeys);
    PendingKeys.clear();
  }
}

// ---- the rectangles ----

TRect TExerciseScreen::CountdownRect() const {
  const int w = C.Painter.GlyphTextWidth(gsBlue, Exercise().CountdownLine);
  const int x = (C.Painter.ClientWidth() - w - C.Skin.TextPacking) / 2;
  return {x, C.Layout.CountdownRegion.Top, x + w + C.Skin.TextPacking,
          C.Layout.CountdownRegion.Bottom};
}

TRect TExerciseScreen::FingerHintRect() const { return C.Skin.FingerHintPlace; }

TRect TExerciseScreen::EnterArea() const {
  const TRect& e = C.Layout.EnterRegion;
  return UnionRect(e, EnterStepRect(e, C.Skin, EnterAnim));
}

void TExerciseScreen::InvalidateSparks() {
  const int side = 50 * C.Skin.PictureScale;
  for (const TFirework& fw : Fireworks) {
    if (fw.Age < 0) continue;
    for (const TParticle& p : fw.Particles) C.Host.Invalidate({p.X, p.Y, p.X + side, p.Y + side});
  }
}

// The glyphs of a line are drawn at the top of its band; the rows below the tallest of them
// show the band alone, which changes only with the band's colour.
TRect TExerciseScreen::GlyphRows(const TRect& band) const {
  int height = 0;
  for (const TImageEntry& g : C.Skin.Glyphs) height = std::max(height, g.Height);
  return {band.Left, band.Top, band.Right, std::min(band.Bottom, band.Top + height)};
}

// Beside the glyphs the band shows itself and the stop line, which no step changes. The text is
// drawn in up to three colours, each set with its own widths: its reach is the widest of them
// and a glyph more.
TRect TExerciseScreen::MovedText(int64_t fromX, int64_t toX) const {
  const T1251String& text = Exercise().ExerciseText;
  int64_t reach = 0;
  for (TGlyphSet set : {gsBlue, gsRed, gsGreen})
    reach = std::max<int64_t>(reach, C.Painter.GlyphTextWidth(set, text));
  int widest = 0;
  for (const TImageEntry& g : C.Skin.Glyphs) widest = std::max(widest, g.Width);
  const TRect rows = GlyphRows(C.Layout.TextLineRegion);
  const auto clamped = [&rows](int64_t x) {
    return static_cast<int>(std::clamp<int64_t>(x, rows.Left, rows.Right));
  };
  return {clamped(std::min(fromX, toX)), rows.Top, clamped(std::max(fromX, toX) + reach + widest),
          rows.Bottom};
}

// A glyph added or taken back changes its own place; a glyph the skin does not draw, or any
// other change of the text, the rows of the line's glyphs; a change of colour the whole band.
TRect TExerciseScreen::TypedLineRect(const TExerciseChange& change) const {
  const TRect& band = C.Layout.TypedLineRegion;
  if (change.TypedLine == tyBand) return band;
  const TRect rows = GlyphRows(band);
  const int p = GlyphIndex(change.TypedGlyph);
  if (change.TypedLine != tyGlyph || p == 0) return rows;
  const TGlyphSet set = change.TypedRed ? gsRed : gsGreen;
  // The typing point is a whole pixel at every picture scale.
  const int pen = static_cast<int>(TypingPointX) * C.Skin.PictureScale +
                  C.Painter.GlyphTextWidth(set, change.TypedShorter);
  const TImageEntry& g = C.Skin.Glyphs[set + p];
  return {pen, rows.Top, pen + g.Width, rows.Bottom};
}

void TExerciseScreen::InvalidateKey(int position) {
  int key = BaseKey(position);
  if (key < 1 || key > KeyboardKeyCount) return;
  const TKeyRect& r = C.Skin.KeyRects[key];
  int left = C.Layout.KeyboardRegion.Left + r.X;
  int top = C.Layout.KeyboardRegion.Top + r.Y;
  C.Host.Invalidate({left, top, left + r.Width, top + r.Height});
}
