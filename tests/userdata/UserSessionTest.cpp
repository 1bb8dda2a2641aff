// The current user's records as one session: what it saves it reads back, its backups leave
// out what is empty, a record that must stay as it is stays; and the start's recovery changes
// the data folder only through the file operations it is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "content/Lessons.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/UserSession.h"

namespace {

void Practise(TUserSession& s) {
  s.Stats.ExerciseCount = 1;
  s.Stats.History = {{150000, 150000, 300, 40}, {}, {}};
  s.Stats.RecordSpeed = s.Stats.AverageSpeed = 150000;
  s.Stats.TotalSeconds = 40;
  s.Mode = emWords;
  s.Keys['\xE0'].Count = 9;
  s.Keys['\xE0'].Errors = 2;
  s.Keys['\xE0'].Timed = 2;
  s.Keys['\xE0'].TotalMs = 550;
  s.Keys['\xE0'].Recent = {{1, 300}, {0, 250}};
  s.Keys.LessonLevel = 2;
  s.Days.Days[20261201] = {40, 1, 30, 2, 150, 150};
  s.Pairs.Pairs[PairCode('\xE0', '\xEC')] = {1, 0, 1, 190, {{0, 190}}};
  s.Pairs.Days[20261201] = {1, 80};
  s.Options.ShowKeyboard = false;
}

TEST(UserSession, WhatItSavesTheNextSessionReadsBack) {
  TTempDir dir;
  TDiskFileOps disk;
  TUserSession saved(disk, dir.Path, LessonGroupCount());
  saved.SetUser(1, "A");
  Practise(saved);
  ASSERT_TRUE(saved.Save().empty());

  TUserSession read(disk, dir.Path, LessonGroupCount());
  read.SetUser(1, "A");
  EXPECT_TRUE(read.LoadRecords().empty());
  bool optionsRead = false;
  EXPECT_TRUE(read.LoadOptions({}, optionsRead).empty());
  EXPECT_TRUE(optionsRead);
  EXPECT_EQ(read.Stats.ExerciseCount, 1);
  EXPECT_EQ(read.Stats.TotalSeconds, 40);
  EXPECT_EQ(read.Mode, emWords);
  EXPECT_EQ(read.Keys, saved.Keys);
  EXPECT_EQ(read.Days.Days, saved.Days.Days);
  EXPECT_EQ(read.Pairs, saved.Pairs);
  EXPECT_FALSE(read.Options.ShowKeyboard);

  // Another user's session reads none of it; a user without files begins in lessons.
  TUserSession other(disk, dir.Path, LessonGroupCount());
  other.SetUser(2, "B");
  EXPECT_TRUE(other.LoadRecords().empty());
  EXPECT_EQ(other.Stats.ExerciseCount, 0);
  EXPECT_EQ(other.Mode, emLessons);
  EXPECT_TRUE(other.Days.Days.empty());
  EXPECT_EQ(other.Pairs, TPairRecord{});
}

TEST(UserSession, BackupsLeaveOutEmptyRecordsAndZeroEmptiesThemAll) {
  TTempDir dir;
  TDiskFileOps disk;
  TUserSession s(disk, dir.Path, LessonGroupCount());
  s.SetUser(3, "C");
  Practise(s);
  s.Days = TDayRecord{};
  TFileNotes notes;
  ASSERT_TRUE(s.KeepBackups(notes));
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "stat3.dat.bak"));
  EXPECT_TRUE(std::filesystem::exists(dir / "keys3.dat.bak"));
  EXPECT_FALSE(std::filesystem::exists(dir / "days3.dat.bak"));
  EXPECT_TRUE(std::filesystem::exists(dir / "pairs3.dat.bak"));
  EXPECT_FALSE(std::filesystem::exists(dir / "opt3.ini"));

  s.Zero();
  EXPECT_EQ(s.Stats.ExerciseCount, 0);
  EXPECT_EQ(s.Keys, TKeyRecord{});
  EXPECT_TRUE(s.Days.Days.empty());
  EXPECT_EQ(s.Pairs, TPairRecord{});
  // Nothing left to keep: the backups already there stay as they are.
  const TFolderFiles before = FolderFiles(dir.Path);
  ASSERT_TRUE(s.KeepBackups(notes));
  EXPECT_EQ(FolderFiles(dir.Path), before);
}

TEST(UserSession, ADamagedFileThatCouldNotBeSetAsideIsNotWrittenOver) {
  TTempDir dir;
  PutFile(dir / "keys1.dat", "not a record");
  // Every name a copy could take is taken.
  for (int i = 1; i <= 99; ++i)
    PutFile(dir / ("keys1.dat.damaged" + (i == 1 ? std::string() : std::to_string(i))), "");
  TDiskFileOps disk;
  TUserSession s(disk, dir.Path, LessonGroupCount());
  s.SetUser(1, "A");
  EXPECT_EQ(s.LoadRecords().size(), 1u);
  EXPECT_FALSE(s.Writable(TUserFile::ufKeys));
  EXPECT_TRUE(s.Writable(TUserFile::ufStats));
  Practise(s);
  const TFileNotes notes = s.Save();
  ASSERT_FALSE(notes.empty());
  EXPECT_NE(notes[0].Text.find("keys1.dat"), std::string::npos) << notes[0].Text;
  EXPECT_EQ(FolderFiles(dir.Path).at("keys1.dat"), "not a record");
  EXPECT_TRUE(std::filesystem::exists(dir / "stat1.dat"));
}

// What the start tidies: the files of an old deletion (one whose name is free again, one whose
// name is taken), a save's temporary whose process has ended; and a journal that is not whole.
// With every step failing nothing changes; with the disk's operations all is tidied.
TEST(InterruptedChange, TheStartChangesTheFolderOnlyThroughItsFileOperations) {
  const TFolderFiles leftovers = {{"config.dat", "1\r\n1\r\nsky\r\nA\r\n"},
                                  {"stat1.dat.deleted", "free again"},
                                  {"keys1.dat", "taken"},
                                  {"keys1.dat.deleted", "homeless"},
                                  {"opt1.ini.tmp999999999-Ab3dEf", "an ended save's temporary"}};
  const TFolderFiles damagedJournal = {{"config.dat", "1\r\n1\r\nsky\r\nA\r\n"},
                                       {"journal.dat", "vesko-journal 1\r\nchange sa"}};
  for (const TFolderFiles* files : {&leftovers, &damagedJournal}) {
    SCOPED_TRACE(files == &leftovers ? "leftovers" : "a damaged journal");
    TTempDir dir;
    SetFolderFiles(dir.Path, *files);
    {
      TDiskFileOps disk;
      TStepFault gone(disk, 1, TFault::fFailFrom);
      (void)FinishInterruptedChange(gone, dir.Path);
      EXPECT_TRUE(gone.Hit);
    }
    EXPECT_EQ(FolderFiles(dir.Path), *files);

    TDiskFileOps disk;
    EXPECT_TRUE(FinishInterruptedChange(disk, dir.Path).Ok);
    const TFolderFiles after = FolderFiles(dir.Path);
    if (files == &leftovers) {
      EXPECT_EQ(after.at("stat1.dat"), "free again");
      EXPECT_EQ(after.at("keys1.dat"), "taken");
      EXPECT_EQ(after.count("keys1.dat.deleted"), 0u);
      EXPECT_EQ(after.count("opt1.ini.tmp999999999-Ab3dEf"), 0u);
    } else {
      EXPECT_EQ(after.at("journal.dat.damaged"), "vesko-journal 1\r\nchange sa");
      EXPECT_EQ(after.count("journal.dat"), 0u);
    }
  }
}

}  // namespace
