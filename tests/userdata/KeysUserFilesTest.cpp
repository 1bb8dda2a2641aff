// The per-key record on a real data folder: loading, saving, the backup of a reset, and the
// files going with their user when users are deleted or a number is taken anew.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "userdata/UserFiles.h"
#include "content/Lessons.h"
#include "tests/support/Sentences.h"
#include "userdata/AsideFolder.h"
#include "userdata/KeysFile.h"
#include "userdata/StatsFile.h"
#include "userdata/UserDeletion.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserSave.h"
#include "userdata/UserSession.h"

namespace {

// The clamping test looks for "level 3" in this record's serialized text, so the level here and
// that search must change together. Level 3 also has to lie within LessonGroupCount(), because
// loading clamps a level beyond it and the round trip would no longer give back an equal record.
TKeyRecord Sample() {
  TKeyRecord r;
  r['\xE0'].Count = 3;
  r['\xE0'].Errors = 1;
  r['\xE0'].Recent = {{1, 0}, {0, 0}};
  r.LessonLevel = 3;
  return r;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The user's save with this record, empty statistics, no record by day and default options.
TFileNotes SaveRecord(const TTempDir& dir, int user, const TKeyRecord& record,
                      bool writable = true) {
  // The save takes the options by address, so they are a named object that outlives it; being
  // const, one object can serve every call.
  static const TOptions options;
  // Only the keys entry takes the caller's writable flag. The statistics entry is always writable,
  // so a note from the save in these tests points at the keys file.
  const TUserSave save{user,
                       "A",
                       {{TUserFile::ufStats, SerializeStats(TUserStats{}, emSyllables), true},
                        {TUserFile::ufKeys, SerializeKeyRecord(record), writable}},
                       &options};
  TDiskFileOps disk;
  return SaveUserFiles(disk, dir.Path, save);
}

// The backups of a session holding this record and empty statistics.
TFileNotes KeepBackup(const TTempDir& dir, int user, const TKeyRecord& record, bool& kept) {
  TDiskFileOps disk;
  TUserSession session(disk, dir.Path, LessonGroupCount());
  session.SetUser(user, "A");
  session.Keys = record;
  TFileNotes notes;
  // The result goes out through kept because the return value carries the notes; a test needs both
  // to tell a reset that may go on from one that is stopped.
  kept = session.KeepBackups(notes);
  return notes;
}

TEST(KeysUserFiles, TheRecordRoundTripsThroughItsFile) {
  TTempDir dir;
  const std::string path = dir / KeysFileName(3);
  // Both outputs start with the opposite of what is expected, a filled record and false, so the
  // checks show that loading a missing file really empties the record and sets the flag. A missing
  // file counts as a fresh start, not as damage, hence no note.
  TKeyRecord r = Sample();
  bool writable = false;
  EXPECT_TRUE(LoadKeysFile(path, LessonGroupCount(), r, writable).empty());
  EXPECT_EQ(r, TKeyRecord{});
  EXPECT_TRUE(writable);

  EXPECT_TRUE(SaveRecord(dir, 3, Sample()).empty());
  // The name is spelled out here, while the load uses KeysFileName(3), so a change to the naming
  // scheme fails the test instead of passing unseen on both sides.
  EXPECT_EQ(GetFile(dir / "keys3.dat"), SerializeKeyRecord(Sample()));
  EXPECT_TRUE(LoadKeysFile(path, LessonGroupCount(), r, writable).empty());
  EXPECT_EQ(r, Sample());
  EXPECT_TRUE(writable);
}

TEST(KeysUserFiles, ADamagedRecordIsKeptAsideAndTheUserStartsAfresh) {
  // Each case has one thing wrong. The first has only well-formed lines but no "end", which is how
  // a cut file is recognised; the second is whole but carries version 2; the third is whole but
  // has a count of -3.
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"cut short", "vesko-keys 1\r\nlevel 3\r\n224 3 1 0 0\r\n", "файл обрывается"},
      {"from a newer program", "vesko-keys 2\r\nlevel 3\r\nend\r\n", "неизвестная версия"},
      {"negative", "vesko-keys 1\r\nlevel 3\r\n224 -3 1 0 0\r\nend\r\n", "отрицательное число"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new folder for each case keeps the name keys1.dat.damaged free, since the copy is looked
    // for under exactly that name.
    TTempDir dir;
    const std::string path = dir / "keys1.dat";
    PutFile(path, c.Bytes);
    TKeyRecord r = Sample();
    bool writable = false;
    TFileNotes notes = LoadKeysFile(path, LessonGroupCount(), r, writable);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FALSE(notes[0].Info);
    EXPECT_TRUE(Has(notes[0].Text, "повреждён: " + std::string(c.Reason))) << notes[0].Text;
    EXPECT_TRUE(Has(notes[0].Text, "keys1.dat.damaged")) << notes[0].Text;
    EXPECT_TRUE(Has(notes[0].Text, "начата заново")) << notes[0].Text;
    EXPECT_EQ(r, TKeyRecord{});
    EXPECT_TRUE(writable);
    // The copy must hold the damaged bytes unchanged, so that nothing the learner had is lost when
    // the record starts again.
    EXPECT_EQ(GetFile(dir / "keys1.dat.damaged"), c.Bytes);
    // The flag from the load is handed on to the save. It is true because the old bytes are
    // already kept aside, so the new record may take their place.
    EXPECT_TRUE(SaveRecord(dir, 1, Sample(), writable).empty());
    EXPECT_EQ(GetFile(path), SerializeKeyRecord(Sample()));
  }
}

TEST(KeysUserFiles, AFileTooLargeToReadIsMovedAside) {
  TTempDir dir;
  const std::string path = dir / "keys1.dat";
  // One byte past the limit is the smallest file that has to be refused.
  PutFile(path, std::string(MaxKeysFileBytes + 1, '1'));
  TKeyRecord r = Sample();
  bool writable = false;
  TFileNotes notes = LoadKeysFile(path, LessonGroupCount(), r, writable);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(Has(notes[0].Text, "слишком велик")) << notes[0].Text;
  EXPECT_EQ(r, TKeyRecord{});
  EXPECT_TRUE(writable);
  // The original name must be free afterwards: the file itself goes aside with its full size, and
  // no shortened copy is made.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(GetFile(dir / "keys1.dat.damaged").size(), MaxKeysFileBytes + 1);
}

TEST(KeysUserFiles, ARecordThatCouldNotBeSetAsideIsNeverWrittenOver) {
  const std::string damaged = "vesko-keys 1\r\nlevel 3\r\n224 -3\r\n";
  // The FIFO stands for something at the path that is not a regular file. No writer ever opens it,
  // so a plain blocking open for reading would hang the test.
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a damaged file");
    // In the loop below, number 1 means the bare name, so the taken names are keys1.dat.damaged
    // and then keys1.dat.damaged2 up to keys1.dat.damaged99.
    TTempDir dir;
    // Every name a copy could take is taken.
    for (int i = 1; i <= 99; ++i)
      PutFile(dir / ("keys1.dat.damaged" + (i == 1 ? std::string() : std::to_string(i))), "");
    const std::string path = dir / "keys1.dat";
    if (fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
      PutFile(path, damaged);
    TKeyRecord r;
    // Starts as true, so the false checked below can only come from the load.
    bool writable = true;
    ASSERT_EQ(LoadKeysFile(path, LessonGroupCount(), r, writable).size(), 1u);
    EXPECT_FALSE(writable);
    // With the flag false the save must leave the keys file alone and say so in its one note; the
    // statistics are saved without a note.
    TFileNotes notes = SaveRecord(dir, 1, Sample(), writable);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(Has(notes[0].Text, "keys1.dat")) << notes[0].Text;
    // A FIFO has no stored bytes to compare, so its kind is checked instead: a save that replaced
    // it would leave a regular file there.
    if (fifo)
      EXPECT_FALSE(std::filesystem::is_regular_file(path));
    else
      EXPECT_EQ(GetFile(path), damaged);
  }
}

TEST(KeysUserFiles, AResetKeepsTheRecordInTheBackupUnlessItIsEmpty) {
  TTempDir dir;
  const std::string backup = dir / KeysBackupFileName(2);
  EXPECT_EQ(backup, dir / "keys2.dat.bak");
  bool kept = false;
  EXPECT_TRUE(KeepBackup(dir, 2, Sample(), kept).empty());
  EXPECT_TRUE(kept);
  EXPECT_EQ(GetFile(backup), SerializeKeyRecord(Sample()));

  // Zeroing a record that is empty already keeps the last backup.
  kept = false;
  // Success here means only that the reset may go on. An empty record has nothing to keep, and
  // writing it would destroy the one useful backup.
  EXPECT_TRUE(KeepBackup(dir, 2, TKeyRecord{}, kept).empty());
  EXPECT_TRUE(kept);
  EXPECT_EQ(GetFile(backup), SerializeKeyRecord(Sample()));

  // A backup that cannot be written stops the reset.
  std::filesystem::create_directory(dir / "keys3.dat.bak");
  // A directory holds the backup's name, so no file can be written there. kept is still true from
  // the call before, so false has to be set by this one.
  TFileNotes notes = KeepBackup(dir, 3, Sample(), kept);
  EXPECT_FALSE(kept);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(Has(notes[0].Text, "не обнулена")) << notes[0].Text;
  EXPECT_TRUE(EverySentenceEnds(notes[0].Text)) << notes[0].Text;
}

// A lesson level past the lessons there are, either way, is brought within them and said
// once; the keys stay, and the saved file loads without a word.
TEST(KeysUserFiles, ALessonLevelOutOfRangeIsClampedBothWaysAndTheRecordKept) {
  // The case "99" needs fewer than 99 lesson groups to be out of range; the case top + 1 tests the
  // nearest value past the end whatever the count.
  const int top = LessonGroupCount();
  const struct {
    std::string Level;
    int Within;
  } cases[] = {{"0", 1}, {"-1", 1}, {"99", top}, {std::to_string(top + 1), top}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    TTempDir dir;
    const std::string path = dir / KeysFileName(1);
    TKeyRecord sample = Sample();
    std::string bytes = SerializeKeyRecord(sample);
    // Seven is the length of "level 3", so only that text changes, for example to "level 99". If
    // it were not found, replace would throw.
    bytes.replace(bytes.find("level 3"), 7, "level " + c.Level);
    PutFile(path, bytes);
    TKeyRecord r;
    bool writable = false;
    TFileNotes notes = LoadKeysFile(path, LessonGroupCount(), r, writable);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(Has(notes[0].Text, "уровень уроков " + c.Level)) << notes[0].Text;
    EXPECT_TRUE(Has(notes[0].Text, "Взят уровень " + std::to_string(c.Within))) << notes[0].Text;
    EXPECT_TRUE(EverySentenceEnds(notes[0].Text)) << notes[0].Text;
    EXPECT_TRUE(writable);
    EXPECT_EQ(r.LessonLevel, c.Within);
    // Only the level of the expected record changes, so the comparison also proves that the key's
    // counts came through untouched.
    sample.LessonLevel = c.Within;
    EXPECT_EQ(r, sample);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

    PutFile(path, SerializeKeyRecord(r));
    EXPECT_TRUE(LoadKeysFile(path, LessonGroupCount(), r, writable).empty());
    EXPECT_EQ(r.LessonLevel, c.Within);
  }
}

TEST(KeysUserFiles, KeysFilesGoWithTheirUser) {
  TTempDir dir;
  // Each file's content is a letter for its kind and its first owner's number, so "k3" found in
  // keys1.dat later shows that user 3's record moved there.
  for (int user = 1; user <= 3; ++user) {
    const std::string n = std::to_string(user);
    PutFile(dir / KeysFileName(user), "k" + n);
    PutFile(dir / KeysBackupFileName(user), "b" + n);
    PutFile(dir / StatsFileName(user), "s" + n);
  }
  EXPECT_EQ(UserFilesIn(dir.Path, 2),
            (std::vector<std::string>{"keys2.dat", "keys2.dat.bak", "stat2.dat"}));

  // Deleting user 1 of 3: user 3 takes number 1 with all of its files.
  TUserList before, after;
  // The last user, C, fills the place freed by A, while B keeps number 2. The files have to follow
  // the same move, or a user would open another's records.
  before.UserNames = {"A", "B", "C"};
  before.UserCount = 3;
  after.UserNames = {"C", "B"};
  after.UserCount = 2;
  TDiskFileOps ops;
  TDeletion deletion = DeleteUser(ops, dir.Path, before, 1, after);
  EXPECT_TRUE(deletion.Deleted);
  EXPECT_EQ(deletion.Error, "");
  EXPECT_EQ(GetFile(dir / "keys1.dat"), "k3");
  EXPECT_EQ(GetFile(dir / "keys1.dat.bak"), "b3");
  EXPECT_EQ(GetFile(dir / "stat1.dat"), "s3");
  EXPECT_EQ(GetFile(dir / "keys2.dat"), "k2");
  EXPECT_EQ(UserFilesIn(dir.Path, 3), std::vector<std::string>{});
  // Number 0 lists the files of both remaining users together, sorted by name.
  EXPECT_EQ(UserFilesIn(dir.Path, 0),
            (std::vector<std::string>{"keys1.dat", "keys1.dat.bak", "keys2.dat", "keys2.dat.bak",
                                      "stat1.dat", "stat2.dat"}));

  // A new user taking number 2 finds none of the old user's files.
  bool freed = false;
  TDiskFileOps disk;
  // User 2's three files are still there at this point. They are cleared under a single note, and
  // user 1's three must stay.
  TFileNotes notes = FreeUserNumberFiles(disk, dir.Path, 2, freed);
  EXPECT_TRUE(freed);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(UserFilesIn(dir.Path, 2), std::vector<std::string>{});
  EXPECT_EQ(UserFilesIn(dir.Path, 1).size(), 3u);
}

}  // namespace
