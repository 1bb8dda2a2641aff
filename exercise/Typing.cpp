#include "exercise/Typing.h"

#include "base/Text.h"

namespace {

bool IsPrefix(const T1251String& prefix, const T1251String& of) {
  return prefix.size() <= of.size() && of.compare(0, prefix.size(), prefix) == 0;
}

// Word completion and the error check that follow every change of TypedText.
void CheckWord(TExercise& ex, TKeyOutcome& out) {
  // Completion comes before the error check: the emptied TypedText is then a prefix of the new
  // word, so the same call also clears ErrorPending.
  if (ex.TypedText == ex.CurrentWord) {
    out.WordCompleted = true;
    out.CompletedWord = ex.CurrentWord;
    AdvanceWord(ex);
    if (ex.CurrentWord.empty()) {
      out.Finished = true;
    } else {
      ex.TypedText.clear();
      ex.CorrectInWord = 0;
    }
  }
  if (IsPrefix(ex.TypedText, ex.CurrentWord)) {
    ex.ErrorPending = false;
  } else if (!ex.ErrorPending && !out.Finished) {
    // Once the text is finished its leftover input counts nothing.
    ex.ErrorPending = true;
    ++ex.ErrorCount;
    // TypeCharacter has already counted the wrong character as correct, so it is taken back. In
    // \"мама \" after \"ма\", typing \"о\" takes the count from 2 to 3 and back to 2. Further
    // characters change neither it nor ErrorCount until the error is erased.
    --ex.CorrectInWord;
    ex.ErrorsLine = ErrorsLine(ex.ErrorCount, static_cast<int>(ex.ExerciseText.size()));
    out.ErrorCounted = true;
  }
}

TKeyOutcome RefuseCharacter(TExercise& ex, char c, TKeyLighting* keys) {
  TKeyOutcome out;
  out.Refused = true;
  // Once the text is finished a key is still refused, but it counts no error.
  if (ex.CurrentWord.empty()) return out;
  ++ex.ErrorCount;
  ex.ErrorsLine = ErrorsLine(ex.ErrorCount, static_cast<int>(ex.ExerciseText.size()));
  out.ErrorCounted = true;
  if (keys) out.Lighting = LightingAfterRefusal(*keys, c);
  return out;
}

}  // namespace

T1251String CountdownLine(int secondsLeft) {
  return Ru("До начала: ") + Digits1251(secondsLeft) + Ru(" сек.");
}

T1251String ErrorsLine(int errorCount, int textLength) {
  double percent = textLength > 0 ? errorCount * 100.0 / textLength : 0.0;
  return Ru("Количество ошибок: ") + Digits1251(errorCount) + Ru(" ош. (") + FormatFixed2(percent) +
         "%)";
}

T1251String CurrentSpeedLine(int64_t speed) {
  return Ru("Ваша текущая скорость: ") + Digits1251(speed) + Ru(" зн/мин");
}

void StartExerciseState(TExercise& ex, T1251String text) {
  ex.Position = 1;
  ex.ElapsedSeconds = 0;
  ex.ExerciseText = std::move(text);
  ex.TypedText.clear();
  ex.CorrectInWord = 0;
  ex.CurrentWord.clear();
  ex.ErrorCount = 0;
  ex.NewRecord = false;
  ex.ErrorPending = false;
  ex.ErrorsLine = ErrorsLine(0, 0);  // same separator as every later update
  ex.SpeedLine = Ru("Ваша текущая скорость: 0 зн/мин");
  AdvanceWord(ex);
}

TKeyOutcome TypeCharacter(TExercise& ex, char c, TKeyLighting* keys) {
  TKeyOutcome out;
  out.Changed = true;
  ex.TypedText += c;
  if (!ex.ErrorPending) ++ex.CorrectInWord;
  // At the end of a word Position + CorrectInWord already points at the first character of the
  // next one, so the lighting needs no word change first.
  if (keys) out.Lighting = LightingAfterCharacter(*keys, ex);
  CheckWord(ex, out);
  return out;
}

TKeyOutcome TypeCharacterOrRefuse(TExercise& ex, char c, TKeyLighting* keys) {
  // The character is tried on a copy, so a refusal leaves TypedText a correct prefix.
  if (ex.ErrorPending || ex.CurrentWord.empty() || !IsPrefix(ex.TypedText + c, ex.CurrentWord))
    return RefuseCharacter(ex, c, keys);
  return TypeCharacter(ex, c, keys);
}

TKeyOutcome TypeBackspace(TExercise& ex, TKeyLighting* keys) {
  TKeyOutcome out;
  if (ex.TypedText.empty()) return out;
  out.Changed = true;
  ex.TypedText.pop_back();
  // While an error is pending the erased character was never in CorrectInWord, so the count stays.
  if (!ex.ErrorPending) --ex.CorrectInWord;
  CheckWord(ex, out);
  // After the check: a Backspace that erases the error lights the next key and its shift
  // again.
  if (keys) out.Lighting = LightingAfterBackspace(*keys, ex);
  return out;
}

void TickSecond(TExercise& ex) {
  ++ex.ElapsedSeconds;
  // Completed words plus all of the current input, wrong characters included. With Position 11,
  // five typed and 6 seconds elapsed, the speed is 15 * 10 = 150.
  double typed = (ex.Position - 1) + static_cast<double>(ex.TypedText.size());
  ex.SpeedLine = CurrentSpeedLine(RoundHalfEven(typed * (60.0 / ex.ElapsedSeconds)));
}

void AdvanceWord(TExercise& ex) {
  ex.Position += static_cast<int32_t>(ex.CurrentWord.size());
  size_t from = static_cast<size_t>(ex.Position - 1);
  const T1251String& text = ex.ExerciseText;
  if (from >= text.size()) {
    ex.CurrentWord.clear();
    return;
  }
  size_t space = text.find(' ', from);
  ex.CurrentWord =
      space == T1251String::npos ? text.substr(from) : text.substr(from, space - from + 1);
}
