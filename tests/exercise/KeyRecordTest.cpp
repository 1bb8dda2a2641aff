// The record per key: what a sequence of keystrokes teaches about each character.
#include <gtest/gtest.h>

#include <map>

#include "base/Text.h"
#include "exercise/KeyRecord.h"
#include "exercise/Typing.h"

namespace {

struct TCount {
  int64_t Count, Errors;
  bool operator==(const TCount&) const = default;
};

// Plays keys ('\b' is Backspace) 100 ms apart and gathers the exercise's part.
TExerciseKeys Play(TExercise& ex, const T1251String& keys) {
  TExerciseKeys k;
  StartExerciseKeys(k, ex);
  int64_t now = 0;
  for (char key : keys) {
    now += 100;
    TKeyOutcome out = key == '\b' ? TypeBackspace(ex) : TypeCharacter(ex, key);
    if (out.Changed) TrackKeystroke(k, ex, out.ErrorCounted, now);
  }
  return k;
}

std::map<std::string, TCount> Counts(const TKeyRecord& r) {
  std::map<std::string, TCount> m;
  for (int c = 0; c < 256; ++c) {
    const TKeyStats& s = r.Keys[static_cast<size_t>(c)];
    if (s.Count || s.Errors)
      m[Cp1251ToUtf8(T1251String(1, static_cast<char>(c)))] = {s.Count, s.Errors};
  }
  return m;
}

}  // namespace

TEST(KeyRecord, KeystrokesGiveCountsAndErrorsPerCharacter) {
  struct Case {
    const char* Name;
    const char* Keys;  // UTF-8
    std::map<std::string, TCount> Expected;
  } cases[] = {
      {"clean",
       "мой дом",
       {{"м", {2, 0}}, {"о", {2, 0}}, {"й", {1, 0}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      // The error belongs to the character expected where the divergence began.
      {"wrong first letter",
       "ж\bмой дом",
       {{"м", {2, 1}}, {"о", {2, 0}}, {"й", {1, 0}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      // More wrong keys after the first make one divergence.
      {"one divergence of three keys",
       "мо123\b\b\bй дом",
       {{"м", {2, 0}}, {"о", {2, 0}}, {"й", {1, 1}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      {"two divergences at one place",
       "мо1\b2\bй дом",
       {{"м", {2, 0}}, {"о", {2, 0}}, {"й", {1, 2}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      // A correct character erased and typed again counts once.
      {"correct letter erased and retyped",
       "мо\bой дом",
       {{"м", {2, 0}}, {"о", {2, 0}}, {"й", {1, 0}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      {"a space too early",
       "мо \bй дом",
       {{"м", {2, 0}}, {"о", {2, 0}}, {"й", {1, 1}}, {" ", {1, 0}}, {"д", {1, 0}}}},
      // An unfinished text counts what was typed correctly; the waiting error is kept apart.
      {"unfinished",
       "мой дж",
       {{"м", {1, 0}}, {"о", {1, 0}}, {"й", {1, 0}}, {" ", {1, 0}}, {"д", {1, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TExercise ex;
    StartExerciseState(ex, Ru("мой дом"));
    TKeyRecord record;
    AddToRecord(record, Play(ex, Ru(c.Keys)));
    EXPECT_EQ(Counts(record), c.Expected);
  }
}

TEST(KeyRecord, TimesRunFromThePreviousCorrectCharacter) {
  TExercise ex;
  StartExerciseState(ex, Ru("аб"));
  const TExerciseKeys k = Play(ex, Ru("аж\bб"));  // а at 100, б correct at 400
  ASSERT_EQ(k.Occurrences.size(), 2u);
  EXPECT_EQ(k.Occurrences[0].second.Ms, 0);  // the first has nothing before it
  EXPECT_EQ(k.Occurrences[1].second.Ms, 300);
  EXPECT_EQ(k.Occurrences[1].second.Errors, 1);

  TKeyRecord r;
  for (int i = 0; i < 3; ++i) AddToRecord(r, k);
  const TKeyStats& b = r[Ru("б")[0]];
  EXPECT_EQ(b.Count, 3);
  EXPECT_EQ(b.Timed, 3);
  EXPECT_EQ(SpeedCpm(b), 200);  // 300 ms a character
  EXPECT_DOUBLE_EQ(ErrorShare(b), 1.0);
  EXPECT_DOUBLE_EQ(RecentCleanShare(r[Ru("а")[0]]), 1.0);
}

TEST(KeyRecord, KeepsOnlyTheNewestOccurrences) {
  TExercise ex;
  StartExerciseState(ex, T1251String(KeyRecentCount + 20, '\xE0'));
  TKeyRecord r;
  AddToRecord(r, Play(ex, "\xF1\b" + ex.ExerciseText));  // one error, on the first
  const TKeyStats& a = r['\xE0'];
  EXPECT_EQ(a.Count, static_cast<int64_t>(KeyRecentCount + 20));
  EXPECT_EQ(a.Errors, 1);
  ASSERT_EQ(a.Recent.size(), KeyRecentCount);
  EXPECT_DOUBLE_EQ(RecentCleanShare(a), 1.0);  // the failed one has gone from the recent
}

TEST(KeyRecord, MostFailedListsTheWorstFirst) {
  TExercise ex;
  StartExerciseState(ex, Ru("абв абв"));
  const TExerciseKeys k = Play(ex, Ru("1\bаб2\b3\bв а4\bбв"));
  const std::vector<TKeyFailure> failed = MostFailed(k, 5);
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_EQ(failed[0].Char, Ru("в")[0]);
  EXPECT_EQ(failed[0].Errors, 2);
  // Equal counts keep the order in which they first failed.
  EXPECT_EQ(failed[1].Char, Ru("а")[0]);
  EXPECT_EQ(failed[2].Char, Ru("б")[0]);
  EXPECT_EQ(MostFailed(k, 1).size(), 1u);
}
