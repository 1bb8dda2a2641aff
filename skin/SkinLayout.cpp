#include "skin/SkinLayout.h"

#include "skin/HelpFont.h"

// Every state's layout is measured with the help font's heights: the states without a help
// line do not use them.
TLayoutInputs SkinLayoutInputs(const TSkin& skin, int clientWidth, int clientHeight,
                               int userCount) {
  const THelpTextHeights help = MeasureHelpText(skin.SkinOptions);
  TLayoutInputs in;
  in.ClientWidth = clientWidth;
  in.ClientHeight = clientHeight;
  in.BlueGlyphHeight = skin.BlueGlyphHeight();
  in.RedGlyphHeight = skin.RedGlyphHeight();
  in.GreenGlyphHeight = skin.GreenGlyphHeight();
  in.EnterWidth = skin.EnterFrames[1].Width;
  in.EnterHeight = skin.EnterFrames[1].Height;
  in.KeyboardWidth = skin.KeyboardWidth;
  in.KeyboardHeight = skin.KeyboardHeight;
  in.BlueLineHeight = skin.BlueLineImage.Height();
  in.GreenLineHeight = skin.GreenLineImage.Height();
  in.HelpTextHeight = help.Single;
  in.HelpTextHeight2 = help.Double;
  in.UserCount = userCount;
  in.PictureScale = skin.PictureScale;
  return in;
}
