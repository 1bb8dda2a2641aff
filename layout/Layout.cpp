/*
 * Turns measured sizes of the window, glyphs, Enter picture and keyboard into the rectangles of
 * one screen. ComputeLayout refreshes the client rectangle for every state, then fills the regions
 * that state uses. Some fields serve several screens at different places (the speed line is near
 * the top while typing, at the middle in the result), so they hold good only for the state
 * computed last. Within a case, later regions build on earlier ones, which fixes the order of the
 * assignments.
 */
#include "layout/Layout.h"

#include <cmath>

namespace {

// In the default rounding mode halves go to the even neighbour: 540.5 becomes 540, 83.5 becomes
// 84.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

TRect EnterBelowMiddle(const TLayoutInputs& in) {
  // The left and right edges halve numbers of equal parity, so the width stays exact while the
  // client is at least as wide as the picture: 101 and 50 give 25 to 75.
  int top = in.ClientHeight / 2 + in.BlueGlyphHeight + 30 * in.PictureScale;
  return {(in.ClientWidth - in.EnterWidth) / 2, top, (in.ClientWidth + in.EnterWidth) / 2,
          top + in.EnterHeight};
}

void ResultLines(TLayout& l, const TLayoutInputs& in) {
  int cw = in.ClientWidth, mid = in.ClientHeight / 2;
  l.SpeedLineRegion = {0, mid - in.GreenGlyphHeight, cw, mid};
  l.ErrorsLineRegion = {0, mid, cw, mid + in.RedGlyphHeight};
}

// The keyboard centred horizontally and vertically between the typed line and the help line.
TRect KeyboardRegionFor(const TLayoutInputs& in, int typedBottom, int helpTop) {
  int b = typedBottom, t = helpTop;
  return {(in.ClientWidth - in.KeyboardWidth) / 2, b + (t - b - in.KeyboardHeight) / 2,
          (in.ClientWidth + in.KeyboardWidth) / 2, b + (t - b + in.KeyboardHeight) / 2};
}

}  // namespace

void ComputeLayout(TLayout& l, TViewState state, const TLayoutInputs& in) {
  const int cw = in.ClientWidth, ch = in.ClientHeight, blue = in.BlueGlyphHeight;
  const int s = in.PictureScale;
  l.ClientRegion = {0, 0, cw, ch};
  switch (state) {
    case vsUserList: l.UserListRegion = {0, (ch - (in.UserCount + 1) * blue) / 2, cw, ch}; break;
    case vsNewUser: l.EnterRegion = EnterBelowMiddle(in); break;
    case vsStatistics: {
      // 90% of the width, cut down to whole hundreds: 1366 gives 1229, then 1200, so the graph
      // runs from 83 to 1283. A client narrower than 112 gives zero width.
      int x = ((cw * 90) / 100) / 100 * 100;
      l.StatGraphRegion = {Round((cw - x) / 2.0),
                           blue + in.RedGlyphHeight + in.GreenGlyphHeight + 40 * s,
                           Round((cw + x) / 2.0), ch - blue - in.GreenGlyphHeight - 70 * s};
      break;
    }
    case vsSettings: l.SettingsRegion = {0, (ch + 50 * s - 5 * blue) / 2, cw, ch}; break;
    // The hands' screen draws its keyboard where the typing screen does, from the skin.
    case vsLoading:
    case vsHands: break;
    case vsReady: {
      int top = 5 * blue + 50 * s;
      l.EnterRegion = {(cw - in.EnterWidth) / 2, top, (cw + in.EnterWidth) / 2,
                       top + in.EnterHeight};
      l.ModeRegion = {0, ch - in.HelpTextHeight - blue - 10 * s, cw,
                      ch - in.HelpTextHeight - 10 * s};
      break;
    }
    case vsCountdown: l.CountdownRegion = {0, 100 * s, cw, 100 * s + blue}; break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving: {
      l.ErrorsLineRegion = {0, 0, cw, blue};
      l.SpeedLineRegion = {0, blue, cw, 2 * blue};
      int textTop = Round(0.3 * ch), typedTop = Round(0.5 * ch);
      l.TextLineRegion = {0, textTop, cw, textTop + in.BlueLineHeight};
      l.TypedLineRegion = {0, typedTop, cw, typedTop + in.GreenLineHeight};
      l.HelpLineRegion = {0, ch - in.HelpTextHeight2 - 10 * s, cw, ch};
      // Needs the typed and help lines set just above, as the finger hint needs the text and typed
      // lines.
      l.KeyboardRegion = KeyboardRegionFor(in, l.TypedLineRegion.Bottom, l.HelpLineRegion.Top);
      l.FingerHintRegion = {0, l.TextLineRegion.Bottom, cw, l.TypedLineRegion.Top};
      break;
    }
    case vsFadeOut: ResultLines(l, in); break;
    case vsResult:
    case vsRecordResult:
      ResultLines(l, in);
      l.EnterRegion = EnterBelowMiddle(in);
      // The lines stack outwards from Enter and the speed line. With scale 1, blue 60 and Enter
      // ending at 670, the failed keys take 700 to 760 and the new keys 770 to 830.
      l.FailedKeysRegion = {0, l.EnterRegion.Bottom + 30 * in.PictureScale, cw,
                            l.EnterRegion.Bottom + 30 * in.PictureScale + blue};
      l.NewKeysRegion = {0, l.FailedKeysRegion.Bottom + 10 * in.PictureScale, cw,
                         l.FailedKeysRegion.Bottom + 10 * in.PictureScale + blue};
      l.EvennessRegion = {0, l.SpeedLineRegion.Top - 20 * s - blue, cw,
                          l.SpeedLineRegion.Top - 20 * s};
      l.SlowPairsRegion = {0, l.EvennessRegion.Top - 10 * s - blue, cw,
                           l.EvennessRegion.Top - 10 * s};
      break;
  }
}
