/*
 * Paints the exercise screen along two paths. The steps of TTypingPaint each redraw one region on
 * a frame they already hold, reading the exercise, options, skin and layout through F; the
 * countdown and pause screens begin their own frame. Lit keys bypass the frame: PaintKeys draws
 * single key cells straight onto the paint window, over the resting keyboard. Both paths take the
 * resting picture from NormalKeyboard and redraw the marks of new keys after it, so a key looks
 * the same whichever path drew it last.
 */
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "screens/TypingPaint.h"
#include "skin/HelpFont.h"

namespace {

// At most n characters of text from 1-based index i; nothing beyond the end.
T1251String Copy(const T1251String& text, int i, int n) {
  // A start below 1 moves to the first character without shortening n. The check after it must
  // come before substr, which throws on a start past the end and would read a negative n as a huge
  // count.
  if (i < 1) i = 1;
  if (n <= 0 || i > static_cast<int>(text.size())) return {};
  return text.substr(static_cast<size_t>(i - 1), static_cast<size_t>(n));
}

}  // namespace

void TExerciseScreen::PaintCountdown() {
  TCanvas& frame = C.Painter.BeginBackgroundFrame();
  C.Painter.DrawGlyphText(
      frame, gsBlue, Exercise().CountdownLine,
      (C.Painter.ClientWidth() - C.Painter.GlyphTextWidth(gsBlue, Exercise().CountdownLine)) / 2,
      C.Layout.CountdownRegion.Top);
}

// The screen as it stood, greyed, with the one line that says how to go on.
void TExerciseScreen::PaintPause() {
  TCanvas& frame = C.Painter.BeginFrame();
  const int w = C.Painter.ClientWidth(), h = C.Painter.ClientHeight();
  // The top byte is the alpha: 0xB0 is 176 of 255, so about a third of the old picture shows
  // through the grey.
  frame.FillRect(0xB0404040, 0, 0, w, h);
  const TSkinOptions& o = C.Skin.SkinOptions;
  TFontFace font = HelpFont(o);
  // Twice the help size, or a fortieth of the window height if that is more: help text of 10
  // points in a window 1200 high gives 30.
  font.SizePt = std::max(font.SizePt * 2, h / 40);
  const T1251String text = Ru("Пауза — нажмите Pause или F6");
  const TTextSize size = MeasureText(font, text);
  frame.DrawText(font, 0xFFFFFFFF, (w - size.Width) / 2.0, (h - size.Height) / 2.0, text);
}

void TExerciseScreen::TTypingPaint::Band(const TBitmap& band, const TRect& r) {
  Frame.DrawImageScaled(band, 0, r.Top, r.Width(), r.Height());
}

void TExerciseScreen::TTypingPaint::Centred(TGlyphSet set, const T1251String& text, int y) {
  F.C.Painter.DrawGlyphText(
      Frame, set, text, (F.C.Painter.ClientWidth() - F.C.Painter.GlyphTextWidth(set, text)) / 2, y);
}

// The whole region is restored first, so a shorter text leaves no ends of the longer one before
// it.
void TExerciseScreen::TTypingPaint::StatusLine(TGlyphSet set, const T1251String& text,
                                               const TRect& r) {
  F.C.Painter.RestoreBackground(Frame, r);
  Centred(set, text, r.Top);
}

// The line is drawn in up to three pieces: green for what is typed correctly, red for what was
// typed from the first error on, blue for the rest. Position is the 1-based index from which
// TypedText is counted. With Position 5, CorrectInWord 2 and three characters typed, an error
// pending, 1 to 6 are green, 7 is red and blue starts at 8.
void TExerciseScreen::TTypingPaint::TextLine() {
  const TRect& r = F.C.Layout.TextLineRegion;
  const TExercise& ex = F.Exercise();
  const T1251String& text = ex.ExerciseText;
  // Rounded once to a whole pixel and shared by all the pieces, so they move together.
  const double x = static_cast<double>(RoundHalfEven(F.LineMotion().LineX));
  const int y = r.Top;
  Band(F.Pictures.BlueBand(), r);
  if (F.State() == vsTextLeaving) {
    F.C.Painter.DrawGlyphText(Frame, F.C.Options.Lighting ? gsGreen : gsBlue, text, x, y);
  } else if (!F.C.Options.Lighting) {
    F.C.Painter.DrawGlyphText(Frame, gsBlue, text, x, y);
  } else {
    const int p = ex.Position, c = ex.CorrectInWord;
    const int l = static_cast<int>(ex.TypedText.size());
    const T1251String done = Copy(text, 1, p + c - 1);
    F.C.Painter.DrawGlyphText(Frame, gsGreen, done, x, y);
    if (!ex.ErrorPending) {
      F.C.Painter.DrawGlyphText(Frame, gsBlue, Copy(text, p + c, 1000),
                                x + F.C.Painter.GlyphTextWidth(gsBlue, done), y);
    } else {
      // Each piece starts after the width of all the text before it, measured in the piece's own
      // glyph set.
      F.C.Painter.DrawGlyphText(Frame, gsRed, Copy(text, p + c, l - c),
                                x + F.C.Painter.GlyphTextWidth(gsRed, done), y);
      F.C.Painter.DrawGlyphText(Frame, gsBlue, Copy(text, p + l, static_cast<int>(text.size())),
                                x + F.C.Painter.GlyphTextWidth(gsBlue, Copy(text, 1, p + l - 1)),
                                y);
    }
  }
  // Drawn last, so it lies over the band and over text that has moved to the left edge.
  Frame.DrawImage(F.Pictures.StopLine(), 0, y);
}

// One error recolours the band and the whole typed text, not just the wrong characters. The text
// starts at a fixed point, scaled with the skin.
void TExerciseScreen::TTypingPaint::TypedLine() {
  const TRect& r = F.C.Layout.TypedLineRegion;
  const bool error = F.Exercise().ErrorPending;
  Band(error ? F.Pictures.RedBand() : F.Pictures.GreenBand(), r);
  F.C.Painter.DrawGlyphText(Frame, error ? gsRed : gsGreen, F.Exercise().TypedText,
                            TypingPointX * F.C.Skin.PictureScale, r.Top);
}

void TExerciseScreen::TTypingPaint::HelpLine() {
  const TRect& r = F.C.Layout.HelpLineRegion;
  const TSkinOptions& o = F.C.Skin.SkinOptions;
  F.C.Painter.RestoreBackground(Frame, r);
  const TFontFace font = HelpFont(o);
  const THelpTextHeights heights = MeasureHelpText(o);
  const double width = r.Right - r.Left;
  const int s = F.C.Skin.PictureScale;
  // A colour of 0 means no strip. The strip is measured up from the bottom of the region by the
  // double text height, while the text below uses the single height.
  if (o.HelpLineBackColor != 0) {
    const int t = heights.Double;
    Frame.FillRect(o.HelpLineBackColor, 0, r.Bottom - 10 * s - t, width, t + 10 * s);
  }
  const int t2 = heights.Single;
  const T1251String f2 = Ru("F2 - Вкл/Выкл Подсветку"), f3 = Ru("F3 - Вкл/Выкл Клавиатуру"),
                    f4 = Ru("F4 - Вкл/Выкл Зоны пальцев");
  const double y = r.Bottom - t2 - 5 * s;
  // F3 in the middle, F2 and F4 beside it.
  const double w3 = MeasureText(font, f3).Width, x3 = (width - w3) / 2;
  Frame.DrawText(font, o.HelpTextColor, x3 - MeasureText(font, f2).Width - 20 * s, y, f2);
  Frame.DrawText(font, o.HelpTextColor, x3, y, f3);
  Frame.DrawText(font, o.HelpTextColor, x3 + w3 + 20 * s, y, f4);
  const T1251String sound = F.C.Options.Sound == slOff      ? Ru("F5 - Звук: выкл")
                            : F.C.Options.Sound == slEvents ? Ru("F5 - Звук: события")
                                                            : Ru("F5 - Звук: и клавиши");
  Frame.DrawText(font, o.HelpTextColor, 20 * s, y, sound);
  // Switching Caps Lock off needs no erasing here: the background restored above has already
  // removed the notice.
  if (F.Midend.CapsLock()) {
    const T1251String caps = Ru("Caps Lock включён");
    Frame.DrawText(font, o.HelpTextColor, width - MeasureText(font, caps).Width - 20 * s, y, caps);
  }
}

// The blank picture is the fallback: it is drawn when zones are off, outside typing, or when the
// hint character has no picture.
void TExerciseScreen::TTypingPaint::FingerHint() {
  const TRect r = F.FingerHintRect();
  const TBitmap* hint = &F.C.Skin.FingerHintBlank;
  if (F.C.Options.FingerZones && F.State() == vsTyping) {
    const TBitmap& words = F.Pictures.FingerHint(F.Midend.HintChar());
    if (!words.Empty()) hint = &words;
  }
  Frame.DrawImage(*hint, r.Left, r.Top);
}

void TExerciseScreen::TTypingPaint::Keyboard() {
  KeyboardDrawn = F.C.Options.ShowKeyboard;
  const TRect& k = F.C.Layout.KeyboardRegion;
  const TSkin& s = F.C.Skin;
  if (F.C.Options.ShowKeyboard) {
    Frame.DrawImageScaled(F.NormalKeyboard(), k.Left, k.Top, s.KeyboardWidth, s.KeyboardHeight);
    // The keyboard picture covers the marks, so they are drawn again after it. With the keyboard
    // hidden, its region is cleared during typing only; in other states it stays untouched.
    for (int key : F.NewKeys) F.MarkNewKey(Frame, key);
  } else if (F.State() == vsTyping)
    F.C.Painter.RestoreBackground(Frame, k);
}

// Copies cell k of the picture to the place of key t, in the size of cell k. The two differ when a
// lit key takes its picture from another cell. Numbers start at 1; those outside the table are
// ignored.
void TExerciseScreen::DrawKeyPart(TCanvas& window, const TBitmap& picture, int k, int t) const {
  if (k < 1 || k > KeyTableSize || t < 1 || t > KeyTableSize) return;
  const TKeyRect& part = C.Skin.KeyRects[k];
  const TKeyRect& at = C.Skin.KeyRects[t];
  window.DrawImagePart(picture, C.Layout.KeyboardRegion.Left + at.X,
                       C.Layout.KeyboardRegion.Top + at.Y, part.X, part.Y, part.Width, part.Height);
  // The copied cell has just covered the mark of a new key, so it is put back.
  if (std::find(NewKeys.begin(), NewKeys.end(), t) != NewKeys.end()) MarkNewKey(window, t);
}

void TExerciseScreen::MarkNewKey(TCanvas& window, int t) const {
  // A bright frame with a dark edge inside, seen on dark and light keys alike.
  const int s = C.Skin.PictureScale;
  // The fill of 0 is fully transparent and leaves the key's face visible.
  MarkKey(window, t, 0, 0xFF10D8FFu, 3 * s);
  if (t < 1 || t > KeyboardKeyCount) return;
  const TKeyRect& at = C.Skin.KeyRects[t];
  // The offset of 3.5 sets the dark line just inside the bright frame. At scale 2 the frame takes
  // pixels 0 to 6 and the line, 2 wide and centred on 7, takes 6 to 8.
  window.DrawRectangle(0xFF08304Au, s, C.Layout.KeyboardRegion.Left + at.X + 3.5 * s,
                       C.Layout.KeyboardRegion.Top + at.Y + 3.5 * s, at.Width - 7 * s,
                       at.Height - 7 * s);
}

// A width of 0 or less means 2 pixels times the skin scale. The four strips overlap at the
// corners, so a translucent frame colour would show darker there; the callers here pass opaque
// ones.
void TExerciseScreen::MarkKey(TCanvas& window, int t, TColor fill, TColor frame, int width) const {
  if (t < 1 || t > KeyboardKeyCount) return;
  const TKeyRect& at = C.Skin.KeyRects[t];
  const int x = C.Layout.KeyboardRegion.Left + at.X, y = C.Layout.KeyboardRegion.Top + at.Y;
  const int w = width > 0 ? width : 2 * C.Skin.PictureScale;
  window.FillRect(fill, x, y, at.Width, at.Height);
  window.FillRect(frame, x, y, at.Width, w);
  window.FillRect(frame, x, y + at.Height - w, at.Width, w);
  window.FillRect(frame, x, y, w, at.Height);
  window.FillRect(frame, x + at.Width - w, y, w, at.Height);
}

// Used for the whole keyboard and for single keys alike, so a key put back to rest matches its
// neighbours.
const TBitmap& TExerciseScreen::NormalKeyboard() const {
  return Pictures.Keyboards().Resting(C.Options.FingerZones);
}

// The fade lays the plain background colour over the finished text, so with a background picture
// nothing is drawn here.
void TExerciseScreen::TTypingPaint::Countdown() {
  if (!F.C.Skin.BackgroundImage.Empty()) return;
  const TRect& r = F.C.Layout.CountdownRegion;
  const TRect drawn = F.CountdownRect();
  const TOptions& o = F.C.Options;
  Frame.FillRect(o.BackColor, r.Left, r.Top, r.Width(), r.Height());
  F.C.Painter.DrawGlyphText(Frame, gsBlue, F.Exercise().CountdownLine, drawn.Left, r.Top);
  // The alpha of the background colour is replaced by the fade level: 0xFF102030 at level 128
  // becomes 0x80102030. Level 0 leaves the text clear and 255 hides it. The clamp keeps the level
  // within its eight bits.
  const TColor veil = (o.BackColor & 0x00FFFFFFu) |
                      (static_cast<TColor>(std::clamp(F.LineMotion().FadeLevel, 0, 255)) << 24);
  Frame.FillRect(veil, drawn.Left, r.Top, drawn.Width(), r.Height());
}

void TExerciseScreen::TTypingPaint::TypingErrors() {
  StatusLine(gsRed, F.Exercise().ErrorsLine, F.C.Layout.ErrorsLineRegion);
}

void TExerciseScreen::TTypingPaint::TypingSpeed() {
  StatusLine(gsGreen, F.Exercise().SpeedLine, F.C.Layout.SpeedLineRegion);
}

void TExerciseScreen::TTypingPaint::ResultErrors() {
  const TRect& e = F.C.Layout.ErrorsLineRegion;
  // Only a background picture is restored; on a plain background the text goes onto what the frame
  // already holds.
  if (!F.C.Skin.BackgroundImage.Empty()) F.C.Painter.RestoreBackground(Frame, e);
  F.C.Painter.DrawCentred(Frame, gsRed, F.Exercise().ErrorsLine, e.Top);
}

void TExerciseScreen::TTypingPaint::ResultSpeed() {
  const TRect& s = F.C.Layout.SpeedLineRegion;
  if (!F.C.Skin.BackgroundImage.Empty()) F.C.Painter.RestoreBackground(Frame, s);
  F.C.Painter.DrawCentred(Frame, gsGreen, F.Exercise().SpeedLine, s.Top);
}

// The frames of a skin's prompt may differ in size: the place of the frame shown before is
// cleared with the place of the new one.
void TExerciseScreen::TTypingPaint::ResultEnter() {
  const TRect& enter = F.C.Layout.EnterRegion;
  const TRect area = EnterStepRect(enter, F.C.Skin, F.EnterAnim);
  if (!F.C.Skin.BackgroundImage.Empty()) {
    F.C.Painter.RestoreBackground(Frame, area);
  } else {
    // The plain fill takes in the whole prompt region as well as the area of the two frames.
    const TRect r = UnionRect(enter, area);
    Frame.FillRect(F.C.Options.BackColor, r.Left, r.Top, r.Width(), r.Height());
  }
  Frame.DrawImage(F.C.Skin.EnterFrame(F.EnterAnim.Frame).Image, enter.Left, enter.Top);
}

// Handles the lit keys together with PendingKeys, the places that may have to go back to rest.
// With 5 and 9 pending and 9 and 12 lit, 5 is drawn at rest and 9 and 12 lit; after a whole
// keyboard, 5 is skipped. PaintWindow must be set, as it is dereferenced at once.
void TExerciseScreen::PaintKeys(bool wholeKeyboard) {
  TCanvas& window = *C.Painter.PaintWindow;
  const std::vector<TLitKey> lit = Midend.LitKeys();
  std::vector<int> places = PendingKeys;
  for (const TLitKey& k : lit) places.push_back(k.Place);
  // Sorting comes first because unique drops only neighbouring duplicates; a place both pending
  // and lit is then drawn once.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (int p : places) {
    // A key not lit goes back to rest only where it was lit; a whole keyboard starts at rest.
    const bool shown =
        std::any_of(lit.begin(), lit.end(), [p](const TLitKey& k) { return k.Place == p; });
    if (!shown && wholeKeyboard) continue;
    // The resting picture goes under every look. Without it the translucent red veil of a refused
    // key would grow denser with each repaint.
    DrawKeyPart(window, NormalKeyboard(), p, p);
    for (const TLitKey& k : lit) {
      if (k.Place != p) continue;
      if (k.Look == klWrong) {
        // The refused key: its normal picture under a red veil with a red frame, drawn by the
        // program so that every skin shows it.
        MarkKey(window, p, 0x66E02020u, 0xFFE02020u);
      } else {
        // Part numbers up to KeyboardKeyCount are cut from the lit keyboard, higher ones from the
        // shifted strip; either way the piece lands on place p.
        DrawKeyPart(window,
                    k.Part <= KeyboardKeyCount ? Pictures.Keyboards().Lit()
                                               : Pictures.Keyboards().ShiftedStrip(),
                    k.Part, p);
      }
    }
  }
}
