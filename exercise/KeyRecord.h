#pragma once
// What the learner's typing says about each character: how often it came, how often a
// divergence began at it, and how long it took to type it correctly after the character
// before it. Kept per user over every exercise; one exercise's part is gathered while it runs
// and added to the user's record when it is finished.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exercise/Exercise.h"

// One correct typing of a character of an exercise text.
struct TKeyOccurrence {
  uint8_t Errors = 0;  // divergences that began at it before it was typed correctly (capped)
  uint16_t Ms = 0;     // since the previous correct character; 0 = not timed (the first one)
  bool operator==(const TKeyOccurrence&) const = default;
};

// How many of a key's newest occurrences the record keeps, enough to show progress.
constexpr size_t KeyRecentCount = 100;
// A time longer than this (a pause to think, a phone call) counts as this.
constexpr uint16_t KeyMsCap = 10000;

struct TKeyStats {
  int64_t Count = 0;                   // occurrences ever
  int64_t Errors = 0;                  // divergences ever
  int64_t Timed = 0;                   // occurrences with a time
  int64_t TotalMs = 0;                 // their times
  std::vector<TKeyOccurrence> Recent;  // oldest first, at most KeyRecentCount
  bool operator==(const TKeyStats&) const = default;
};

// A user's record, indexed by the Windows-1251 character (as unsigned char). The lesson
// level lives beside it: how many lesson groups are open.
struct TKeyRecord {
  std::array<TKeyStats, 256> Keys;
  int32_t LessonLevel = 1;
  bool operator==(const TKeyRecord&) const = default;
  TKeyStats& operator[](char c) { return Keys[static_cast<unsigned char>(c)]; }
  const TKeyStats& operator[](char c) const { return Keys[static_cast<unsigned char>(c)]; }
};

// One exercise's part, gathered keystroke by keystroke.
struct TExerciseKeys {
  std::vector<uint8_t> ErrorsAt;                             // per index of the exercise text
  std::vector<std::pair<char, TKeyOccurrence>> Occurrences;  // in the order typed
  int32_t Reached = 0;  // characters of the text typed correctly so far, at most
  int64_t LastCorrectMs = -1;
};

// A new exercise over the text of ex (after StartExerciseState).
void StartExerciseKeys(TExerciseKeys& keys, const TExercise& ex);
// After every keystroke the typing engine took: errorCounted is its outcome's ErrorCounted;
// nowMs the exercise clock (time on screen only).
void TrackKeystroke(TExerciseKeys& keys, const TExercise& ex, bool errorCounted, int64_t nowMs);
// Adds a finished exercise's part to the user's record.
void AddToRecord(TKeyRecord& record, const TExerciseKeys& keys);

// Characters per minute at a mean of ms / timed per character; 0 when nothing was timed.
int CharsPerMinute(int64_t timed, int64_t ms);

// The recent occurrences of one character, or of several taken together (a key, a group).
struct TRecentTally {
  int64_t Count = 0;
  int64_t Errors = 0;  // occurrences with an error
  int64_t Timed = 0;
  int64_t Ms = 0;
  void Add(const TKeyStats& s);
  int64_t Clean() const { return Count - Errors; }
  double ErrorRate() const;  // 0 when it never came
  double MeanMs() const;     // of the timed ones; 0 when none was timed
  int SpeedCpm() const { return CharsPerMinute(Timed, Ms); }
};

// Over the recent occurrences: the share without error (0..1).
double RecentCleanShare(const TKeyStats& s);
// Over the whole record: divergences per occurrence (0 when it never came) and characters
// per minute from the mean time (0 when never timed).
double ErrorShare(const TKeyStats& s);
int SpeedCpm(const TKeyStats& s);

struct TKeyFailure {
  char Char = 0;
  int64_t Errors = 0;
};
// The characters of this exercise that failed most, most first (ties in the order they first
// failed), at most `count`, none without an error.
std::vector<TKeyFailure> MostFailed(const TExerciseKeys& keys, size_t count);
