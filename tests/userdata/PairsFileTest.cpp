// The record per letter pair in its file: the text itself, damage, bounds, and the file on a
// real data folder: written only once there is something in it, set aside when damaged, kept
// as a backup before a zeroing and going with its user.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "content/Lessons.h"
#include "screens/UserListLogic.h"
#include "userdata/AsideFolder.h"
#include "userdata/PairsFile.h"
#include "userdata/UserDeletion.h"
#include "userdata/UserFiles.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserSession.h"

namespace {

TPairRecord Sample() {
  TPairRecord r;
  TKeyStats& start = r.Pairs[PairCode(' ', '\xEC')];  // "м" at a word's start
  start = {3, 1, 2, 610, {{1, 0}, {0, 280}, {0, 330}}};
  r.Pairs[PairCode('\xE0', '\xEC')] = {1, 0, 1, 190, {{0, 190}}};  // "ам"
  r.Days[20261130] = {2, 151};
  r.Days[20261201] = {1, 80};
  return r;
}

const std::string SampleText =
    "vesko-pairs 1\r\n"
    "32 236 3 1 2 610 1:0 0:280 0:330\r\n"
    "224 236 1 0 1 190 0:190\r\n"
    "day 20261130 2 151\r\n"
    "day 20261201 1 80\r\n"
    "end\r\n";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PairsFile, TheRecordIsWrittenAsDocumentedAndReadBack) {
  EXPECT_EQ(SerializePairRecord(Sample()), SampleText);
  TPairRecord r;
  EXPECT_EQ(ParsePairRecord(SampleText, r), TPairsDamage::pdNone);
  EXPECT_EQ(r, Sample());
  // Lone LF endings read as well; an empty record is its header and end.
  std::string lf = SampleText;
  std::erase(lf, '\r');
  EXPECT_EQ(ParsePairRecord(lf, r), TPairsDamage::pdNone);
  EXPECT_EQ(r, Sample());
  EXPECT_EQ(SerializePairRecord({}), "vesko-pairs 1\r\nend\r\n");
  EXPECT_EQ(ParsePairRecord(SerializePairRecord({}), r), TPairsDamage::pdNone);
  EXPECT_EQ(r, TPairRecord{});
}

TEST(PairsFile, DamageIsNamedAndTheLinesThatReadWellAreKept) {
  const std::string head = "vesko-pairs 1\r\n32 236 3 1 2 610 1:0 0:280 0:330\r\n";
  const std::string day = "day 20261130 2 151\r\n";
  std::string thirtyOne;
  for (int i = 1; i <= 31; ++i) thirtyOne += " 0:" + std::to_string(i);
  const struct {
    std::string Bytes;
    TPairsDamage Damage;
    size_t PairsKept, DaysKept;
  } cases[] = {
      {"", TPairsDamage::pdNoHeader, 0, 0},
      {"vesko-keys 1\r\nend\r\n", TPairsDamage::pdNoHeader, 0, 0},
      {"vesko-pairs 2\r\n" + head.substr(15) + "end\r\n", TPairsDamage::pdUnknownVersion, 0, 0},
      {head + day, TPairsDamage::pdTruncated, 1, 1},
      {head + "224 236 1 0 1\r\n" + day + "end\r\n", TPairsDamage::pdBadLine, 1, 1},
      {head + "224 236 1 0 1 19x\r\n" + day + "end\r\n", TPairsDamage::pdBadLine, 1, 1},
      {head + "224 236 1 0 1 190 0190\r\n" + day + "end\r\n", TPairsDamage::pdBadLine, 1, 1},
      {head + day + "end\r\n224 236 1 0 1 190\r\n", TPairsDamage::pdBadLine, 1, 1},
      {head + "224 -236 1 0 1 190\r\n" + day + "end\r\n", TPairsDamage::pdNegative, 1, 1},
      {head + "224 256 1 0 1 190\r\n" + day + "end\r\n", TPairsDamage::pdOutOfRange, 1, 1},
      {head + "224 236 1000000000001 0 1 190\r\n" + day + "end\r\n", TPairsDamage::pdOutOfRange, 1,
       1},
      {head + "224 236 1 0 1 190 0:65536\r\n" + day + "end\r\n", TPairsDamage::pdOutOfRange, 1, 1},
      {head + "224 236 1 0 2 190\r\n" + day + "end\r\n", TPairsDamage::pdInconsistent, 1, 1},
      {head + "224 236 1 0 1 190 0:190 0:190\r\n" + day + "end\r\n", TPairsDamage::pdInconsistent,
       1, 1},
      {head + "224 236 0 0 0 0\r\n" + day + "end\r\n", TPairsDamage::pdInconsistent, 1, 1},
      {head + "32 236 1 0 1 190\r\n" + day + "end\r\n", TPairsDamage::pdDuplicate, 1, 1},
      {head + "224 236 40 0 31 496" + thirtyOne + "\r\nend\r\n", TPairsDamage::pdTooManyRecent, 2,
       0},
      {head + day + "day 20261130 1 50\r\nend\r\n", TPairsDamage::pdDuplicate, 1, 1},
      {head + day + "day 20260230 1 50\r\nend\r\n", TPairsDamage::pdBadDate, 1, 1},
      {head + day + "day 20261201 0 0\r\nend\r\n", TPairsDamage::pdInconsistent, 1, 1},
      {head + day + "day 20261201 1 101\r\nend\r\n", TPairsDamage::pdInconsistent, 1, 1},
      {head + day + "day 20261201 -1 50\r\nend\r\n", TPairsDamage::pdNegative, 1, 1},
      {head + day + "day 20261201 1\r\nend\r\n", TPairsDamage::pdBadLine, 1, 1},
      {"vesko-pairs 1\r\n" + std::string(MaxPairsFileBytes, ' '), TPairsDamage::pdTooLarge, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bytes.substr(0, 120));
    TPairRecord r;
    EXPECT_EQ(ParsePairRecord(c.Bytes, r), c.Damage);
    EXPECT_EQ(r.Pairs.size(), c.PairsKept);
    EXPECT_EQ(r.Days.size(), c.DaysKept);
    // Whatever was kept saves as a file that reads back without damage, the same.
    TPairRecord back;
    EXPECT_EQ(ParsePairRecord(SerializePairRecord(r), back), TPairsDamage::pdNone);
    EXPECT_EQ(back, r);
  }
  // Of too many recent occurrences the newest are kept.
  TPairRecord r;
  (void)ParsePairRecord(head + "224 236 40 0 31 496" + thirtyOne + "\r\nend\r\n", r);
  const std::vector<TKeyOccurrence>& recent = r.Pairs.at(PairCode('\xE0', '\xEC')).Recent;
  ASSERT_EQ(recent.size(), PairRecentCount);
  EXPECT_EQ(recent.front().Ms, 2);
  EXPECT_EQ(recent.back().Ms, 31);
}

TEST(PairsFile, ARecordBeyondWhatAFileHoldsIsBroughtWithinItAndLoadsBack) {
  TPairRecord r;
  TKeyStats& many = r.Pairs[PairCode('\xE0', '\xE1')];
  for (int i = 1; i <= 45; ++i) many.Recent.push_back({1, static_cast<uint16_t>(100 + i)});
  many.Count = 2;  // fewer than its recent occurrences
  many.TotalMs = -7;
  r.Pairs[PairCode('\xE0', '\xE2')] = {};             // never came
  r.Days[20261201] = {2, 900};                        // past 100 percent each
  r.Days[20261202] = {-1, 50};                        // no exercise
  r.Days[20260231] = {1, 50};                         // no such day
  r.Days[20261203] = {MaxEvennessExercises * 3, -5};  // past the limit, negative sum
  TPairRecord back;
  ASSERT_EQ(ParsePairRecord(SerializePairRecord(r), back), TPairsDamage::pdNone);
  ASSERT_EQ(back.Pairs.size(), 1u);
  const TKeyStats& s = back.Pairs.begin()->second;
  ASSERT_EQ(s.Recent.size(), PairRecentCount);
  EXPECT_EQ(s.Recent.front().Ms, 116);  // the newest thirty
  EXPECT_EQ(s.Count, 30);
  EXPECT_EQ(s.Timed, 30);
  EXPECT_EQ(s.Errors, 30);
  EXPECT_GE(s.TotalMs, 116 * 30);
  EXPECT_EQ(back.Days, (std::map<TDate, TEvennessDay>{{20261201, {2, 200}},
                                                      {20261203, {MaxEvennessExercises, 0}}}));
}

// User 1's session on dir with this pair record and nothing else practised.
struct TSessionWith {
  TSessionWith(const TTempDir& dir, const TPairRecord& pairs)
      : Session(Disk, dir.Path, LessonGroupCount()) {
    Session.SetUser(1, "A");
    Session.Pairs = pairs;
  }
  TDiskFileOps Disk;
  TUserSession Session;
};

TEST(PairsFile, NoFileIsWrittenUntilThereIsAPairAndAZeroedRecordIsWrittenOver) {
  TTempDir dir;
  {
    TSessionWith never(dir, {});
    EXPECT_TRUE(never.Session.LoadRecords().empty());
    EXPECT_EQ(never.Session.Pairs, TPairRecord{});
    ASSERT_TRUE(never.Session.Save().empty());
    TFileNotes notes;
    ASSERT_TRUE(never.Session.KeepBackups(notes));
  }
  // A user who never typed keeps the files such a user always had.
  EXPECT_EQ(UserFilesIn(dir.Path, 1),
            (std::vector<std::string>{"days1.dat", "keys1.dat", "opt1.ini", "stat1.dat"}));

  TSessionWith typed(dir, Sample());
  ASSERT_TRUE(typed.Session.Save().empty());
  EXPECT_EQ(GetFile(dir / "pairs1.dat"), SampleText);
  TSessionWith read(dir, {});
  EXPECT_TRUE(read.Session.LoadRecords().empty());
  EXPECT_EQ(read.Session.Pairs, Sample());

  // Ctrl+Backspace: the record is kept as its backup, then the empty one is written over it,
  // so that the old pairs never come back.
  TFileNotes notes;
  ASSERT_TRUE(read.Session.KeepBackups(notes));
  EXPECT_EQ(GetFile(dir / "pairs1.dat.bak"), SampleText);
  read.Session.Zero();
  EXPECT_EQ(read.Session.Pairs, TPairRecord{});
  ASSERT_TRUE(read.Session.Save().empty());
  EXPECT_EQ(GetFile(dir / "pairs1.dat"), SerializePairRecord({}));
  EXPECT_EQ(GetFile(dir / "pairs1.dat.bak"), SampleText);
}

TEST(PairsFile, ADamagedFileIsSetAsideAndTheUserGoesOnWithAnEmptyRecord) {
  const std::string lost = SampleText.substr(0, SampleText.size() - 5);  // no end line
  TTempDir dir;
  PutFile(dir / "pairs1.dat", lost);
  TSessionWith s(dir, Sample());
  const TFileNotes notes = s.Session.LoadRecords();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].Info);
  EXPECT_TRUE(Has(notes[0].Text, "pairs1.dat повреждён: файл обрывается")) << notes[0].Text;
  EXPECT_TRUE(Has(notes[0].Text, "pairs1.dat.damaged")) << notes[0].Text;
  EXPECT_TRUE(Has(notes[0].Text, "по парам букв начата заново.")) << notes[0].Text;
  EXPECT_EQ(s.Session.Pairs, TPairRecord{});
  EXPECT_TRUE(s.Session.Writable(TUserFile::ufPairs));
  EXPECT_EQ(GetFile(dir / "pairs1.dat.damaged"), lost);
  // The next save writes the empty record over the damaged file.
  ASSERT_TRUE(s.Session.Save().empty());
  EXPECT_EQ(GetFile(dir / "pairs1.dat"), SerializePairRecord({}));
  TSessionWith again(dir, Sample());
  EXPECT_TRUE(again.Session.LoadRecords().empty());
  EXPECT_EQ(again.Session.Pairs, TPairRecord{});
}

TEST(PairsFile, PairsFilesGoWithTheirUser) {
  TTempDir dir;
  for (const char* name : {"stat1.dat", "pairs1.dat", "stat2.dat", "pairs2.dat", "pairs2.dat.bak",
                           "pairs2.dat.damaged"})
    PutFile(dir / name, name);
  TUserList before;
  AppendUser(before, "A");
  AppendUser(before, "B");
  TUserList after = before;
  after.SelectedUser = 1;
  RemoveSelectedUser(after);
  TDiskFileOps ops;
  ASSERT_TRUE(DeleteUser(ops, dir.Path, before, 1, after).Deleted);
  EXPECT_EQ(GetFile(dir / "pairs1.dat"), "pairs2.dat");
  EXPECT_EQ(GetFile(dir / "pairs1.dat.bak"), "pairs2.dat.bak");
  EXPECT_EQ(GetFile(dir / "pairs1.dat.damaged"), "pairs2.dat.damaged");
  EXPECT_EQ(UserFilesIn(dir.Path, 2), std::vector<std::string>{});
}

}  // namespace
