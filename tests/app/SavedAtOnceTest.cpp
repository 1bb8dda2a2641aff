// What a learner did is on disk as soon as it is shown: a finished exercise once its result
// is drawn, a new mode, zeroed statistics. A kill then loses nothing of it.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixtureTree.h"
#include "userdata/StatsFile.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkBack = 0x08;

struct TOnDisk {
  TUserStats Stats;
  TExerciseMode Mode = emSyllables;
};

TOnDisk ReadStats(const TFixtureTree& tree) {
  TOnDisk d;
  ParseStats(tree.ReadBytes("data/stat1.dat"), d.Stats, d.Mode);
  return d;
}

struct TReady {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TReady() {
    WriteDefaultTree(Tree);
    Tree.WriteCorpus("texts.txt", {"Мама мыла раму."});
    std::string config;
    for (const char* l : {"1", "1", "стандартная", "Анна"}) config += RuBytes(l) + "\r\n";
    Tree.WriteBytes("data/config.dat", config);
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  // The files as a run started now, after a kill, would find them.
  std::unique_ptr<TProgram> Again() {
    auto again = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    again->Start();
    return again;
  }
};

TEST(SavedAtOnce, AFinishedExerciseIsOnDiskOnceItsResultIsDrawn) {
  TReady r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  r.P->Key('3');  // sentences
  p.Advance(5);
  EXPECT_EQ(ReadStats(r.Tree).Mode, emSentences);
  r.P->Key(VkEnter);
  for (int i = 0; i < 3; ++i) p.Tick(tiCountdown);
  r.P->Type("Мама мыла раму.");
  ASSERT_EQ(f.Stats().ExerciseCount, 1);
  // Nothing is written while the line leaves; the result's first frame comes before the save.
  EXPECT_EQ(ReadStats(r.Tree).Stats.ExerciseCount, 0);
  for (int i = 0; i < 5000 && (f.ViewState() == vsTextLeaving || f.ViewState() == vsFadeOut); ++i)
    p.Tick(tiAnimation);
  ASSERT_TRUE(f.ViewState() == vsResult || f.ViewState() == vsRecordResult);
  p.Advance(5);
  const TOnDisk saved = ReadStats(r.Tree);
  EXPECT_EQ(saved.Stats.ExerciseCount, 1);
  EXPECT_EQ(saved.Stats.RecordSpeed, f.Stats().RecordSpeed);
  {
    const auto again = r.Again();
    ASSERT_EQ(again->Form->Stats().ExerciseCount, 1);
    EXPECT_EQ(again->Form->Stats().History[0], f.Stats().History[0]);
    EXPECT_EQ(again->Form->KeyRecord(), f.KeyRecord());
    EXPECT_EQ(again->Form->Days(), f.Days());
    EXPECT_TRUE(again->Platform.Messages.empty());
  }

  // Zeroed statistics are zero on disk at once, their backups beside them.
  r.P->Key(VkEnter);
  ASSERT_EQ(f.ViewState(), vsReady);
  r.P->Key(VkBack, TShiftState{.Ctrl = true});
  p.Advance(5);
  EXPECT_EQ(ReadStats(r.Tree).Stats.ExerciseCount, 0);
  EXPECT_TRUE(r.Tree.Exists("data/stat1.dat.bak"));
  EXPECT_EQ(r.Again()->Form->Stats().ExerciseCount, 0);
}

// A disk that takes nothing more (full, or gone read-only) is said once a save and once a
// zeroing, not once a file; nothing is zeroed whose backups were not written.
TEST(SavedAtOnce, AFullDiskIsSaidOnce) {
  TReady r;
  TfrmMain& f = *r.P->Form;
  THeadlessPlatform& p = r.P->Platform;
  f.UserRecordsForTest().Stats.ExerciseCount = 3;
  f.UserRecordsForTest().Stats.History.assign(4, TStatEntry{100000, 100000, 0, 10});
  TStepFault full(r.P->FileOps, 1, TFault::fFailFrom);
  r.P->Key('2');  // a new mode: a save
  p.Advance(5);
  EXPECT_EQ(p.Messages.size(), 1u);
  r.P->Key(VkBack, TShiftState{.Ctrl = true});
  p.Advance(5);
  EXPECT_EQ(p.Messages.size(), 2u);
  EXPECT_EQ(f.Stats().ExerciseCount, 3);
}

}  // namespace
