// A user's statistics, records per key, day and pair and options saved as one change, and the
// backups of a zeroing likewise: a kill or a failure at any step, then a new start, finds the
// user's files all as they were or all new, and nothing else in the folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "content/Lessons.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/KeysFile.h"
#include "userdata/StatsFile.h"
#include "userdata/UserSave.h"
#include "userdata/UserSession.h"

namespace {

// A user's records as plain values, so that a test can build a state without a session or a
// folder. Mode is stored with Stats, so the six fields fill five files.
struct TUserState {
  TUserStats Stats;
  TExerciseMode Mode = emSyllables;
  TKeyRecord Keys;
  TOptions Options;
  TDayRecord Days;
  TPairRecord Pairs;
};

// Puts something in every record, because a backup leaves out empty ones and the tests expect
// four. The figures agree with each other: the two exercises' 40 and 35 make TotalSeconds 75.
TUserState Practised() {
  TUserState s;
  s.Stats.ExerciseCount = 2;
  s.Stats.History = {{150000, 150000, 300, 40}, {170000, 160000, 200, 35}, {}};
  s.Stats.RecordSpeed = 170000;
  s.Stats.AverageSpeed = 160000;
  s.Stats.TotalSeconds = 75;
  s.Mode = emLessons;
  s.Keys['\xE0'].Count = 9;
  s.Keys['\xE0'].Errors = 2;
  s.Keys['\xE0'].Timed = 2;
  s.Keys['\xE0'].TotalMs = 550;
  // Two entries for Timed 2, and 300 + 250 gives TotalMs 550.
  s.Keys['\xE0'].Recent = {{1, 300}, {0, 250}};
  s.Keys.LessonLevel = 3;
  s.Options.SkinName = "sky";
  s.Options.Lighting = false;
  s.Days.Days[20261215] = {75, 2, 60, 3, 170, 310};
  s.Pairs.Pairs[PairCode(' ', '\xE0')] = {2, 1, 1, 300, {{1, 0}, {0, 300}}};
  s.Pairs.Days[20261215] = {2, 150};
  return s;
}

// The same user after Ctrl+Backspace, with the keyboard switched off meanwhile.
TUserState Zeroed() {
  // Starting from the practised state keeps the mode and the other options, so only the records
  // and one option change.
  TUserState s = Practised();
  s.Stats = TUserStats{};
  s.Keys = TKeyRecord{};
  s.Days = TDayRecord{};
  s.Pairs = TPairRecord{};
  // Without this the options file would be the same before and after, and a mix of old and new
  // files could go unnoticed there.
  s.Options.ShowKeyboard = false;
  return s;
}

const T1251String kName = "\xC0\xED\xED\xE0";  // "Анна"

// User 2's session holding these records.
struct TSessionOf {
  // User number 2 is what makes the files stat2.dat, keys2.dat and so on.
  TSessionOf(const TUserState& s, const std::string& dir, IUserFileOps& ops)
      : Session(ops, dir, LessonGroupCount()) {
    Session.SetUser(2, kName);
    Session.Stats = s.Stats;
    Session.Mode = s.Mode;
    Session.Keys = s.Keys;
    Session.Options = s.Options;
    Session.Days = s.Days;
    Session.Pairs = s.Pairs;
  }
  TUserSession Session;
};

// The two changes that must be all or nothing: cSave replaces the user's five files, cBackup adds
// four .bak files beside them.
enum class TChange { cSave, cBackup };

// Runs one change in a new session over the given file operations, which may be made to fail.
// Empty notes mean success, so the result of KeepBackups is not needed here.
TFileNotes Change(TChange change, const std::string& dir, const TUserState& s, IUserFileOps& ops) {
  TSessionOf of(s, dir, ops);
  if (change == TChange::cSave) return of.Session.Save();
  TFileNotes notes;
  (void)of.Session.KeepBackups(notes);
  return notes;
}

TFileNotes Change(TChange change, const std::string& dir, const TUserState& s) {
  TDiskFileOps disk;
  return Change(change, dir, s, disk);
}

// A folder with user 2's practised files and another user's, before and after the change.
struct TFolders {
  // Records the folder around an undisturbed change, as the two outcomes the fault tests allow. It
  // uses EXPECT because ASSERT returns from the function, which a constructor does not permit.
  explicit TFolders(TChange change) {
    TTempDir dir;
    PutFile(dir / "config.dat", "2\r\n2\r\nsky\r\nB\r\n" + BytesString(kName) + "\r\n");
    // The other user's files are in both snapshots, so comparing whole folders also shows that a
    // change leaves them alone.
    PutFile(dir / "stat1.dat", "another user's statistics");
    PutFile(dir / "keys1.dat", "another user's record");
    EXPECT_TRUE(Change(TChange::cSave, dir.Path, Practised()).empty());
    Before = FolderFiles(dir.Path);
    // The backup runs on the state just saved, so each .bak must equal the file it copies.
    EXPECT_TRUE(
        Change(change, dir.Path, change == TChange::cSave ? Zeroed() : Practised()).empty());
    After = FolderFiles(dir.Path);
  }
  TFolderFiles Before, After;
};

// Recovery as a new process would do it: with fresh disk operations, free of the fault that
// stopped the change.
TRecovery Start(const std::string& dir) {
  TDiskFileOps disk;
  return FinishInterruptedChange(disk, dir);
}

const char* Named(TChange c) { return c == TChange::cSave ? "the save" : "the backup"; }

// The fault tests rest on this: only if every file differs between the sets can a mixture be told
// from either.
TEST(UserSave, TheNewSetDiffersInEveryFileAndReadsBack) {
  TFolders save(TChange::cSave);
  for (const char* name : {"stat2.dat", "keys2.dat", "days2.dat", "pairs2.dat", "opt2.ini"})
    EXPECT_NE(save.Before.at(name), save.After.at(name)) << name;
  TUserStats stats;
  TExerciseMode mode = emSyllables;
  EXPECT_EQ(ParseStats(save.Before.at("stat2.dat"), stats, mode).Damage, TStatsDamage::sdNone);
  EXPECT_EQ(stats.ExerciseCount, 2);
  TKeyRecord keys;
  EXPECT_EQ(ParseKeyRecord(save.Before.at("keys2.dat"), keys), TKeysDamage::kdNone);
  EXPECT_EQ(keys, Practised().Keys);

  TFolders backup(TChange::cBackup);
  EXPECT_EQ(backup.After.at("stat2.dat.bak"), backup.Before.at("stat2.dat"));
  EXPECT_EQ(backup.After.at("keys2.dat.bak"), backup.Before.at("keys2.dat"));
  EXPECT_EQ(backup.After.at("days2.dat.bak"), backup.Before.at("days2.dat"));
  EXPECT_EQ(backup.After.at("pairs2.dat.bak"), backup.Before.at("pairs2.dat"));
  // Four more files and no others: the options get no backup, and no journal or temporary is left.
  EXPECT_EQ(backup.After.size(), backup.Before.size() + 4);
}

TEST(UserSave, AKillAtAnyStepLeavesTheOldSetOrTheNewOne) {
  for (TChange change : {TChange::cSave, TChange::cBackup}) {
    const TFolders folders(change);
    const TUserState next = change == TChange::cSave ? Zeroed() : Practised();
    // The number of steps is not fixed here. Each round kills one step later, until k is past the
    // last step: a change of 12 steps would be killed in rounds 1 to 12 and end the loop in round
    // 13.
    for (long k = 1;; ++k) {
      SCOPED_TRACE(std::string(Named(change)) + " killed at step " + std::to_string(k));
      TTempDir dir;
      SetFolderFiles(dir.Path, folders.Before);
      {
        TDiskFileOps disk;
        TStepFault kill(disk, k, TFault::fKill);
        try {
          Change(change, dir.Path, next, kill);
        } catch (const TKilled&) {
        }
        // The change ran to its end without reaching step k, so every step has been tried.
        if (!kill.Hit) break;
      }
      // Looked up before Start, which clears the journal away. It marks the point of no return:
      // with a journal the change must be completed, without one it must leave no trace.
      const bool journal = std::filesystem::exists(dir / "journal.dat");
      TRecovery r = Start(dir.Path);
      EXPECT_TRUE(r.Ok);
      // Compares names and contents of the whole folder, so a forgotten temporary fails too.
      EXPECT_EQ(FolderFiles(dir.Path), journal ? folders.After : folders.Before);
      if (journal) {
        ASSERT_EQ(r.Notes.size(), 1u);
        EXPECT_TRUE(r.Notes[0].Info);
        EXPECT_NE(r.Notes[0].Text.find("пользователя «Анна»"), std::string::npos)
            << r.Notes[0].Text;
      } else {
        EXPECT_TRUE(r.Notes.empty());
      }
      // Stops the test if the kill is hit in every round, which would otherwise loop forever.
      ASSERT_LT(k, 100) << Named(change) << " never ends";
    }
  }
}

// Unlike a kill, a failure returns to the caller, so the note the user gets is checked against
// what the folder holds afterwards. fFail breaks step k alone, fFailFrom that step and all after
// it.
TEST(UserSave, AFailedStepIsReportedAndLeavesTheOldSetOrTheNewOne) {
  for (TChange change : {TChange::cSave, TChange::cBackup})
    for (TFault fault : {TFault::fFail, TFault::fFailFrom}) {
      const TFolders folders(change);
      const TUserState next = change == TChange::cSave ? Zeroed() : Practised();
      for (long k = 1;; ++k) {
        SCOPED_TRACE(std::string(Named(change)) +
                     (fault == TFault::fFail ? ", step " : ", every step from ") +
                     std::to_string(k) + " failing");
        TTempDir dir;
        SetFolderFiles(dir.Path, folders.Before);
        TFileNotes notes;
        {
          TDiskFileOps disk;
          TStepFault fail(disk, k, fault);
          notes = Change(change, dir.Path, next, fail);
          // Leaves the loop over k only; the next kind of fault starts again from step 1.
          if (!fail.Hit) break;
        }
        // No failure may pass silently; ASSERT also guards the notes[0] below.
        ASSERT_FALSE(notes.empty());
        EXPECT_NE(notes[0].Text.find("Injected failure"), std::string::npos) << notes[0].Text;
        // Told that it will be finished, it is; told that nothing changed, nothing has.
        const bool finishing = notes[0].Text.find("при следующем запуске") != std::string::npos;
        // With one step failing the way back is clear at once; with a disk that has gone, a
        // temporary may wait for the next start.
        if (!finishing && fault == TFault::fFail) {
          EXPECT_EQ(FolderFiles(dir.Path), folders.Before);
        }
        EXPECT_TRUE(Start(dir.Path).Ok);
        // The note is a promise: the new set if it said the change would be finished at the next
        // start, otherwise the old one.
        EXPECT_EQ(FolderFiles(dir.Path), finishing ? folders.After : folders.Before);
      }
    }
}

// Here the obstacle is in the folder itself, not injected: first a read-only file, then a
// directory where a backup should go.
TEST(UserSave, OneFileThatCannotBeWrittenKeepsTheWholeSet) {
  TTempDir dir;
  EXPECT_TRUE(Change(TChange::cSave, dir.Path, Practised()).empty());
  const TFolderFiles before = FolderFiles(dir.Path);
  std::filesystem::permissions(dir / "opt2.ini", std::filesystem::perms::owner_read);
  TFileNotes notes = Change(TChange::cSave, dir.Path, Zeroed());
  // One note for the whole set, naming the file at fault and saying the others were kept too.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].Text.find("opt2.ini"), std::string::npos) << notes[0].Text;
  EXPECT_NE(notes[0].Text.find("Другие файлы пользователя тоже оставлены прежними."),
            std::string::npos)
      << notes[0].Text;
  EXPECT_EQ(FolderFiles(dir.Path), before);

  // The backups of a zeroing: neither is written, and the zeroing is called off.
  std::filesystem::create_directory(dir / "keys2.dat.bak");
  TDiskFileOps disk;
  TSessionOf practised(Practised(), dir.Path, disk);
  const bool kept = practised.Session.KeepBackups(notes);
  EXPECT_FALSE(kept);
  // The note from the save was still in `notes`, so a count of 1 shows that KeepBackups replaces
  // what it is given and does not add to it.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].Text.find("Статистика не обнулена."), std::string::npos) << notes[0].Text;
  // Nothing stood in the way of this backup, yet it must be absent, because the one for the keys
  // could not be made.
  EXPECT_FALSE(std::filesystem::exists(dir / "stat2.dat.bak"));
}

}  // namespace
