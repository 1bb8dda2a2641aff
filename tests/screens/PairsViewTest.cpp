// The letter pairs where the learner looks: the statistics' pairs view and the result's
// slowest pairs and evenness.
#include <gtest/gtest.h>

#include "app/ScreenTrace.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/PairsView.h"
#include "tests/support/FixtureTree.h"

namespace {

TPairCode Pair(const std::string& utf8) {
  const T1251String p = Ru(utf8);
  return PairCode(p[0], p[1]);
}

// n recent occurrences of a pair at ms each, the first `errors` of them with an error.
void Occur(TPairRecord& r, const std::string& utf8, int n, int errors, uint16_t ms) {
  TKeyStats& s = r.Pairs[Pair(utf8)];
  for (int i = 0; i < n; ++i) {
    s.Recent.push_back({static_cast<uint8_t>(i < errors ? 1 : 0), ms});
    ++s.Count;
    s.Errors += i < errors ? 1 : 0;
    ++s.Timed;
    s.TotalMs += ms;
  }
}

std::vector<std::string> Lines(const std::vector<TPairsViewRow>& rows) {
  std::vector<std::string> lines;
  for (const TPairsViewRow& row : rows) lines.push_back(Cp1251ToUtf8(PairRowLine(row)));
  return lines;
}

}  // namespace

TEST(PairsView, ListsTheSlowestAndTheMostMistakenPairsThatCameOftenEnough) {
  TPairRecord r;
  EXPECT_EQ(Cp1251ToUtf8(BuildPairsView(r).Note).rfind("Пока мало данных: ", 0), 0u);
  Occur(r, "ст", 10, 0, 450);
  Occur(r, " с", 10, 1, 200);  // the start of a word
  Occur(r, "ор", 20, 5, 300);
  Occur(r, "ыы", 4, 4, 2000);  // too seldom to say anything
  const TPairsView v = BuildPairsView(r);
  EXPECT_TRUE(v.Note.empty());
  EXPECT_EQ(Lines(v.Slowest), (std::vector<std::string>{"ст: 450 мс, 133 зн/мин, ошибок 0 %",
                                                        "ор: 300 мс, 200 зн/мин, ошибок 25 %",
                                                        "_с: 200 мс, 300 зн/мин, ошибок 10 %"}));
  // A pair never mistaken is not among the mistaken.
  EXPECT_EQ(Lines(v.Mistaken), (std::vector<std::string>{"ор: 300 мс, 200 зн/мин, ошибок 25 %",
                                                         "_с: 200 мс, 300 зн/мин, ошибок 10 %"}));
}

TEST(PairsView, TheResultLinesNameTheSlowestPairsAndTheEvenness) {
  EXPECT_EQ(SlowPairsLine({}, true), T1251String());
  const std::vector<TPairTally> two = {{Pair("ст"), {1, 0, 1, 452}}, {Pair(" о"), {2, 0, 2, 620}}};
  EXPECT_EQ(Cp1251ToUtf8(SlowPairsLine(two, true)), "Медленные пары: ст (452 мс), _о (310 мс)");
  EXPECT_EQ(Cp1251ToUtf8(SlowPairsLine(two, false)), "Медленные пары: ст, _о");
  EXPECT_EQ(Cp1251ToUtf8(EvennessLine(87)), "Ровность: 87 %");
  EXPECT_EQ(EvennessLine(-1), T1251String());

  // The days: today's only when today has one, the week's from the last 7 days.
  TPairRecord r;
  EXPECT_EQ(EvennessDaysLine(r, 20261216), T1251String());
  r.Days[20261201] = {1, 10};  // beyond the week
  r.Days[20261214] = {2, 150};
  EXPECT_EQ(Cp1251ToUtf8(EvennessDaysLine(r, 20261216)), "Ровность набора: за 7 дней 75 %");
  r.Days[20261216] = {1, 90};
  EXPECT_EQ(Cp1251ToUtf8(EvennessDaysLine(r, 20261216)),
            "Ровность набора: сегодня 90 %, за 7 дней 80 %");
}

namespace {

struct TRun {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TfrmMain* F = nullptr;
  explicit TRun(const std::string& sentence) {
    WriteDefaultTree(Tree);
    Tree.WriteCorpus("texts.txt", {sentence, sentence});
    Tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nстандартная\r\nТест\r\n"));
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
    F = P->Form.get();
    P->Key('3');  // sentences
  }
  void RunUntil(uint8_t state, int limitMs = 20000) {
    for (int t = 0; t < limitMs && F->ViewState() != state; t += 12) P->Platform.Advance(12);
  }
};

}  // namespace

// An exercise typed at an even pace but for a pause before every "т" after "с": the result
// names that pair first, the pairs view lists it first, and the trace tells both.
TEST(PairsView, ASlowedPairLeadsTheResultAndThePairsView) {
  const std::string text = "стол стул стон стая стук.";
  TRun run(text);
  std::vector<std::string> traced;
  run.F->TraceScreen([&](const std::string& line) { traced.push_back(line); });
  run.P->Key(vk::Return);
  run.P->Platform.Advance(3000);
  run.RunUntil(vsTyping);
  ASSERT_EQ(run.F->ViewState(), vsTyping);
  const T1251String typed = Ru(text);
  for (size_t i = 0; i < typed.size(); ++i) {
    run.P->Platform.Advance(i > 0 && typed[i] == Ru("т")[0] && typed[i - 1] == Ru("с")[0] ? 700
                                                                                          : 200);
    run.P->Platform.TypeText(typed.substr(i, 1));
  }
  run.RunUntil(vsResult);
  ASSERT_TRUE(run.F->ViewState() == vsResult || run.F->ViewState() == vsRecordResult);
  const std::string result = Cp1251ToUtf8(run.F->ExerciseScreen().SlowPairsLineText());
  EXPECT_EQ(result.rfind("Медленные пары: ст (7", 0), 0u) << result;
  EXPECT_EQ(Cp1251ToUtf8(run.F->ExerciseScreen().EvennessLineText()).rfind("Ровность: ", 0), 0u);
  run.P->Platform.PaintPending();
  EXPECT_NE(std::find(traced.begin(), traced.end(), "result-pairs " + result), traced.end());

  run.P->Key(vk::Return);
  run.RunUntil(vsReady);
  run.P->Key(vk::F1 + 1);
  ASSERT_EQ(run.F->ViewState(), vsStatistics);
  // graph, keys, days, pairs, and back to the graph
  const auto& st = run.F->StatisticsScreen();
  run.P->Key(vk::Tab);
  EXPECT_TRUE(st.ShowsKeys());
  run.P->Key(vk::Tab);
  EXPECT_TRUE(st.ShowsDays());
  run.P->Key(vk::Tab);
  EXPECT_TRUE(st.ShowsPairs());
  run.P->Platform.PaintPending();
  const std::vector<std::string> shown = ShownTexts(*run.F);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].rfind("pairs-slowest ст: 7", 0), 0u) << shown[0];
  EXPECT_EQ(traced.back(), shown.back());
  run.P->Key(vk::Tab);
  EXPECT_FALSE(st.ShowsPairs() || st.ShowsKeys() || st.ShowsDays());
}
