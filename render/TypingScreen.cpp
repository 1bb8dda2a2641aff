/*
 * Paints the loading and countdown screens and the typing screen in its three states: text
 * arriving, typing and text leaving. PaintTypingScreens turns the Dirty flags into a list of
 * rectangles, begins a frame with them and lets TTypingPaint draw the flagged pieces from Ex,
 * Skin, Layout and Motion. Highlighted keys go onto the window after that, and the flags are
 * cleared last. For each state, the list of rectangles and the drawing switch have to name the
 * same pieces.
 */
#include <algorithm>
#include <vector>

#include "app/frmMain.h"
#include "base/Text.h"

namespace {

// At most n characters of text from 1-based index i; nothing beyond the end.
std::string Copy(const std::string& text, int i, int n) {
  // A start below 1 moves to 1 without shortening n, so Copy("abc", 0, 2) gives "ab".
  if (i < 1) i = 1;
  // A negative n has to stop here: cast to size_t it would become huge and return the rest of the
  // text.
  if (n <= 0 || i > static_cast<int>(text.size())) return {};
  return text.substr(static_cast<size_t>(i - 1), static_cast<size_t>(n));
}

// Left edge of the typed text, which stays put while the exercise text moves with Motion.LineX.
constexpr int TypedLineX = 300;

}  // namespace

void TfrmMain::PaintLoading() {
  TCanvas& frame = BeginBackgroundFrame();
  const int cw = ClientWidth(), ch = ClientHeight();
  {
    TBitmap logo = TBitmap::LoadFromFile(ExeDir + "data/logo.png");
    const int h = MeasureText(CanvasFont, Ru("Загрузка...")).Height;
    // Centres the logo in the space above the text: with ch 600, h 30 and a logo 100 high, its top
    // is (300 - 30 - 100) / 2 = 85.
    frame.DrawImage(logo, (cw - logo.Width()) / 2, (ch / 2 - h - logo.Height()) / 2);
  }
  const std::string wait = Ru("Пожалуйста, подождите...");
  DrawGlyphText(frame, gsBlue, BusyText, (cw - GlyphTextWidth(gsBlue, BusyText)) / 2,
                ch / 2 - Skin.BlueGlyphHeight());
  DrawGlyphText(frame, gsBlue, wait, (cw - GlyphTextWidth(gsBlue, wait)) / 2, ch / 2);
}

void TfrmMain::PaintCountdown() {
  TCanvas& frame = BeginBackgroundFrame();
  DrawGlyphText(frame, gsBlue, Ex.CountdownLine,
                (ClientWidth() - GlyphTextWidth(gsBlue, Ex.CountdownLine)) / 2,
                Layout.CountdownRegion.Top);
}

namespace {

// The pieces of one paint of the typing screens.
struct TTypingPaint {
  // Both members refer to objects of the running paint, so this struct must not outlive it.
  TfrmMain& F;
  TCanvas& Frame;

  // The band starts at the window's left edge; r gives only its top and size.
  void Band(const TBitmap& band, const TRect& r) {
    Frame.DrawImageScaled(band, 0, r.Top, r.Width(), r.Height());
  }

  void Centred(TGlyphSet set, const std::string& text, int y) {
    F.DrawGlyphText(Frame, set, text, (F.ClientWidth() - F.GlyphTextWidth(set, text)) / 2, y);
  }

  // The background goes down first, so a shorter text leaves no glyphs of a longer one behind.
  void StatusLine(TGlyphSet set, const std::string& text, const TRect& r) {
    F.RestoreBackground(Frame, r);
    Centred(set, text, r.Top);
  }

  // With lighting on, the text is split by progress. Position p is the 1-based start of the
  // current word and c counts its correct characters. For "abc def" with p = 5, c = 1 and "dx"
  // typed with an error pending, "abc d" is green, "e" red and "f" blue. Red thus marks the
  // expected characters, not the ones typed.
  void TextLine() {
    const TRect& r = F.Layout.TextLineRegion;
    const TExercise& ex = F.Ex;
    const std::string& text = ex.ExerciseText;
    const double x = static_cast<double>(RoundHalfEven(F.Motion.LineX));
    const int y = r.Top;
    Band(F.Skin.BlueBand, r);
    if (F.ViewState == vsTextLeaving) {
      F.DrawGlyphText(Frame, F.Options.Lighting ? gsGreen : gsBlue, text, x, y);
    } else if (!F.Options.Lighting) {
      F.DrawGlyphText(Frame, gsBlue, text, x, y);
    } else {
      const int p = ex.Position, c = ex.CorrectInWord;
      const int l = static_cast<int>(ex.TypedText.size());
      const std::string done = Copy(text, 1, p + c - 1);
      F.DrawGlyphText(Frame, gsGreen, done, x, y);
      if (!ex.ErrorPending) {
        // The green part is measured in the blue set here, so the pieces join without a gap or
        // overlap only when the glyph widths of the sets agree.
        F.DrawGlyphText(Frame, gsBlue, Copy(text, p + c, 1000), x + F.GlyphTextWidth(gsBlue, done),
                        y);
      } else {
        F.DrawGlyphText(Frame, gsRed, Copy(text, p + c, l - c), x + F.GlyphTextWidth(gsRed, done),
                        y);
        // The length passed is more than enough to reach the end; Copy cuts it there.
        F.DrawGlyphText(Frame, gsBlue, Copy(text, p + l, static_cast<int>(text.size())),
                        x + F.GlyphTextWidth(gsBlue, Copy(text, 1, p + l - 1)), y);
      }
    }
    // Drawn last so that it lies over the moving text.
    Frame.DrawImage(F.Skin.StopLine, 0, y);
  }

  void TypedLine() {
    const TRect& r = F.Layout.TypedLineRegion;
    const bool error = F.Ex.ErrorPending;
    Band(error ? F.Skin.RedBand : F.Skin.GreenBand, r);
    F.DrawGlyphText(Frame, error ? gsRed : gsGreen, F.Ex.TypedText, TypedLineX, r.Top);
  }

  void HelpLine() {
    const TRect& r = F.Layout.HelpLineRegion;
    const TSkinOptions& o = F.Skin.SkinOptions;
    F.RestoreBackground(Frame, r);
    const TFontFace font{o.HelpFontName, o.HelpFontSize};
    F.CanvasFont = font;
    const double width = r.Right - r.Left;
    // A back colour of 0 means no strip behind the help text.
    if (o.HelpLineBackColor != 0) {
      const int t = MeasureText(font, Ru("FВКП")).Height;
      // The strip ends at the region's bottom and leaves room around the text: with a text height
      // of 14 it is 24 high, and the text starts 5 above the bottom edge.
      Frame.FillRect(o.HelpLineBackColor, 0, r.Bottom - 10 - t, width, t + 10);
    }
    const int t2 = MeasureText(font, Ru("FН")).Height;
    const std::string f2 = Ru("F2 - Вкл/Выкл Подсветку"), f3 = Ru("F3 - Вкл/Выкл Клавиатуру");
    const double y = r.Bottom - t2 - 5;
    // The two hints stand on either side of the middle, 20 pixels apart: the first ends 10 before
    // it and the second begins 10 after.
    Frame.DrawText(font, o.HelpTextColor, width / 2 - MeasureText(font, f2).Width - 10, y, f2);
    Frame.DrawText(font, o.HelpTextColor, width / 2 + 10, y, f3);
  }

  void Keyboard() {
    const TRect& k = F.Layout.KeyboardRegion;
    const TSkin& s = F.Skin;
    // A hidden keyboard is wiped only while typing; in the leaving state nothing is drawn for it.
    if (F.Options.ShowKeyboard)
      Frame.DrawImageScaled(s.KeyboardNormal, k.Left, k.Top, s.KeyboardWidth, s.KeyboardHeight);
    else if (F.ViewState == vsTyping)
      F.RestoreBackground(Frame, k);
  }
};

// Part k of a keyboard picture over the place of key t.
void DrawKeyPart(TfrmMain& f, TCanvas& window, const TBitmap& picture, int k, int t) {
  // Both indices address KeyRects, so anything outside 1..74 is dropped before the lookup.
  if (k < 1 || k > 74 || t < 1 || t > 74) return;
  const TKeyRect& part = f.Skin.KeyRects[k];
  const TKeyRect& at = f.Skin.KeyRects[t];
  window.DrawImagePart(picture, f.Layout.KeyboardRegion.Left + at.X,
                       f.Layout.KeyboardRegion.Top + at.Y, part.X, part.Y, part.Width,
                       part.Height);
}

// The key that a shifted symbol's picture stands on.
int BaseKeyOf(int k) {
  // Symbols 61 to 72 map to keys 2 to 13, so 61 gives 2; 73 and 74 are exceptions, and other
  // values stand for themselves.
  if (k >= 61 && k <= 72) return k - 59;
  if (k == 73) return 28;
  if (k == 74) return 52;
  return k;
}

}  // namespace

// A state other than arriving or typing is painted as text leaving. PaintWindow must be set, since
// the key lighting draws through it.
void TfrmMain::PaintTypingScreens(const TRect& clip) {
  if (RectsEqual(clip, Layout.ClientRegion)) Dirty.FullRedraw = true;
  const bool full = Dirty.FullRedraw;
  TDirtyFlags& d = Dirty;
  const TLayout& l = Layout;

  // What a partial paint draws; nothing else of the window changes.
  struct TPiece {
    bool Drawn;
    TRect Rect;
  };
  std::vector<TPiece> pieces;
  const bool noPicture = Skin.BackgroundImage.Empty();
  TRect countdownRect;
  int countdownX = 0, countdownW = 0;
  if (ViewState == vsTextArriving && (d.CountdownDirty || full)) {
    countdownW = GlyphTextWidth(gsBlue, Ex.CountdownLine);
    // Each glyph advances by its width less the packing, so the last one reaches one packing
    // beyond the measured width. Adding it back covers that edge: client 1000, text 300 and
    // packing 10 give a rectangle from 345 to 655.
    countdownX = (ClientWidth() - countdownW - Skin.TextPacking) / 2;
    countdownRect = {countdownX, l.CountdownRegion.Top, countdownX + countdownW + Skin.TextPacking,
                     l.CountdownRegion.Bottom};
  }
  switch (ViewState) {
    case vsTextArriving:
      pieces = {{d.CountdownDirty, countdownRect},
                {d.SpeedDirty, l.SpeedLineRegion},
                {d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion}};
      break;
    case vsTyping:
      pieces = {{d.HelpLineDirty, l.HelpLineRegion}, {d.ErrorsDirty, l.ErrorsLineRegion},
                {d.SpeedDirty, l.SpeedLineRegion},   {d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion}, {d.KeyboardDirty, l.KeyboardRegion}};
      break;
    default:  // vsTextLeaving
      pieces = {{d.TextLineDirty, l.TextLineRegion},
                {d.TypedLineDirty, l.TypedLineRegion},
                {d.KeyboardDirty, l.KeyboardRegion}};
      break;
  }

  std::vector<TRect> parts;
  if (full) {
    parts.push_back(l.ClientRegion);
  } else {
    for (const TPiece& p : pieces)
      if (p.Drawn) parts.push_back(p.Rect);
  }
  TCanvas& frame = BeginFrame(parts);
  if (full) FillBackground(frame);
  TTypingPaint paint{*this, frame};

  switch (ViewState) {
    case vsTextArriving:
      // The fading countdown is drawn only over a plain colour. The veil works by covering the
      // text with that same colour, which would leave a visible box on a picture.
      if ((d.CountdownDirty || full) && noPicture) {
        const TRect& r = l.CountdownRegion;
        frame.FillRect(Options.BackColor, r.Left, r.Top, r.Width(), r.Height());
        DrawGlyphText(frame, gsBlue, Ex.CountdownLine, countdownX, r.Top);
        const TColor veil = (Options.BackColor & 0x00FFFFFFu) |
                            (static_cast<TColor>(std::clamp(Motion.FadeLevel, 0, 255)) << 24);
        frame.FillRect(veil, countdownX, r.Top, countdownW + Skin.TextPacking, r.Height());
      }
      // Unlike its neighbours, this line is not drawn by a full redraw alone; its own flag must be
      // set.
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
      break;
    default:
      if (d.TextLineDirty || full) paint.TextLine();
      if (d.TypedLineDirty || full) paint.TypedLine();
      if (d.KeyboardDirty || full) paint.Keyboard();
      break;
  }

  // Key lighting goes straight to the window because its flag adds no rectangle to parts. It
  // follows the frame drawing, or a repainted keyboard would cover the lit keys.
  if (ViewState == vsTyping && Options.ShowKeyboard && (d.KeyLightDirty || full)) {
    const TKeyLighting& k = Keys;
    TCanvas& window = *PaintWindow;
    // Old keys are restored before new ones are lit, so a key that is both previous and next ends
    // up lit.
    if (k.PrevKeyIndex != 0) DrawKeyPart(*this, window, Skin.KeyboardNormal, k.PrevKeyIndex,
                                         k.PrevKeyIndex);
    if (k.PrevShiftKeyIndex != 0)
      DrawKeyPart(*this, window, Skin.KeyboardNormal, k.PrevShiftKeyIndex, k.PrevShiftKeyIndex);
    // Indices above 60 take their picture from the strip of shifted symbols, but it is placed on
    // the base key.
    if (k.NextKeyIndex != 0)
      DrawKeyPart(*this, window, k.NextKeyIndex <= 60 ? Skin.KeyboardLit : Skin.ShiftedKeysStrip,
                  k.NextKeyIndex, BaseKeyOf(k.NextKeyIndex));
    if (k.ShiftKeyIndex != 0 && k.ShiftNeeded)
      DrawKeyPart(*this, window, Skin.KeyboardLit, k.ShiftKeyIndex, k.ShiftKeyIndex);
  }

  d.FullRedraw = false;
  d.TextLineDirty = false;
  d.TypedLineDirty = false;
  // Each state clears only the flags it handles; the rest stay set for a later state to paint.
  switch (ViewState) {
    case vsTextArriving:
      d.CountdownDirty = false;  // SpeedDirty waits for the typing screen
      break;
    case vsTyping:
      d.HelpLineDirty = d.ErrorsDirty = d.SpeedDirty = d.KeyboardDirty = d.KeyLightDirty = false;
      Keys.PrevShiftKeyIndex = 0;
      break;
    default:
      d.KeyboardDirty = false;
      break;
  }
}
