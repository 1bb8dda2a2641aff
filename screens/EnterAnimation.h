#pragma once
// The pulsing Enter prompt: frames 1..EnterFrameCount and back, a step per animation tick.
#include "skin/Skin.h"

struct TEnterAnimation {
  int Frame = 1;
  int Step = 1;

  void Restart() {
    Frame = 1;
    Step = 1;
  }
  void Advance() {
    Frame += Step;
    if (Frame >= EnterFrameCount)
      Step = -1;
    else if (Frame <= 1)
      Step = 1;
  }
};
