#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "exercise/KeyMap.h"
#include "screens/ExerciseScreen.h"
#include "skin/HelpFont.h"

namespace {

// At most n characters of text from 1-based index i; nothing beyond the end.
std::string Copy(const std::string& text, int i, int n) {
  if (i < 1) i = 1;
  if (n <= 0 || i > static_cast<int>(text.size())) return {};
  return text.substr(static_cast<size_t>(i - 1), static_cast<size_t>(n));
}

}  // namespace

void TExerciseScreen::PaintCountdown() {
  TCanvas& frame = C.Painter.BeginBackgroundFrame();
  C.Painter.DrawGlyphText(
      frame, gsBlue, Ex.CountdownLine,
      (C.Painter.ClientWidth() - C.Painter.GlyphTextWidth(gsBlue, Ex.CountdownLine)) / 2,
      C.Layout.CountdownRegion.Top);
}

// The screen as it stood, greyed, with the one line that says how to go on.
void TExerciseScreen::PaintPause() {
  TCanvas& frame = C.Painter.BeginFrame();
  const int w = C.Painter.ClientWidth(), h = C.Painter.ClientHeight();
  frame.FillRect(0xB0404040, 0, 0, w, h);
  const TSkinOptions& o = C.Skin.SkinOptions;
  TFontFace font = HelpFont(o);
  font.SizePt = std::max(font.SizePt * 2, h / 40);
  const std::string text = Ru("Пауза — нажмите Pause или F6");
  const TTextSize size = MeasureText(font, text);
  frame.DrawText(font, 0xFFFFFFFF, (w - size.Width) / 2.0, (h - size.Height) / 2.0, text);
}

struct TExerciseScreen::TTypingPaint {
  TExerciseScreen& F;
  TCanvas& Frame;

  void Band(const TBitmap& band, const TRect& r) {
    Frame.DrawImageScaled(band, 0, r.Top, r.Width(), r.Height());
  }

  void Centred(TGlyphSet set, const std::string& text, int y) {
    F.C.Painter.DrawGlyphText(
        Frame, set, text, (F.C.Painter.ClientWidth() - F.C.Painter.GlyphTextWidth(set, text)) / 2,
        y);
  }

  void StatusLine(TGlyphSet set, const std::string& text, const TRect& r) {
    F.C.Painter.RestoreBackground(Frame, r);
    Centred(set, text, r.Top);
  }

  void TextLine() {
    const TRect& r = F.C.Layout.TextLineRegion;
    const TExercise& ex = F.Ex;
    const std::string& text = ex.ExerciseText;
    const double x = static_cast<double>(RoundHalfEven(F.Motion.LineX));
    const int y = r.Top;
    Band(F.Pictures.BlueBand(), r);
    if (F.State() == vsTextLeaving) {
      F.C.Painter.DrawGlyphText(Frame, F.C.Options.Lighting ? gsGreen : gsBlue, text, x, y);
    } else if (!F.C.Options.Lighting) {
      F.C.Painter.DrawGlyphText(Frame, gsBlue, text, x, y);
    } else {
      const int p = ex.Position, c = ex.CorrectInWord;
      const int l = static_cast<int>(ex.TypedText.size());
      const std::string done = Copy(text, 1, p + c - 1);
      F.C.Painter.DrawGlyphText(Frame, gsGreen, done, x, y);
      if (!ex.ErrorPending) {
        F.C.Painter.DrawGlyphText(Frame, gsBlue, Copy(text, p + c, 1000),
                                  x + F.C.Painter.GlyphTextWidth(gsBlue, done), y);
      } else {
        F.C.Painter.DrawGlyphText(Frame, gsRed, Copy(text, p + c, l - c),
                                  x + F.C.Painter.GlyphTextWidth(gsRed, done), y);
        F.C.Painter.DrawGlyphText(Frame, gsBlue, Copy(text, p + l, static_cast<int>(text.size())),
                                  x + F.C.Painter.GlyphTextWidth(gsBlue, Copy(text, 1, p + l - 1)),
                                  y);
      }
    }
    Frame.DrawImage(F.Pictures.StopLine(), 0, y);
  }

  void TypedLine() {
    const TRect& r = F.C.Layout.TypedLineRegion;
    const bool error = F.Ex.ErrorPending;
    Band(error ? F.Pictures.RedBand() : F.Pictures.GreenBand(), r);
    F.C.Painter.DrawGlyphText(Frame, error ? gsRed : gsGreen, F.Ex.TypedText,
                              TypingPointX * F.C.Skin.PictureScale, r.Top);
  }

  void HelpLine() {
    const TRect& r = F.C.Layout.HelpLineRegion;
    const TSkinOptions& o = F.C.Skin.SkinOptions;
    F.C.Painter.RestoreBackground(Frame, r);
    const TFontFace font = HelpFont(o);
    const THelpTextHeights heights = MeasureHelpText(o);
    const double width = r.Right - r.Left;
    const int s = F.C.Skin.PictureScale;
    if (o.HelpLineBackColor != 0) {
      const int t = heights.Double;
      Frame.FillRect(o.HelpLineBackColor, 0, r.Bottom - 10 * s - t, width, t + 10 * s);
    }
    const int t2 = heights.Single;
    const std::string f2 = Ru("F2 - Вкл/Выкл Подсветку"), f3 = Ru("F3 - Вкл/Выкл Клавиатуру"),
                      f4 = Ru("F4 - Вкл/Выкл Зоны пальцев");
    const double y = r.Bottom - t2 - 5 * s;
    // F3 in the middle, F2 and F4 beside it.
    const double w3 = MeasureText(font, f3).Width, x3 = (width - w3) / 2;
    Frame.DrawText(font, o.HelpTextColor, x3 - MeasureText(font, f2).Width - 20 * s, y, f2);
    Frame.DrawText(font, o.HelpTextColor, x3, y, f3);
    Frame.DrawText(font, o.HelpTextColor, x3 + w3 + 20 * s, y, f4);
    const std::string sound = F.C.Options.Sound == slOff      ? Ru("F5 - Звук: выкл")
                              : F.C.Options.Sound == slEvents ? Ru("F5 - Звук: события")
                                                              : Ru("F5 - Звук: и клавиши");
    Frame.DrawText(font, o.HelpTextColor, 20 * s, y, sound);
    if (F.CapsLock) {
      const std::string caps = Ru("Caps Lock включён");
      Frame.DrawText(font, o.HelpTextColor, width - MeasureText(font, caps).Width - 20 * s, y,
                     caps);
    }
  }

  // The finger for the next key, in words, while the zones are on.
  void FingerHint() {
    const TRect r = F.FingerHintRect();
    const TBitmap* hint = &F.C.Skin.FingerHintBlank;
    if (F.C.Options.FingerZones && F.State() == vsTyping) {
      const TBitmap& words = F.Pictures.FingerHint(F.HintChar());
      if (!words.Empty()) hint = &words;
    }
    Frame.DrawImage(*hint, r.Left, r.Top);
  }

  void Keyboard() {
    const TRect& k = F.C.Layout.KeyboardRegion;
    const TSkin& s = F.C.Skin;
    if (F.C.Options.ShowKeyboard) {
      Frame.DrawImageScaled(F.NormalKeyboard(), k.Left, k.Top, s.KeyboardWidth, s.KeyboardHeight);
      for (int key : F.NewKeys) F.MarkNewKey(Frame, key);
    } else if (F.State() == vsTyping)
      F.C.Painter.RestoreBackground(Frame, k);
  }
};

void TExerciseScreen::DrawKeyPart(TCanvas& window, const TBitmap& picture, int k, int t) const {
  if (k < 1 || k > KeyTableSize || t < 1 || t > KeyTableSize) return;
  const TKeyRect& part = C.Skin.KeyRects[k];
  const TKeyRect& at = C.Skin.KeyRects[t];
  window.DrawImagePart(picture, C.Layout.KeyboardRegion.Left + at.X,
                       C.Layout.KeyboardRegion.Top + at.Y, part.X, part.Y, part.Width, part.Height);
  if (std::find(NewKeys.begin(), NewKeys.end(), t) != NewKeys.end()) MarkNewKey(window, t);
}

void TExerciseScreen::MarkNewKey(TCanvas& window, int t) const {
  // A bright frame with a dark edge inside, seen on dark and light keys alike.
  const int s = C.Skin.PictureScale;
  MarkKey(window, t, 0, 0xFF10D8FFu, 3 * s);
  if (t < 1 || t > KeyboardKeyCount) return;
  const TKeyRect& at = C.Skin.KeyRects[t];
  window.DrawRectangle(0xFF08304Au, s, C.Layout.KeyboardRegion.Left + at.X + 3.5 * s,
                       C.Layout.KeyboardRegion.Top + at.Y + 3.5 * s, at.Width - 7 * s,
                       at.Height - 7 * s);
}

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

const TBitmap& TExerciseScreen::NormalKeyboard() const {
  return Pictures.Keyboards().Resting(C.Options.FingerZones);
}

void TExerciseScreen::PaintTypingScreens(const TRect& clip) {
  if (RectsEqual(clip, C.Layout.ClientRegion)) Dirty.FullRedraw = true;
  const bool full = Dirty.FullRedraw;
  TDirtyFlags& d = Dirty;
  const TLayout& l = C.Layout;

  // What a partial paint draws; nothing else of the window changes.
  struct TPiece {
    bool Drawn;
    TRect Rect;
  };
  std::vector<TPiece> pieces;
  const bool noPicture = C.Skin.BackgroundImage.Empty();
  TRect countdownRect;
  int countdownX = 0, countdownW = 0;
  if (State() == vsTextArriving && (d.CountdownDirty || full)) {
    countdownW = C.Painter.GlyphTextWidth(gsBlue, Ex.CountdownLine);
    countdownX = (C.Painter.ClientWidth() - countdownW - C.Skin.TextPacking) / 2;
    countdownRect = {countdownX, l.CountdownRegion.Top,
                     countdownX + countdownW + C.Skin.TextPacking, l.CountdownRegion.Bottom};
  }
  switch (State()) {
    case vsTextArriving:
      pieces = {{d.CountdownDirty, countdownRect},
                {d.SpeedDirty, l.SpeedLineRegion},
                {d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion}};
      break;
    case vsTyping:
      pieces = {{d.HelpLineDirty, l.HelpLineRegion},   {d.ErrorsDirty, l.ErrorsLineRegion},
                {d.SpeedDirty, l.SpeedLineRegion},     {d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion}, {d.KeyboardDirty, l.KeyboardRegion},
                {d.FingerHintDirty, FingerHintRect()}};
      break;
    default:  // vsTextLeaving
      pieces = {{d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion},
                {d.KeyboardDirty, l.KeyboardRegion},
                {d.FingerHintDirty, FingerHintRect()}};
      break;
  }

  std::vector<TRect> parts;
  if (full) {
    parts.push_back(l.ClientRegion);
  } else {
    for (const TPiece& p : pieces)
      if (p.Drawn) parts.push_back(p.Rect);
  }
  TCanvas& frame = C.Painter.BeginFrame(parts);
  if (full) C.Painter.FillBackground(frame);
  TTypingPaint paint{*this, frame};

  switch (State()) {
    case vsTextArriving:
      if ((d.CountdownDirty || full) && noPicture) {
        const TRect& r = l.CountdownRegion;
        frame.FillRect(C.Options.BackColor, r.Left, r.Top, r.Width(), r.Height());
        C.Painter.DrawGlyphText(frame, gsBlue, Ex.CountdownLine, countdownX, r.Top);
        const TColor veil = (C.Options.BackColor & 0x00FFFFFFu) |
                            (static_cast<TColor>(std::clamp(Motion.FadeLevel, 0, 255)) << 24);
        frame.FillRect(veil, countdownX, r.Top, countdownW + C.Skin.TextPacking, r.Height());
      }
      if (d.SpeedDirty) paint.StatusLine(gsGreen, Ex.SpeedLine, l.SpeedLineRegion);
      if (d.TextLineDirty || full) paint.TextLine();
      if (d.TypedLineDirty || full) paint.TypedLine();
      break;
    case vsTyping:
      if (d.HelpLineDirty || full) paint.HelpLine();
      if (d.ErrorsDirty || full) paint.StatusLine(gsRed, Ex.ErrorsLine, l.ErrorsLineRegion);
      if (d.SpeedDirty || full) paint.StatusLine(gsGreen, Ex.SpeedLine, l.SpeedLineRegion);
      if (d.TextLineDirty || full) paint.TextLine();
      if (d.KeyboardDirty || full) paint.Keyboard();
      if (d.TypedLineDirty || full) paint.TypedLine();
      if (d.FingerHintDirty || full) paint.FingerHint();
      break;
    default:
      if (d.TextLineDirty || full) paint.TextLine();
      if (d.TypedLineDirty || full) paint.TypedLine();
      if (d.KeyboardDirty || full) paint.Keyboard();
      if (d.FingerHintDirty) paint.FingerHint();  // the name goes with the finished line
      break;
  }

  if (State() == vsTyping && C.Options.ShowKeyboard && (d.KeyLightDirty || full)) {
    const TKeyLighting& k = Keys;
    TCanvas& window = *C.Painter.PaintWindow;
    if (k.PrevKeyIndex != 0) DrawKeyPart(window, NormalKeyboard(), k.PrevKeyIndex, k.PrevKeyIndex);
    if (k.PrevShiftKeyIndex != 0)
      DrawKeyPart(window, NormalKeyboard(), k.PrevShiftKeyIndex, k.PrevShiftKeyIndex);
    if (k.PrevWrongKeyIndex != 0)
      DrawKeyPart(window, NormalKeyboard(), k.PrevWrongKeyIndex, k.PrevWrongKeyIndex);
    if (k.WrongKeyIndex != 0) {
      // The refused key: its normal picture under a red veil with a red frame, drawn by the
      // program so that every skin shows it.
      DrawKeyPart(window, NormalKeyboard(), k.WrongKeyIndex, k.WrongKeyIndex);
      MarkKey(window, k.WrongKeyIndex, 0x66E02020u, 0xFFE02020u);
    }
    if (k.NextKeyIndex != 0)
      DrawKeyPart(window,
                  k.NextKeyIndex <= KeyboardKeyCount ? Pictures.Keyboards().Lit()
                                                     : Pictures.Keyboards().ShiftedStrip(),
                  k.NextKeyIndex, BaseKey(k.NextKeyIndex));
    if (k.ShiftKeyIndex != 0 && k.ShiftNeeded)
      DrawKeyPart(window, Pictures.Keyboards().Lit(), k.ShiftKeyIndex, k.ShiftKeyIndex);
    // A lit key goes back to normal only where it was lit; a whole keyboard starts normal.
    auto lockKey = [&](char code, bool lit, bool& shown) {
      const int p = KeyTablePosition(code);
      if (lit || (shown && !full))
        DrawKeyPart(window, lit ? Pictures.Keyboards().Lit() : NormalKeyboard(), p, p);
      shown = lit;
    };
    lockKey('\b', Ex.ErrorPending, BackspaceLit);
    lockKey(CapsLockChar, CapsLock, CapsLockLit);
  }

  d.FullRedraw = false;
  d.TextLineDirty = false;
  d.TypedLineDirty = false;
  switch (State()) {
    case vsTextArriving:
      d.CountdownDirty = false;  // SpeedDirty waits for the typing screen
      break;
    case vsTyping:
      d.HelpLineDirty = d.ErrorsDirty = d.SpeedDirty = d.KeyboardDirty = d.KeyLightDirty = false;
      d.FingerHintDirty = false;
      Keys.PrevShiftKeyIndex = 0;
      Keys.PrevWrongKeyIndex = 0;
      break;
    default: d.KeyboardDirty = d.FingerHintDirty = false; break;
  }
}
