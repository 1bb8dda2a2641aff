/*
 * Changes a screen's state; State_ is set before the host is called, so State() already gives the
 * new one.
 */
#include "screens/Screen.h"

void TScreen::SetState(uint8_t state) {
  State_ = state;
  Host_.ComputeLayout(state);
  const int interval = AnimationInterval(state);
  if (interval == 0)
    Host_.StopTimer(tiAnimation);
  else if (interval != kKeepAnimation)
    Host_.StartTimer(tiAnimation, interval);
}
