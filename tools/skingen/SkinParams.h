#pragma once
// Everything that makes one shipped skin look the way it does. A new skin is a new
// TSkinParams in SkinParams.cpp; the drawing code reads nothing else.
#include <string>
#include <vector>

struct TRgba {
  double R = 0, G = 0, B = 0, A = 1;
};
// 0xRRGGBB with an alpha of 0..1.
TRgba Hex(unsigned rgb, double alpha = 1.0);
TRgba Mix(const TRgba& a, const TRgba& b, double t);

// Sizes of one picture set (normal/, small/ or large/).
struct TSetParams {
  std::string Folder;  // "normal", "small" or "large"
  double Scale = 1;  // the strokes and offsets that no size below names are drawn this much larger
  int GlyphHeight = 44;  // every glyph picture is this tall: the line height
  double GlyphFontPx = 34;
  int GlyphPadLeft = 1, GlyphPadRight = 3;
  int TextPacking = 3;  // options.ini: glyphs overlap by their right padding, less one pixel
  double ShadowOffset = 2, ShadowBlur = 2;
  int LineHeight = 99;  // the three line pictures
  int StopLineHeight = 99;
  int LineTileWidth = 64;
  int StopLineWidth = 8;
  int KeyUnit = 64;  // width of a letter key; a row is 15 units wide
  int KeyHeight = 48;
  int KeyGap = 6;  // transparent margin between neighbouring key bodies
  double KeyRadius = 7;
  int EnterWidth = 220, EnterHeight = 96;
  int BackWidth = 1920, BackHeight = 1080;
  // options.ini, points; a large set gives those of the normal one, which the program doubles.
  int HelpFontSize = 14;
  int TextFontSize = 10;
};

struct TSkinParams {
  std::string Name;      // folder name under шкурки/, UTF-8
  bool Picture = false;  // ships back.png
  // Background: the colour of the plain skin, the picture's gradient of the other one.
  TRgba BackColor, BackTop, BackBottom;
  std::vector<TRgba> BackGlows;

  TRgba TextBlue, TextRed, TextGreen;  // glyph fill, the lower half of the gradient
  double TextTopLift = 0.35;           // how much lighter the top of a glyph is
  TRgba TextOutline;                   // alpha 0: none
  TRgba GlyphShadow;

  TRgba KeyFace, KeyFaceBottom, KeyBorder, KeyText, KeySubText, KeyShadow;
  TRgba LitFace, LitFaceBottom, LitBorder, LitGlow, LitText;

  double LineWash = 0.12;  // opacity of the band's colour behind the glyphs
  TRgba StopColor;         // the stop marker

  // options.ini values as written.
  std::string HelpLineBackColor, HelpTextColor, FontName;
  std::vector<std::pair<std::string, std::string>> Statistics;  // key, colour text
  // Section FINGERS: the tint of each finger's keys, left little to right little finger.
  std::vector<std::pair<std::string, std::string>> Fingers;

  TSetParams Normal, Small, Large;
};

const std::vector<TSkinParams>& ShippedSkins();
