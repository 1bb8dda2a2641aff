#pragma once
// The pulsing Enter prompt: frames 1..EnterFrameCount and back, a step per animation tick.
#include "skin/Skin.h"

struct TEnterAnimation {
  int Frame = 1;
  int Step = 1;
  int DrawnFrame = 1;  // the frame on the screen: a step redraws where it was and where it goes

  void Restart() {
    Frame = 1;
    Step = 1;
    DrawnFrame = 1;
  }
  void Advance() {
    Frame += Step;
    if (Frame >= EnterFrameCount)
      Step = -1;
    else if (Frame <= 1)
      Step = 1;
  }
};

// The rectangle of one frame of the prompt, placed at the prompt's place.
inline TRect EnterFrameRect(const TRect& place, const TSkin& skin, int frame) {
  const TImageEntry& f = skin.EnterFrame(frame);
  return {place.Left, place.Top, place.Left + f.Width, place.Top + f.Height};
}

// Where a paint of the prompt draws: the frame shown before and the frame it shows now.
inline TRect EnterStepRect(const TRect& place, const TSkin& skin, const TEnterAnimation& a) {
  return UnionRect(EnterFrameRect(place, skin, a.DrawnFrame), EnterFrameRect(place, skin, a.Frame));
}
