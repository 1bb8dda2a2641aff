/*
 * Measures the finger words of all typed characters at once, but draws a picture only when it is
 * asked for. ComposeFingerHints fixes one place wide and high enough for the largest hint, cut to
 * the region, and leaves in the skin a function that draws one hint there. TFingerHintPictures
 * calls it and keeps each result by character code.
 */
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
  // Cleared first, so that the return for an empty place leaves nothing from an earlier call.
  skin.ComposeFingerHint = nullptr;
  skin.FingerHintBlank.Reset();

  struct THint {
    char Char;
    T1251String Text;
    TTextSize Size;
  };
  std::vector<THint> hints;
  T1251String chars = UnshiftedChars() + ShiftedChars();
  chars += '\b';
  int width = 0, height = 0;
  for (char c : chars) {
    if (std::any_of(hints.begin(), hints.end(), [c](const THint& h) { return h.Char == c; }))
      continue;  // the space is in both lists
    T1251String text = FingerHint(c);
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

  // The picture holds on to the background (not a copy), so that words composed later lie
  // over the same pixels.
  auto background = [width, height, left, top, backColor, picture = skin.BackgroundImage] {
    TBitmap b = TBitmap::Create(width, height, false);
    TCanvas c(b);
    if (picture.Empty())
      c.Clear(backColor);
    else
      picture.DrawPart(c, 0, 0, left, top, width, height);
    return b;
  };
  skin.FingerHintBlank = background();
  // Captured by value, as the function outlives this call and its locals.
  skin.ComposeFingerHint = [=, hints = std::move(hints), helpBack = o.HelpLineBackColor,
                            helpText = o.HelpTextColor](unsigned char c) {
    // Where char is signed, codes above 127 are negative and would not match c without the cast.
    const auto h = std::find_if(hints.begin(), hints.end(), [c](const THint& h) {
      return static_cast<unsigned char>(h.Char) == c;
    });
    if (h == hints.end()) return TBitmap();
    TBitmap hint = background();
    TCanvas canvas(hint);
    // The help line's band keeps the words readable over any background picture.
    const int bandW = h->Size.Width + 2 * padX, bandH = h->Size.Height + 2 * padY;
    // Negative when the region cut the place: a width of 100 and a band of 140 give x = -20,
    // losing 20 pixels at each end.
    const int x = (width - bandW) / 2, y = (height - bandH) / 2;
    canvas.FillRect(helpBack, x, y, bandW, bandH);
    canvas.DrawText(font, helpText, x + padX, y + padY, h->Text);
    return hint;
  };
}

void TFingerHintPictures::Compose(const TSkin& skin, unsigned char c) {
  if (Composed_[c] || !skin.ComposeFingerHint) return;
  Pictures_[c] = skin.ComposeFingerHint(c);
  // Set even for an empty picture, so that a character without words is looked up once.
  Composed_[c] = true;
}

bool TFingerHintPictures::Held() const {
  return std::any_of(Composed_.begin(), Composed_.end(), [](bool composed) { return composed; });
}

// Until this runs, Compose skips the characters already marked, even when given another skin.
void TFingerHintPictures::Release() {
  Pictures_ = {};
  Composed_ = {};
}
