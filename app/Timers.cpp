#include "app/Timers.h"

#include <algorithm>

void TTimerTable::Start(TTimerId id, int intervalMs, IScreen* owner) {
  Owner_[id] = owner;
  // Switching on a timer that already runs at this interval leaves its count alone, so that
  // a word typed between two motion ticks does not put the next one off.
  if (Enabled_[id] && Interval_[id] == intervalMs) return;
  Enabled_[id] = true;
  Interval_[id] = intervalMs;
  CountFrom_[id] = Platform_.MonotonicMs();
  ResumeInterval_[id] = 0;
  Platform_.StartTimer(id, intervalMs);
}

void TTimerTable::Stop(TTimerId id) {
  ResumeInterval_[id] = 0;
  if (!Enabled_[id]) return;
  Enabled_[id] = false;
  Platform_.StopTimer(id);
}

IScreen* TTimerTable::Fired(TTimerId id) {
  if (const int interval = ResumeInterval_[id]) {
    ResumeInterval_[id] = 0;
    Start(id, interval, Owner_[id]);
  }
  return Owner_[id];
}

// Each running timer keeps what was left of its count, so that the seconds shown and stored
// are seconds on screen and the line goes on from where it stood.
void TTimerTable::Pause() {
  if (Paused_) return;
  Paused_ = true;
  const int64_t now = Platform_.MonotonicMs();
  PausedAt_ = now;
  for (int i = 0; i < tiCount; ++i) {
    const auto id = static_cast<TTimerId>(i);
    if (!Enabled_[id] || id == tiSkinRest || id == tiResize || id == tiSave) continue;
    const int interval = ResumeInterval_[id] ? ResumeInterval_[id] : Interval_[id];
    const int64_t left = Interval_[id] - (now - CountFrom_[id]);
    Stop(id);
    ResumeInterval_[id] = interval;
    Interval_[id] = static_cast<int>(std::clamp<int64_t>(left, 1, Interval_[id]));
  }
}

void TTimerTable::Resume() {
  if (!Paused_) return;
  Paused_ = false;
  PausedMs_ += Platform_.MonotonicMs() - PausedAt_;
  for (int i = 0; i < tiCount; ++i) {
    const auto id = static_cast<TTimerId>(i);
    const int interval = ResumeInterval_[id];
    if (interval == 0) continue;
    Start(id, Interval_[id], Owner_[id]);
    ResumeInterval_[id] = interval;
  }
}

int64_t TTimerTable::ExerciseClockMs() const {
  const int64_t now = Platform_.MonotonicMs();
  return now - PausedMs_ - (Paused_ ? now - PausedAt_ : 0);
}
