/*
 * Books one finished exercise into the user's totals and words its speed line. The count is raised
 * first, because the running averages and the History index both use the new count. The History
 * entry comes last, because it stores the average speed already updated.
 */
#include "exercise/Finish.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/Text.h"

namespace {

int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

TFinishOutcome FinishExerciseStats(TExercise& ex, TUserStats& stats) {
  // Without the floor a text typed before the first tick would divide by zero.
  ex.ElapsedSeconds = std::max(ex.ElapsedSeconds, 1);
  ++stats.ExerciseCount;
  // Saturates: a total that wrapped round would show as a negative time.
  stats.TotalSeconds =
      ToInt32(int64_t{std::max(stats.TotalSeconds, 0)} + int64_t{ex.ElapsedSeconds});
  const int32_t n = stats.ExerciseCount;
  const double length = static_cast<double>(std::max<size_t>(ex.ExerciseText.size(), 1));

  double e = ex.ErrorCount * 100.0 / length;
  if (e > 100) e = 100;
  // Kept in hundredths of a percent: with n = 3, an old average of 200 and e = 5, (2 * 200 + 500)
  // / 3 gives 300, that is 3%.
  stats.AverageErrors = ToInt32(RoundHalfEven(((n - 1.0) * stats.AverageErrors + e * 100) / n));

  double s = length * (60.0 / ex.ElapsedSeconds);
  stats.AverageSpeed = ToInt32(RoundHalfEven(((n - 1.0) * stats.AverageSpeed + s * 1000) / n));

  TFinishOutcome out;
  out.Speed = RoundHalfEven(s);
  // A speed equal to the record is no new record.
  if (out.Speed > stats.RecordSpeed) {
    stats.RecordSpeed = ToInt32(out.Speed);
    out.NewRecord = true;
    ex.NewRecord = true;
    ex.SpeedLine = Ru("НОВЫЙ РЕКОРД: ") + Digits1251(out.Speed) + Ru(" зн/мин");
  } else {
    ex.SpeedLine = Ru("Ваша скорость: ") + Digits1251(out.Speed) + Ru(" зн/мин");
  }

  // Pads a History shorter than the count with default entries, so that index n - 1 exists.
  if (stats.History.size() < static_cast<size_t>(n)) stats.History.resize(n);
  stats.History[n - 1] = TStatEntry{ToInt32(RoundHalfEven(s * 1000)), stats.AverageSpeed,
                                    ToInt32(RoundHalfEven(e * 100)), ex.ElapsedSeconds};
  return out;
}
