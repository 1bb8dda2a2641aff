/*
 * Measures both help heights afresh from the options' font, so any scaling of its size must come
 * first.
 */
#include "skin/HelpFont.h"

#include "base/Text.h"

TFontFace HelpFont(const TSkinOptions& options) {
  return TFontFace{options.HelpFontName, options.HelpFontSize};
}

THelpTextHeights MeasureHelpText(const TSkinOptions& options) {
  const TFontFace font = HelpFont(options);
  return {MeasureText(font, Ru("FН")).Height, MeasureText(font, Ru("FВКП")).Height};
}
