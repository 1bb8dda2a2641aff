#include "screens/HandsScreen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/Text.h"
#include "exercise/Fingers.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "screens/HandsLabels.h"
#include "skin/HelpFont.h"

namespace {

const std::array<T1251String, 3>& Explanation() {
  static const std::array<T1251String, 3> lines = {
      Ru("Перед набором положите пальцы на основной ряд: левую руку на Ф Ы В А, правую — "
         "на О Л Д Ж, большие пальцы — над пробелом."),
      Ru("На клавишах А и О есть выступы: по ним указательные пальцы находят свое место, не "
         "глядя на клавиатуру."),
      Ru("Каждую клавишу нажимает палец ее цвета, и после нажатия он возвращается на основной "
         "ряд.")};
  return lines;
}

// The home keys left to right, little finger to little finger.
const T1251String& HomeKeys() {
  static const T1251String keys = Ru("фываолдж");
  return keys;
}

// "мизинец" of "левый мизинец": the row of names shows which hand.
T1251String ShortFingerName(TFinger finger) {
  const T1251String name = FingerName(finger);
  const size_t space = name.find(' ');
  return space == T1251String::npos ? name : name.substr(space + 1);
}

// The words of a paragraph gathered into lines no wider than `width`.
std::vector<T1251String> WrapText(const TFontFace& font, const T1251String& text, int width) {
  std::vector<T1251String> lines;
  T1251String line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == T1251String::npos) end = text.size();
    const T1251String word = text.substr(start, end - start);
    const T1251String longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && MeasureText(font, longer).Width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void THandsScreen::Enter(uint8_t /*previous*/) {
  LeadsToLesson_ = !C.Options.HandsShown;
  ComposeKeyboard();
}

void THandsScreen::Resized() {
  // The keyboard of the old size is freed before the new one is composed.
  Keyboard_.Release();
  ComposeKeyboard();
}

void THandsScreen::Leave() { Keyboard_.Release(); }

void THandsScreen::ComposeKeyboard() {
  Keyboard_.Reset(C.Skin.KeyboardLayout);
  Keyboard_.ComposeResting(true);
}

void THandsScreen::KeyPress(char& key) {
  if (key != ch::Return && key != ch::Escape) return;
  key = 0;
  if (!LeadsToLesson_) {
    C.BackToReady();
    return;
  }
  C.Options.HandsShown = true;
  C.Host.UserChanged();
  C.Host.SetViewState(vsCountdown);
}

void THandsScreen::Paint(const TRect& /*clip*/) {
  TCanvas& frame = C.Painter.BeginFrame();
  C.Painter.FillBackground(frame);
  const int s = C.Skin.PictureScale;
  C.Painter.DrawCentred(frame, gsBlue, Ru("Постановка рук"), 50 * s);
  const TKeyboardLayout& keys = C.Skin.KeyboardLayout;
  frame.DrawImage(Keyboard_.Resting(true), keys.Region.Left, keys.Region.Top);
  const int labelsTop = PaintFingers(frame);
  PaintExplanation(frame, 50 * s + C.Skin.BlueGlyphHeight() + 20 * s, labelsTop - 20 * s);
  PaintHelpLine(frame);
}

// The explanation on a dark panel, as the help line is, so that it reads over any background;
// in the middle of the room between the title and the fingers' names, or below the title when
// there is not enough of it.
void THandsScreen::PaintExplanation(TCanvas& frame, int top, int bottom) {
  const TSkinOptions& so = C.Skin.SkinOptions;
  const TFontFace font = HelpFont(so);
  const int cw = C.Painter.ClientWidth(), s = C.Skin.PictureScale, pad = 12 * s;
  const int lineHeight = MeasureHelpText(so).Single, step = lineHeight + 6 * s;
  std::vector<std::vector<T1251String>> paragraphs;
  int height = 0, width = 0;
  for (const T1251String& paragraph : Explanation()) {
    paragraphs.push_back(WrapText(font, paragraph, cw - 80 * s));
    for (const T1251String& line : paragraphs.back())
      width = std::max(width, MeasureText(font, line).Width);
    height += static_cast<int>(paragraphs.back().size()) * step + 8 * s;
  }
  height -= 8 * s + 6 * s;
  int y = std::max(top + pad, (top + bottom - height) / 2);
  if (so.HelpLineBackColor != 0)
    frame.FillRect(so.HelpLineBackColor, (cw - width) / 2 - 2 * pad, y - pad, width + 4 * pad,
                   height + 2 * pad);
  for (const auto& lines : paragraphs) {
    for (const T1251String& line : lines) {
      frame.DrawText(font, so.HelpTextColor, (cw - MeasureText(font, line).Width) / 2, y, line);
      y += step;
    }
    y += 8 * s;
  }
}

// The home keys framed, the bumps of А and О, the names of the fingers in a row above the
// keyboard with a line down to each finger's key, and the thumbs named on the space bar. Every
// mark is light over a dark edge and every name on a dark band, so that both skins' keys and
// tints leave them readable.
int THandsScreen::PaintFingers(TCanvas& frame) {
  const TKeyboardLayout& keys = C.Skin.KeyboardLayout;
  if (keys.Width == 0) return keys.Region.Top;
  const TSkinOptions& so = C.Skin.SkinOptions;
  const TFontFace font = HelpFont(so);
  const int s = C.Skin.PictureScale, cw = C.Painter.ClientWidth();
  const TColor light = so.HelpTextColor, dark = so.HelpLineBackColor | 0xFF000000u;
  const TColor band = so.HelpLineBackColor != 0 ? so.HelpLineBackColor : 0xC0000000u;
  const int textHeight = MeasureHelpText(so).Single, pad = 4 * s;
  auto keyRect = [&](int position) {
    const TKeyRect& r = keys.Rects[static_cast<size_t>(position)];
    return TRect{keys.Region.Left + r.X, keys.Region.Top + r.Y, keys.Region.Left + r.X + r.Width,
                 keys.Region.Top + r.Y + r.Height};
  };
  auto frameKey = [&](const TRect& r) {
    frame.DrawRectangle(dark, 4 * s, r.Left + 3 * s, r.Top + 3 * s, r.Width() - 6 * s,
                        r.Height() - 6 * s);
    frame.DrawRectangle(light, 2 * s, r.Left + 3 * s, r.Top + 3 * s, r.Width() - 6 * s,
                        r.Height() - 6 * s);
  };
  auto label = [&](const T1251String& text, int left, int top, int width, TColor tint) {
    frame.FillRect(band, left - pad, top - pad, width + 2 * pad, textHeight + 2 * pad);
    frame.FillRect(tint, left - pad, top - pad, width + 2 * pad, textHeight + 2 * pad);
    frame.DrawText(font, light, left, top, text);
  };

  std::vector<int> centres, widths;
  std::vector<T1251String> names;
  std::vector<TRect> homes;
  std::vector<TColor> tints;
  for (char c : HomeKeys()) {
    const int position = KeyTablePosition(c);
    const TRect r = keyRect(position);
    frameKey(r);
    homes.push_back(r);
    const TFinger finger = FingerOfKey(position);
    names.push_back(ShortFingerName(finger));
    tints.push_back(keys.FingerColors[finger - fgLeftLittle]);
    centres.push_back((r.Left + r.Right) / 2);
    widths.push_back(MeasureText(font, names.back()).Width);
  }
  // The bumps, a short bar low on the key, where a finger feels them.
  for (char c : Ru("ао")) {
    const TRect r = keyRect(KeyTablePosition(c));
    const int w = r.Width() * 2 / 5, x = r.Left + (r.Width() - w) / 2,
              y = r.Bottom - r.Height() / 4;
    frame.DrawLine(dark, 6 * s, x - s, y, x + w + s, y);
    frame.DrawLine(light, 3 * s, x, y, x + w, y);
  }

  const int top = keys.Region.Top - 24 * s - textHeight - pad;
  const std::vector<int> lefts = PlaceLabels(centres, widths, 3 * pad, 10 * s, cw - 10 * s);
  for (size_t i = 0; i < names.size(); ++i) {
    const double from = lefts[i] + widths[i] / 2.0, to = centres[i];
    const double y0 = top + textHeight + pad, y1 = homes[i].Top + 3 * s;
    frame.DrawLine(dark, 3 * s, from, y0, to, y1);
    frame.DrawLine(light, 1.5 * s, from, y0, to, y1);
    label(names[i], lefts[i], top, widths[i], tints[i]);
  }

  const TRect space = keyRect(KeyTablePosition(' '));
  frameKey(space);
  const T1251String thumbs = Ru("большие пальцы");
  const int w = MeasureText(font, thumbs).Width;
  label(thumbs, (space.Left + space.Right - w) / 2, (space.Top + space.Bottom - textHeight) / 2, w,
        0);
  return top - pad;
}

void THandsScreen::PaintHelpLine(TCanvas& frame) {
  const TSkinOptions& so = C.Skin.SkinOptions;
  const TFontFace font = HelpFont(so);
  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight(), s = C.Skin.PictureScale;
  const int t = MeasureHelpText(so).Single;
  if (so.HelpLineBackColor != 0)
    frame.FillRect(so.HelpLineBackColor, 0, ch - 10 * s - t, cw, t + 10 * s);
  const T1251String line = LeadsToLesson_ ? Ru("Enter - Начать") : Ru("Enter - Вернуться");
  frame.DrawText(font, so.HelpTextColor, (cw - MeasureText(font, line).Width) / 2, ch - t - 5 * s,
                 line);
}
