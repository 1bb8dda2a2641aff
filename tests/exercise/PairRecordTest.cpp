#include <gtest/gtest.h>

#include "base/Text.h"
#include "exercise/PairRecord.h"

namespace {

// An exercise's part as if each character of `text` (Windows-1251) was typed correctly after
// the time given for it (0: not timed), with the errors given.
TExerciseKeys Typed(const T1251String& text, const std::vector<uint16_t>& ms,
                    const std::vector<uint8_t>& errors = {}) {
  TExerciseKeys keys;
  for (size_t i = 0; i < text.size(); ++i) {
    TKeyOccurrence o;
    o.Ms = i < ms.size() ? ms[i] : 100;
    o.Errors = i < errors.size() ? errors[i] : 0;
    keys.Occurrences.emplace_back(text[i], o);
  }
  return keys;
}

TEST(PairRecordTest, PairsStartAtTheSpaceBeforeAWordAndNeverEndInASpace) {
  const T1251String text = Ru("мы да");
  const std::vector<TExercisePair> pairs = ExercisePairs(Typed(text, {0, 200, 300, 400, 500}));
  std::vector<TPairCode> codes;
  for (const TExercisePair& p : pairs) codes.push_back(p.Code);
  EXPECT_EQ(codes, (std::vector<TPairCode>{PairCode(' ', text[0]), PairCode(text[0], text[1]),
                                           PairCode(' ', text[3]), PairCode(text[3], text[4])}));
  // Each pair carries its second key's occurrence.
  EXPECT_EQ(pairs[1].Occurrence.Ms, 200);
  EXPECT_EQ(pairs[2].Occurrence.Ms, 400);
}

TEST(PairRecordTest, EvennessFallsAsTheIntervalsVary) {
  struct TCase {
    std::vector<uint16_t> Ms;
    int Evenness;
  };
  const std::vector<TCase> cases = {
      {{0, 200, 200, 200, 200}, 100},  // all alike
      {{0, 100, 300, 100, 300}, 50},   // deviation half the mean
      {{0, 100, 2000, 100, 100}, 0},   // never below 0
      {{0, 200}, -1},                  // one timed interval judges nothing
      {{0, 0, 0}, -1},
  };
  for (const TCase& c : cases) {
    const T1251String text(c.Ms.size(), Ru("а")[0]);
    EXPECT_EQ(ExerciseEvenness(Typed(text, c.Ms)), c.Evenness) << ::testing::PrintToString(c.Ms);
  }
}

TEST(PairRecordTest, RecordKeepsTheNewestOccurrencesAndTheDaysEvenness) {
  TPairRecord record;
  const T1251String text = Ru("ст");
  for (int i = 0; i < 40; ++i)
    AddToPairRecord(record, Typed(text, {0, static_cast<uint16_t>(100 + i)}), 20270104);
  const TKeyStats& st = record.Pairs.at(PairCode(text[0], text[1]));
  EXPECT_EQ(st.Count, 40);
  EXPECT_EQ(st.Timed, 40);
  ASSERT_EQ(st.Recent.size(), PairRecentCount);
  EXPECT_EQ(st.Recent.back().Ms, 139);
  // The untimed first key still counts, without a time.
  EXPECT_EQ(record.Pairs.at(PairCode(' ', text[0])).Timed, 0);
  // Two keys give one timed interval: no evenness, no day.
  EXPECT_TRUE(record.Days.empty());

  AddToPairRecord(record, Typed(Ru("аааа"), {0, 200, 200, 200}), 20270104);
  AddToPairRecord(record, Typed(Ru("аааа"), {0, 100, 300, 100}), 20270104);
  AddToPairRecord(record, Typed(Ru("аааа"), {0, 100, 300, 100}), 0);  // no valid date
  EXPECT_EQ(record.Days.size(), 1u);
  EXPECT_EQ(record.Days.at(20270104).Exercises, 2);
}

TEST(PairRecordTest, WorstPairsRankByTimeErrorsOrBoth) {
  TPairRecord record;
  const T1251String t = Ru("абвг");
  auto add = [&](char a, char b, uint16_t ms, uint8_t errors, int times) {
    for (int i = 0; i < times; ++i) {
      TKeyStats& s = record.Pairs[PairCode(a, b)];
      s.Recent.push_back({errors, ms});
      ++s.Count;
    }
  };
  add(t[0], t[1], 600, 0, 5);  // slow and clean
  add(t[1], t[2], 200, 1, 5);  // quick, always mistaken
  add(t[2], t[3], 300, 0, 5);
  add(t[3], t[0], 900, 1, 2);  // too few to judge
  auto firsts = [](const std::vector<TPairTally>& tallies) {
    std::vector<TPairCode> codes;
    for (const TPairTally& p : tallies) codes.push_back(p.Code);
    return codes;
  };
  EXPECT_EQ(firsts(WorstPairs(record, TPairOrder::poSlowest, 5, 2)),
            (std::vector<TPairCode>{PairCode(t[0], t[1]), PairCode(t[2], t[3])}));
  EXPECT_EQ(firsts(WorstPairs(record, TPairOrder::poMostMistaken, 5, 9)),
            (std::vector<TPairCode>{PairCode(t[1], t[2])}));
  // 200 ms and an error each time cost more than 600 ms clean.
  EXPECT_EQ(firsts(WorstPairs(record, TPairOrder::poCostliest, 5, 1)),
            (std::vector<TPairCode>{PairCode(t[1], t[2])}));
}

TEST(PairRecordTest, SlowestPairsOfAnExercise) {
  const T1251String text = Ru("стол стан");
  //                             с  т    о    л    _    с  т    а    н
  const TExerciseKeys keys = Typed(text, {0, 650, 120, 130, 110, 0, 560, 100, 140});
  const std::vector<TPairTally> slowest = SlowestExercisePairs(keys, 2);
  ASSERT_EQ(slowest.size(), 2u);
  EXPECT_EQ(slowest[0].Code, PairCode(text[0], text[1]));
  EXPECT_DOUBLE_EQ(slowest[0].MeanMs(), 605);
  EXPECT_EQ(slowest[1].Code, PairCode(text[7], text[8]));
}

}  // namespace
