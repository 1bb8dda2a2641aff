#include "skin/FingerHints.h"

#include <algorithm>

#include "exercise/Fingers.h"
#include "skin/HelpFont.h"

void ComposeFingerHints(TSkin& skin) {
  const TSkinOptions& o = skin.SkinOptions;
  const TFontFace font = HelpFont(o);
  const int s = skin.PictureScale;
  const int padX = 10 * s, padY = 3 * s;
  skin.FingerHintWidth = skin.FingerHintHeight = 0;
  for (TBitmap& b : skin.FingerHints) b.Reset();
  std::string chars = UnshiftedChars() + ShiftedChars();
  chars += '\b';
  for (char c : chars) {
    TBitmap& hint = skin.FingerHints[static_cast<unsigned char>(c)];
    if (!hint.Empty()) continue;  // the space is in both lists
    const std::string text = FingerHint(c);
    if (text.empty()) continue;
    const TTextSize size = MeasureText(font, text);
    hint = TBitmap::Create(size.Width + 2 * padX, size.Height + 2 * padY, true);
    TCanvas canvas(hint);
    // The help line's band keeps the words readable over any background picture.
    canvas.Clear(o.HelpLineBackColor);
    canvas.DrawText(font, o.HelpTextColor, padX, padY, text);
    skin.FingerHintWidth = std::max(skin.FingerHintWidth, hint.Width());
    skin.FingerHintHeight = std::max(skin.FingerHintHeight, hint.Height());
  }
}
