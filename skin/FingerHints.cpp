#include "skin/FingerHints.h"

#include <algorithm>
#include <vector>

#include "exercise/Fingers.h"
#include "skin/HelpFont.h"

void ComposeFingerHints(TSkin& skin, const TRect& region, TColor backColor) {
  const TSkinOptions& o = skin.SkinOptions;
  const TFontFace font = HelpFont(o);
  const int s = skin.PictureScale;
  const int padX = 10 * s, padY = 3 * s;
  for (TBitmap& b : skin.FingerHints) b.Reset();
  skin.FingerHintBlank.Reset();

  struct THint {
    char Char;
    std::string Text;
    TTextSize Size;
  };
  std::vector<THint> hints;
  std::string chars = UnshiftedChars() + ShiftedChars();
  chars += '\b';
  int width = 0, height = 0;
  for (char c : chars) {
    if (std::any_of(hints.begin(), hints.end(), [c](const THint& h) { return h.Char == c; }))
      continue;  // the space is in both lists
    std::string text = FingerHint(c);
    if (text.empty()) continue;
    const TTextSize size = MeasureText(font, text);
    width = std::max(width, size.Width + 2 * padX);
    height = std::max(height, size.Height + 2 * padY);
    hints.push_back({c, std::move(text), size});
  }
  width = std::min(width, std::max(region.Width(), 0));
  height = std::min(height, std::max(region.Height(), 0));
  const int left = (region.Left + region.Right - width) / 2;
  const int top = (region.Top + region.Bottom - height) / 2;
  skin.FingerHintPlace = {left, top, left + width, top + height};
  if (width <= 0 || height <= 0) return;

  auto background = [&] {
    TBitmap b = TBitmap::Create(width, height, false);
    TCanvas c(b);
    if (skin.BackgroundImage.Empty())
      c.Clear(backColor);
    else
      c.DrawImagePart(skin.BackgroundImage, 0, 0, left, top, width, height);
    return b;
  };
  skin.FingerHintBlank = background();
  for (const THint& h : hints) {
    TBitmap& hint = skin.FingerHints[static_cast<unsigned char>(h.Char)];
    hint = background();
    TCanvas canvas(hint);
    // The help line's band keeps the words readable over any background picture.
    const int bandW = h.Size.Width + 2 * padX, bandH = h.Size.Height + 2 * padY;
    const int x = (width - bandW) / 2, y = (height - bandH) / 2;
    canvas.FillRect(o.HelpLineBackColor, x, y, bandW, bandH);
    canvas.DrawText(font, o.HelpTextColor, x + padX, y + padY, h.Text);
  }
}
