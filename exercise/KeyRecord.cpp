/*
 * Gathers errors and times per character while an exercise runs, then adds them to the user's
 * record and derives rates from it. StartExerciseKeys must come first, TrackKeystroke after each
 * keystroke the engine has taken, and AddToRecord once at the end, since a second call would count
 * the exercise twice.
 */
#include "exercise/KeyRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Characters of the text typed correctly: the completed words and the correct start of the
// current one.
int32_t Progress(const TExercise& ex) {
  // Position counts from 1: Position 5 with CorrectInWord 2 makes 6, which is also the index of
  // the character expected next.
  return ex.Position - 1 + (ex.CurrentWord.empty() ? 0 : ex.CorrectInWord);
}

}  // namespace

void StartExerciseKeys(TExerciseKeys& keys, const TExercise& ex) {
  keys.ErrorsAt.assign(ex.ExerciseText.size(), 0);
  keys.Occurrences.clear();
  keys.Reached = 0;
  keys.LastCorrectMs = -1;
}

void TrackKeystroke(TExerciseKeys& keys, const TExercise& ex, bool errorCounted, int64_t nowMs) {
  const T1251String& text = ex.ExerciseText;
  if (errorCounted) {
    // The typing engine has just stepped back over the wrong character: the divergence began
    // at the character expected there.
    const size_t at = static_cast<size_t>(std::max(Progress(ex), 0));
    // Raised before the loop below copies it into the occurrence; it stops at 255 instead of
    // wrapping to 0.
    if (at < keys.ErrorsAt.size() && keys.ErrorsAt[at] < UINT8_MAX) ++keys.ErrorsAt[at];
  }
  const int32_t progress =
      std::min(Progress(ex), static_cast<int32_t>(std::min(text.size(), keys.ErrorsAt.size())));
  // Reached does not go back after Backspace, so a character erased and typed again is recorded
  // once.
  while (keys.Reached < progress) {
    const size_t i = static_cast<size_t>(keys.Reached);
    TKeyOccurrence o;
    o.Errors = keys.ErrorsAt[i];
    // The floor of 1 keeps a timed character apart from 0, which means not timed; the first
    // character stays at 0.
    if (keys.LastCorrectMs >= 0)
      o.Ms = static_cast<uint16_t>(std::clamp<int64_t>(nowMs - keys.LastCorrectMs, 1, KeyMsCap));
    keys.Occurrences.emplace_back(text[i], o);
    keys.LastCorrectMs = nowMs;
    ++keys.Reached;
  }
}

void AddToRecord(TKeyRecord& record, const TExerciseKeys& keys) {
  for (const auto& [c, o] : keys.Occurrences) {
    TKeyStats& s = record[c];
    ++s.Count;
    s.Errors += o.Errors;
    // Untimed occurrences stay out of Timed, or they would pull the mean time down.
    if (o.Ms > 0) {
      ++s.Timed;
      s.TotalMs += o.Ms;
    }
    s.Recent.push_back(o);
    if (s.Recent.size() > KeyRecentCount)
      s.Recent.erase(s.Recent.begin(), s.Recent.begin() + static_cast<std::ptrdiff_t>(
                                                              s.Recent.size() - KeyRecentCount));
  }
}

// 50 characters in 15000 ms give 60000 * 50 / 15000 = 200.
int CharsPerMinute(int64_t timed, int64_t ms) {
  if (timed <= 0 || ms <= 0) return 0;
  return static_cast<int>(
      std::lround(60000.0 * static_cast<double>(timed) / static_cast<double>(ms)));
}

void TRecentTally::Add(const TKeyStats& s) {
  for (const TKeyOccurrence& o : s.Recent) {
    ++Count;
    // Counts the occurrence once however many errors it had, so ErrorRate stays within 0..1.
    if (o.Errors > 0) ++Errors;
    if (o.Ms > 0) {
      ++Timed;
      Ms += o.Ms;
    }
  }
}

double TRecentTally::ErrorRate() const {
  return Count > 0 ? static_cast<double>(Errors) / static_cast<double>(Count) : 0;
}

double TRecentTally::MeanMs() const {
  return Timed > 0 ? static_cast<double>(Ms) / static_cast<double>(Timed) : 0;
}

double RecentCleanShare(const TKeyStats& s) {
  TRecentTally t;
  t.Add(s);
  // A character that never came gives 0, not a perfect 1.
  return t.Count > 0 ? 1 - t.ErrorRate() : 0;
}

double ErrorShare(const TKeyStats& s) {
  // Can exceed 1, as one occurrence may hold several divergences: 3 errors over 2 occurrences give
  // 1.5.
  return s.Count > 0 ? static_cast<double>(s.Errors) / static_cast<double>(s.Count) : 0;
}

int SpeedCpm(const TKeyStats& s) { return CharsPerMinute(s.Timed, s.TotalMs); }

std::vector<TKeyFailure> MostFailed(const TExerciseKeys& keys, size_t count) {
  std::vector<TKeyFailure> failed;
  for (const auto& [c, o] : keys.Occurrences) {
    if (o.Errors == 0) continue;
    auto it = std::find_if(failed.begin(), failed.end(),
                           [c = c](const TKeyFailure& f) { return f.Char == c; });
    if (it == failed.end())
      failed.push_back({c, o.Errors});
    else
      it->Errors += o.Errors;
  }
  // Stable, so characters with equal sums keep the order in which they were first found.
  std::stable_sort(failed.begin(), failed.end(),
                   [](const TKeyFailure& a, const TKeyFailure& b) { return a.Errors > b.Errors; });
  if (failed.size() > count) failed.resize(count);
  return failed;
}
