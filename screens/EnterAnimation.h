#pragma once
// The pulsing Enter prompt: frames 1..21 and back, a step per animation tick.
struct TEnterAnimation {
  int Frame = 1;
  int Step = 1;

  void Restart() {
    Frame = 1;
    Step = 1;
  }
  void Advance() {
    Frame += Step;
    if (Frame >= 21)
      Step = -1;
    else if (Frame <= 1)
      Step = 1;
  }
};
