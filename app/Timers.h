#pragma once
// The window's timers: which screen started each, and the pause of the exercise while the
// window is away or the learner holds it, which keeps what was left of each count and stops
// the exercise clock.
#include <cstdint>

#include "platform/Platform.h"
#include "screens/Screen.h"

class TTimerTable {
 public:
  explicit TTimerTable(IPlatform& platform) : Platform_(platform) {}

  // Starts the timer for owner. A timer that already runs at this interval keeps its count.
  void Start(TTimerId id, int intervalMs, IScreen* owner);
  void Stop(TTimerId id);
  bool Running(TTimerId id) const { return Enabled_[id]; }

  // A tick has come: the timer's next count begins now.
  void Ticked(TTimerId id) { CountFrom_[id] = Platform_.MonotonicMs(); }
  // The tick is answered: a count that was left at a pause is over, and the timer's own
  // interval follows. Returns the screen that started the timer (none for the window's own).
  IScreen* Fired(TTimerId id);

  // Every running timer but the window's own stops with what was left of its count, and the
  // exercise clock stands.
  void Pause();
  void Resume();
  bool Paused() const { return Paused_; }
  // The platform's clock without the time spent paused.
  int64_t ExerciseClockMs() const;

 private:
  IPlatform& Platform_;
  bool Enabled_[tiCount] = {};
  int Interval_[tiCount] = {};
  int64_t CountFrom_[tiCount] = {};  // the platform clock when each count began
  // A timer resumed with what was left of its count goes back to this interval at its tick.
  int ResumeInterval_[tiCount] = {};
  IScreen* Owner_[tiCount] = {};
  bool Paused_ = false;
  int64_t PausedMs_ = 0;  // time paused before the current pause
  int64_t PausedAt_ = 0;
};
