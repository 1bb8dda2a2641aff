/*
 * Gathers the window's size, the loaded skin's picture sizes and the user count into one record,
 * from which the free ComputeLayout fills Layout for the given screen.
 */
#include "app/frmMain.h"
#include "base/Text.h"

void TfrmMain::ComputeLayout(uint8_t state) {
  if (state == vsCurrent) state = ViewState;
  const TFontFace helpFont{Skin.SkinOptions.HelpFontName, Skin.SkinOptions.HelpFontSize};
  TLayoutInputs in;
  in.ClientWidth = ClientWidth();
  in.ClientHeight = ClientHeight();
  in.BlueGlyphHeight = Skin.BlueGlyphHeight();
  // Red glyphs and the keyboard's size come with LoadSkinRest, so a layout computed before it does
  // not yet have this skin's.
  in.RedGlyphHeight = Skin.RedGlyphHeight();
  in.GreenGlyphHeight = Skin.GreenGlyphHeight();
  in.EnterWidth = Skin.EnterFrames[1].Width;
  in.EnterHeight = Skin.EnterFrames[1].Height;
  in.KeyboardWidth = Skin.KeyboardWidth;
  in.KeyboardHeight = Skin.KeyboardHeight;
  in.BlueLineHeight = Skin.BlueLineImage.Height();
  in.GreenLineHeight = Skin.GreenLineImage.Height();
  in.UserCount = Users.UserCount;
  bool helpScreen =
      state == vsReady || state == vsTextArriving || state == vsTyping || state == vsTextLeaving;
  // Other screens skip the text measuring and keep CanvasFont as it was.
  if (helpScreen) {
    CanvasFont = helpFont;
    in.HelpTextHeight = MeasureText(helpFont, Ru("FН")).Height;
    in.HelpTextHeight2 = MeasureText(helpFont, Ru("FВКП")).Height;
  }
  ::ComputeLayout(Layout, static_cast<TViewState>(state), in);
}
