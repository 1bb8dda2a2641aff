#include "tools/skingen/SkinParams.h"

#include <algorithm>

TRgba Hex(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

TRgba Mix(const TRgba& a, const TRgba& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t,
          a.A + (b.A - a.A) * t};
}

namespace {

// Sizes are chosen so that the smallest screen of each set holds the typing screen with
// nothing overlapping (CH = screen height, TH2 = height of "FВКП" in the help font), and the
// ready screen's five commands on one help line:
//
// normal, 1025 x 769, help font DejaVu Sans 13 pt (TH2 = 22):
//   text band   Round(0.3 * 769) = 231 .. 231 + 99 = 330 (the 99-pixel stop line ends there too)
//   typed band  Round(0.5 * 769) = 384 .. 384 + 99 = 483
//   help line   769 - 22 - 10 = 737
//   keyboard    5 rows * 48 = 240 <= 737 - 483 = 254; 15 units * 64 = 960 <= 1025
//   ready       Enter at 5 * 44 + 50 = 270 .. 366, mode line from 769 - 22 - 44 - 10 = 693
//   result      Enter at 384 + 44 + 30 = 458 .. 554
// small, 800 x 600, help font DejaVu Sans 9 pt (TH2 = 15):
//   text band   180 .. 180 + 72 = 252 (stop line to 279)
//   typed band  300 .. 372
//   help line   600 - 15 - 10 = 575
//   keyboard    5 rows * 36 = 180 <= 575 - 372 = 203; 15 units * 48 = 720 <= 800
//   ready       Enter at 5 * 30 + 50 = 200 .. 270, mode line from 600 - 15 - 30 - 10 = 545
//   result      Enter at 300 + 30 + 30 = 360 .. 430
// large, 2560 x 1440, help font DejaVu Sans 13 pt doubled by the program (TH2 = 42), the
// program's own distances doubled; the line pictures end 28 pixels short of twice the normal
// ones (only the transparent foot of the glow goes), or the keyboard would not fit:
//   text band   Round(0.3 * 1440) = 432 .. 432 + 198 (the stop line; the band is 170)
//   typed band  720 .. 720 + 170 = 890
//   help line   1440 - 42 - 20 = 1378
//   keyboard    5 rows * 96 = 480 <= 1378 - 890 = 488; 15 units * 128 = 1920 <= 2560
//   ready       Enter at 5 * 88 + 100 = 540 .. 732, mode line from 1440 - TH - 88 - 20 (TH of "FН")
//   result      Enter at 720 + 88 + 60 = 868 .. 1060
TSetParams NormalSet() {
  TSetParams s;
  s.Folder = "normal";
  s.HelpFontSize = 13;
  return s;  // otherwise the defaults of TSetParams are the large set
}

// Everything of the normal set twice as large, for screens of at least 2560 x 1440.
TSetParams LargeSet() {
  TSetParams s = NormalSet();
  s.Folder = "large";
  s.Scale = 2;
  s.GlyphHeight *= 2;
  s.GlyphFontPx *= 2;
  s.GlyphPadLeft *= 2;
  s.GlyphPadRight *= 2;
  s.TextPacking *= 2;
  s.ShadowOffset *= 2;
  s.ShadowBlur *= 2;
  s.LineHeight = 170;
  s.StopLineHeight *= 2;
  s.LineTileWidth *= 2;
  s.StopLineWidth *= 2;
  s.KeyUnit *= 2;
  s.KeyHeight *= 2;
  s.KeyGap *= 2;
  s.KeyRadius *= 2;
  s.EnterWidth *= 2;
  s.EnterHeight *= 2;
  s.BackWidth *= 2;
  s.BackHeight *= 2;
  return s;
}

TSetParams SmallSet() {
  TSetParams s;
  s.Folder = "small";
  s.GlyphHeight = 30;
  s.GlyphFontPx = 23;
  s.GlyphPadLeft = 1;
  s.GlyphPadRight = 2;
  s.TextPacking = 2;
  s.ShadowOffset = 1.5;
  s.ShadowBlur = 1.5;
  s.LineHeight = 72;
  s.StopLineHeight = 72;
  s.LineTileWidth = 48;
  s.StopLineWidth = 6;
  s.KeyUnit = 48;
  s.KeyHeight = 36;
  s.KeyGap = 4;
  s.KeyRadius = 5;
  s.EnterWidth = 160;
  s.EnterHeight = 70;
  s.BackWidth = 1024;
  s.BackHeight = 768;
  s.HelpFontSize = 9;
  s.TextFontSize = 9;
  return s;
}

TSkinParams Standard() {
  TSkinParams p;
  p.Name = "стандартная";
  p.Picture = true;
  p.BackColor = Hex(0x0C1224);
  p.BackTop = Hex(0x0E1630);
  p.BackBottom = Hex(0x05070F);
  p.BackGlows = {Hex(0x1C5A78, 0.55), Hex(0x3B2C78, 0.45), Hex(0x123A5C, 0.35)};
  p.TextBlue = Hex(0x4FB3FF);
  p.TextRed = Hex(0xFF4B4B);
  p.TextGreen = Hex(0x3FD46B);
  p.TextOutline = Hex(0x050A18, 0.55);
  p.GlyphShadow = Hex(0x000000, 0.75);
  p.KeyFace = Hex(0x2A3550, 0.92);
  p.KeyFaceBottom = Hex(0x1A2236, 0.92);
  p.KeyBorder = Hex(0x5A6E96, 0.9);
  p.KeyText = Hex(0xDDE6F5);
  p.KeySubText = Hex(0x8FA3C4);
  p.KeyShadow = Hex(0x000000, 0.55);
  p.LitFace = Hex(0xFFE27A);
  p.LitFaceBottom = Hex(0xFFA928);
  p.LitBorder = Hex(0xFFF6D0);
  p.LitGlow = Hex(0xFFC23D, 0.9);
  p.LitText = Hex(0x2B1A00);
  p.LineWash = 0.14;
  p.StopColor = Hex(0xFFB84D);
  p.HelpLineBackColor = "140 0 0 0";
  p.HelpTextColor = "255 230 236 245";
  p.FontName = "DejaVu Sans";
  p.Statistics = {
      {"StatGraphicBackColor", "150, 0, 0, 0"},       {"SpeedColor", "200, 51, 130, 200"},
      {"TextSpeedColor", "230, 255, 226, 122"},       {"SpeedPointsColor", "230, 255, 226, 122"},
      {"AverageSpeedLineColor", "255, 63, 212, 107"}, {"ErrorsColor", "190, 255, 75, 75"},
      {"HorizLineColor", "56, 255, 255, 255"},        {"VertLineColor", "56, 255, 255, 255"},
      {"HorizTextColor", "255, 221, 230, 245"},       {"VertTextColor", "255, 221, 230, 245"}};
  // Over dark keys the tints must be strong enough to tell the fingers apart.
  p.Fingers = {{"LeftLittleColor", "120, 235, 64, 64"},  {"LeftRingColor", "120, 245, 150, 30"},
               {"LeftMiddleColor", "120, 230, 210, 30"}, {"LeftIndexColor", "120, 70, 190, 70"},
               {"RightIndexColor", "120, 40, 190, 200"}, {"RightMiddleColor", "120, 60, 120, 245"},
               {"RightRingColor", "120, 150, 80, 230"},  {"RightLittleColor", "120, 225, 70, 180"}};
  p.Normal = NormalSet();
  p.Small = SmallSet();
  p.Large = LargeSet();
  return p;
}

TSkinParams Light() {
  TSkinParams p;
  p.Name = "светлая";
  p.Picture = false;
  p.BackColor = Hex(0xE9EDF3);
  p.TextBlue = Hex(0x1F5FC4);
  p.TextRed = Hex(0xD42A2A);
  p.TextGreen = Hex(0x17873A);
  p.TextTopLift = 0.25;
  p.TextOutline = Hex(0xFFFFFF, 0.0);
  p.GlyphShadow = Hex(0x2A3A55, 0.22);
  p.KeyFace = Hex(0xFFFFFF);
  p.KeyFaceBottom = Hex(0xE6EAF1);
  p.KeyBorder = Hex(0xA9B4C6);
  p.KeyText = Hex(0x273246);
  p.KeySubText = Hex(0x6B7890);
  p.KeyShadow = Hex(0x4A5670, 0.35);
  p.LitFace = Hex(0xFF9A3C);
  p.LitFaceBottom = Hex(0xE0580E);
  p.LitBorder = Hex(0xC4520A);
  p.LitGlow = Hex(0xFF8A1F, 0.85);
  p.LitText = Hex(0xFFFFFF);
  p.LineWash = 0.10;
  p.StopColor = Hex(0xE8590C);
  p.HelpLineBackColor = "200 44 56 78";
  p.HelpTextColor = "255 255 255 255";
  p.FontName = "DejaVu Sans";
  p.Statistics = {{"StatGraphicBackColor", "110, 255, 255, 255"},
                  {"SpeedColor", "190, 31, 95, 196"},
                  {"TextSpeedColor", "255, 24, 70, 150"},
                  {"SpeedPointsColor", "230, 242, 113, 28"},
                  {"AverageSpeedLineColor", "255, 23, 135, 58"},
                  {"ErrorsColor", "180, 212, 42, 42"},
                  {"HorizLineColor", "60, 0, 0, 0"},
                  {"VertLineColor", "60, 0, 0, 0"},
                  {"HorizTextColor", "255, 39, 50, 70"},
                  {"VertTextColor", "255, 39, 50, 70"}};
  // Over white keys pale washes keep the dark caps readable and leave the orange of the lit
  // key the strongest colour on the keyboard.
  p.Fingers = {{"LeftLittleColor", "80, 235, 64, 64"},  {"LeftRingColor", "80, 240, 170, 40"},
               {"LeftMiddleColor", "80, 220, 200, 20"}, {"LeftIndexColor", "80, 60, 180, 60"},
               {"RightIndexColor", "80, 30, 170, 190"}, {"RightMiddleColor", "80, 50, 100, 235"},
               {"RightRingColor", "80, 140, 70, 220"},  {"RightLittleColor", "80, 210, 60, 170"}};
  p.Normal = NormalSet();
  p.Small = SmallSet();
  p.Large = LargeSet();
  return p;
}

}  // namespace

const std::vector<TSkinParams>& ShippedSkins() {
  static const std::vector<TSkinParams> skins = {Standard(), Light()};
  return skins;
}
