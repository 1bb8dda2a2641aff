// The record by day in its file: the text itself, damage, and the file on a real data folder
// going with its user.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "userdata/UserFiles.h"
#include "content/Lessons.h"
#include "screens/UserListLogic.h"
#include "userdata/AsideFolder.h"
#include "userdata/DaysFile.h"
#include "userdata/UserDeletion.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserListFile.h"
#include "userdata/UserSave.h"
#include "userdata/UserSession.h"

namespace {

TDayRecord Sample() {
  TDayRecord r;
  // The key is the date as year, month and day in one number, so numeric order is date order. Both
  // days satisfy the rule tying their speeds together: the last number is at most the second times
  // the fifth, here 640 against 4 * 180 = 720.
  r.Days[20261130] = {754, 4, 600, 12, 180, 640};
  r.Days[20261201] = {60, 1, 100, 0, 100, 100};
  return r;
}

const std::string SampleText =
    "vesko-days 1\r\n"
    "20261130 754 4 600 12 180 640\r\n"
    "20261201 60 1 100 0 100 100\r\n"
    "end\r\n";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(DaysFile, TheRecordIsWrittenAsDocumentedAndReadBack) {
  EXPECT_EQ(SerializeDayRecord(Sample()), SampleText);
  TDayRecord r;
  EXPECT_EQ(ParseDayRecord(SampleText, r), TDaysDamage::ddNone);
  EXPECT_EQ(r, Sample());
  // Lone LF endings read as well; an empty record is its header and end.
  std::string lf = SampleText;
  std::erase(lf, '\r');
  EXPECT_EQ(ParseDayRecord(lf, r), TDaysDamage::ddNone);
  EXPECT_EQ(r, Sample());
  // The record still holds the two sample days at this point, so parsing must empty it and not add
  // to it.
  EXPECT_EQ(ParseDayRecord(SerializeDayRecord({}), r), TDaysDamage::ddNone);
  EXPECT_TRUE(r.Days.empty());
}

TEST(DaysFile, DamageIsNamedAndTheDaysBeforeItAreKept) {
  // A sound header and one sound day without the end line. Most cases append their fault to it, so
  // one day is kept; those that fail at the header or on size keep none.
  const std::string head = "vesko-days 1\r\n20261130 754 4 600 12 180 640\r\n";
  const struct {
    std::string Bytes;
    TDaysDamage Damage;
    size_t DaysKept;
  } cases[] = {
      {"", TDaysDamage::ddNoHeader, 0},
      {"vesko-keys 1\r\nend\r\n", TDaysDamage::ddNoHeader, 0},
      {"vesko-days 2\r\nend\r\n", TDaysDamage::ddUnknownVersion, 0},
      {head, TDaysDamage::ddTruncated, 1},
      {head + "20261201 60 1 100\r\nend\r\n", TDaysDamage::ddBadLine, 1},
      {head + "20261201 6x 1 100 0 100 100\r\nend\r\n", TDaysDamage::ddBadLine, 1},
      {head + "end\r\n20261201 60 1 100 0 100 100\r\n", TDaysDamage::ddBadLine, 1},
      {head + "20260230 60 1 100 0 100 100\r\nend\r\n", TDaysDamage::ddBadDate, 1},
      {head + "20261201 -60 1 100 0 100 100\r\nend\r\n", TDaysDamage::ddOutOfRange, 1},
      {head + "20261201 60 1 100 0 100001 100\r\nend\r\n", TDaysDamage::ddOutOfRange, 1},
      {head + "20261201 60 1 100 0 99999999999999999999999 100\r\nend\r\n",
       TDaysDamage::ddOutOfRange, 1},
      {head + "20261201 60 0 100 0 100 0\r\nend\r\n", TDaysDamage::ddInconsistent, 1},
      {head + "20261201 60 2 100 0 100 300\r\nend\r\n", TDaysDamage::ddInconsistent, 1},
      {head + "20261129 60 1 100 0 100 100\r\nend\r\n", TDaysDamage::ddOrder, 1},
      {head + "20261130 60 1 100 0 100 100\r\nend\r\n", TDaysDamage::ddOrder, 1},
      {"vesko-days 1\r\n" + std::string(MaxDaysFileBytes, ' '), TDaysDamage::ddTooLarge, 0},
  };
  // The kinds are told apart finely. "6x" is a bad line, but -60 and a number too long for any
  // integer type are out of range. A speed sum of 300 over 2 exercises whose best is 100 is
  // inconsistent, since 2 * 100 = 200 is the most it can be. Repeating a date breaks the order
  // just as going back does.
  for (const auto& c : cases) {
    // The case that is too large would otherwise fill the trace with its padding.
    SCOPED_TRACE(c.Bytes.substr(0, 80));
    TDayRecord r;
    EXPECT_EQ(ParseDayRecord(c.Bytes, r), c.Damage);
    EXPECT_EQ(r.Days.size(), c.DaysKept);
  }
}

TEST(DaysFile, ARecordBeyondWhatAFileHoldsIsBroughtWithinItAndLoadsBack) {
  TDayRecord r;
  // Each number is brought to its nearest allowed value: -5 becomes 0, and the counts and the best
  // speed drop to their limits. The sum is limited by the others, so 7 * MaxDaySpeed becomes 2 *
  // MaxDaySpeed for two exercises.
  r.Days[20261201] = {-5, 2, MaxDayCount * 2, 3, MaxDaySpeed * 3, MaxDaySpeed * 7};
  r.Days[20260231] = {1, 1, 1, 1, 1, 1};  // no such day
  r.Days[20261202] = {1, 0, 1, 1, 1, 1};  // no exercise
  TDayRecord back;
  EXPECT_EQ(ParseDayRecord(SerializeDayRecord(r), back), TDaysDamage::ddNone);
  // The impossible date and the day without exercises are dropped, since no adjustment could make
  // them valid and either would make the file read as damaged.
  ASSERT_EQ(back.Days.size(), 1u);
  EXPECT_EQ(back.Days.at(20261201),
            (TDayStats{0, 2, MaxDayCount, 3, MaxDaySpeed, 2 * MaxDaySpeed}));
}

// The days of user 1 saved with the user's other files, as one change.
TFileNotes SaveDays(const TTempDir& dir, const TDayRecord& days, bool backup = false) {
  TDiskFileOps disk;
  TUserSession session(disk, dir.Path, LessonGroupCount());
  session.SetUser(1, "A");
  session.Days = days;
  // A backup is a separate call and not part of a save. In both branches an empty list of notes
  // means that nothing went wrong.
  if (!backup) return session.Save();
  TFileNotes notes;
  EXPECT_TRUE(session.KeepBackups(notes));
  return notes;
}

TEST(DaysFile, OnDiskADamagedFileIsSetAsideTheBackupKeptAndTheFilesGoWithTheirUser) {
  TTempDir dir;
  bool writable = false;
  TDayRecord r = Sample();
  // A file that does not exist yet is no damage: there is no note, the days already in the record
  // are cleared, and saving stays allowed.
  EXPECT_TRUE(LoadDaysFile(dir / DaysFileName(1), r, writable).empty());
  EXPECT_TRUE(r.Days.empty());
  EXPECT_TRUE(writable);
  EXPECT_TRUE(SaveDays(dir, Sample()).empty());
  EXPECT_TRUE(LoadDaysFile(dir / "days1.dat", r, writable).empty());
  EXPECT_EQ(r, Sample());

  // Five bytes are "end" with its CR and LF.
  const std::string damaged = SampleText.substr(0, SampleText.size() - 5);  // no end line
  PutFile(dir / "days1.dat", damaged);
  TFileNotes notes = LoadDaysFile(dir / "days1.dat", r, writable);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(Has(notes[0].Text, "days1.dat.damaged")) << notes[0].Text;
  // The Russian word says that the text breaks off, which is the truncated kind of damage.
  EXPECT_TRUE(Has(notes[0].Text, "обрывается")) << notes[0].Text;
  EXPECT_EQ(GetFile(dir / "days1.dat.damaged"), damaged);
  EXPECT_EQ(r, Sample());  // both days stood before the missing end
  // Saving over the file is allowed because its damaged bytes are already kept under another name.
  EXPECT_TRUE(writable);

  EXPECT_TRUE(SaveDays(dir, Sample(), true).empty());
  // The expected text has its end line, so the backup is not the damaged file's bytes.
  EXPECT_EQ(GetFile(dir / "days1.dat.bak"), SampleText);

  // Deleting user 1 of 2: user 2 takes number 1 with its days.
  PutFile(dir / "days2.dat", "d2");
  PutFile(dir / "stat2.dat", "s2");
  TUserList before;
  AppendUser(before, "A");
  AppendUser(before, "B");
  TUserList after = before;
  // The list after the deletion is made by selecting user 1 and removing the selection; DeleteUser
  // gets both lists and the number.
  after.SelectedUser = 1;
  RemoveSelectedUser(after);
  TDiskFileOps ops;
  EXPECT_TRUE(DeleteUser(ops, dir.Path, before, 1, after).Deleted);
  EXPECT_EQ(GetFile(dir / "days1.dat"), "d2");
  EXPECT_EQ(UserFileNumber("days12.dat.bak"), 12);
  // Zero stands for a name that carries no user number.
  EXPECT_EQ(UserFileNumber("days.dat"), 0);
  EXPECT_EQ(UserFilesIn(dir.Path, 2), std::vector<std::string>{});
}
