// The whole program killed in the middle of a change to the user files, at every step, and
// started again: the start finishes or forgets the change before it reads anything, says in
// one message what it finished, and every user is left with its own whole set of files.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixtureTree.h"
#include "userdata/KeysFile.h"
#include "userdata/PairsFile.h"
#include "userdata/StatsFile.h"

namespace {

std::string Config(const std::vector<std::string>& linesUtf8) {
  std::string s;
  for (const auto& l : linesUtf8) s += RuBytes(l) + "\r\n";
  return s;
}

// The messages of a start that may have found a change to finish: none, or the one line that
// says what it finished.
void ExpectToldAtMostOnce(const std::vector<TMessageBox>& messages, const std::string& what,
                          bool atLeastOnce = false) {
  ASSERT_LE(messages.size(), 1u);
  ASSERT_TRUE(!atLeastOnce || messages.size() == 1);
  if (messages.empty()) return;
  EXPECT_EQ(messages[0].Icon, TMsgIcon::Info);
  EXPECT_EQ(messages[0].Text.rfind("Прерванное при прошлом запуске " + what, 0), 0u)
      << messages[0].Text;
}

TEST(InterruptedChange, ZeroingThenLeavingTheUserKilledAtEveryStep) {
  TUserStats stats;
  stats.ExerciseCount = 2;
  stats.RecordSpeed = 170000;
  stats.TotalSeconds = 75;
  stats.History = {{150000, 150000, 300, 40}, {170000, 160000, 200, 35}, {}};
  TKeyRecord keys;
  keys['\xE0'].Count = 1;
  keys['\xE0'].Recent = {{0, 0}};
  keys.LessonLevel = 3;
  const std::string oldStats = SerializeStats(stats, emLessons), oldKeys = SerializeKeyRecord(keys);
  TPairRecord pairs;
  pairs.Pairs[PairCode(' ', '\xE0')] = {1, 0, 0, 0, {{0, 0}}};
  const std::string oldPairs = SerializePairRecord(pairs);

  for (long k = 1;; ++k) {
    SCOPED_TRACE("killed at step " + std::to_string(k));
    TFixtureTree tree;
    WriteDefaultTree(tree);
    tree.WriteBytes("data/config.dat", Config({"1", "1", "стандартная", "Анна"}));
    tree.WriteBytes("data/stat1.dat", oldStats);
    tree.WriteBytes("data/keys1.dat", oldKeys);
    tree.WriteBytes("data/pairs1.dat", oldPairs);
    bool killed = false;
    {
      TProgram p(tree);
      p.Start();
      p.Key(vk::Return);
      ASSERT_EQ(p.Form->ViewState(), vsReady);
      TStepFault kill(p.FileOps, k, TFault::fKill);
      try {
        TShiftState ctrl;
        ctrl.Ctrl = true;
        p.Key(vk::Back, ctrl);  // the backups, then the statistics zeroed in memory
        p.Key(vk::Escape);      // back to the list: the user's files are saved
      } catch (const TKilled&) {
      }
      killed = kill.Hit;
    }
    TProgram next(tree);
    next.Start();
    ASSERT_EQ(next.Form->ViewState(), vsUserList);
    const std::string stat = tree.ReadBytes("data/stat1.dat"),
                      rec = tree.ReadBytes("data/keys1.dat");
    // Zeroed statistics never stand beside the old record, nor without the old ones kept.
    EXPECT_EQ(stat == oldStats, rec == oldKeys);
    EXPECT_EQ(stat == oldStats, tree.ReadBytes("data/pairs1.dat") == oldPairs);
    EXPECT_EQ(tree.Exists("data/stat1.dat.bak"), tree.Exists("data/keys1.dat.bak"));
    EXPECT_EQ(tree.Exists("data/stat1.dat.bak"), tree.Exists("data/pairs1.dat.bak"));
    if (stat != oldStats) {
      EXPECT_EQ(tree.ReadBytes("data/stat1.dat.bak"), oldStats);
      EXPECT_EQ(tree.ReadBytes("data/keys1.dat.bak"), oldKeys);
      EXPECT_EQ(tree.ReadBytes("data/pairs1.dat.bak"), oldPairs);
    }
    if (tree.Exists("data/stat1.dat.bak")) {
      ExpectToldAtMostOnce(next.Platform.Messages, "сохранение");
    } else {
      EXPECT_TRUE(next.Platform.Messages.empty());
    }
    EXPECT_FALSE(tree.Exists("data/journal.dat"));
    if (!killed) {
      EXPECT_NE(stat, oldStats);
      break;
    }
    ASSERT_LT(k, 100) << "the change never ends";
  }
}

TEST(InterruptedChange, DeletingTheMiddleUserKilledAtEveryStep) {
  const std::vector<std::string> names = {"А", "Б", "В"};
  for (long k = 1;; ++k) {
    SCOPED_TRACE("killed at step " + std::to_string(k));
    TFixtureTree tree;
    WriteDefaultTree(tree);
    tree.WriteBytes("data/config.dat", Config({"3", "2", "стандартная", "А", "Б", "В"}));
    for (int user = 1; user <= 3; ++user)
      for (const char* kind : {"stat#.dat", "keys#.dat", "pairs#.dat", "opt#.ini"}) {
        std::string name = kind;
        name.replace(name.find('#'), 1, std::to_string(user));
        tree.WriteBytes("data/" + name, std::string(kind) + " of " + names[user - 1]);
      }
    bool killed = false;
    {
      TProgram p(tree);
      p.Start();
      p.Platform.MessageAnswers.push_back(TMsgResult::Yes);
      TStepFault kill(p.FileOps, k, TFault::fKill);
      try {
        p.Key(vk::Delete);
      } catch (const TKilled&) {
      }
      killed = kill.Hit;
    }
    TProgram next(tree);
    next.Start();
    std::vector<std::string> listed;
    for (int i = 0; i < next.Form->Users().UserCount; ++i)
      listed.push_back(Cp1251ToUtf8(next.Form->Users().UserNames[i]));
    const bool deleted = listed.size() == 2;
    EXPECT_EQ(listed, (deleted ? std::vector<std::string>{"А", "В"} : names));
    for (size_t i = 0; i < listed.size(); ++i)
      for (const char* kind : {"stat#.dat", "keys#.dat", "pairs#.dat", "opt#.ini"}) {
        std::string name = kind;
        name.replace(name.find('#'), 1, std::to_string(i + 1));
        EXPECT_EQ(tree.ReadBytes("data/" + name), std::string(kind) + " of " + listed[i]) << name;
      }
    for (const char* gone : {"stat3.dat", "keys3.dat", "pairs3.dat", "opt3.ini", "journal.dat"}) {
      if (deleted) {
        EXPECT_FALSE(tree.Exists(std::string("data/") + gone)) << gone;
      }
    }
    if (deleted && killed) {
      // A deletion whose list changed was killed with its journal on disk.
      ExpectToldAtMostOnce(next.Platform.Messages, "удаление пользователя «Б»", true);
    } else {
      EXPECT_TRUE(next.Platform.Messages.empty());
    }
    if (!killed) {
      EXPECT_TRUE(deleted);
      break;
    }
    ASSERT_LT(k, 100) << "the deletion never ends";
  }
}

}  // namespace
