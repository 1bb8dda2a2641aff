// The journal's format, and what a start makes of a journal that is not whole or of the
// files an earlier version's deletion left aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/Journal.h"

namespace {

const std::string kDeletion =
    "vesko-journal 1\r\n"
    "change delete\r\n"
    "user 2 \xC1\xEE\xF0\xE8\xF1 \xC8.\r\n"  // "Борис И." in Windows-1251
    "aside stat2.dat stat2.dat.deleted\r\n"
    "move stat3.dat stat2.dat\r\n"
    "put config.dat.tmp41-Ab3dEf config.dat\r\n"
    "remove stat2.dat.deleted\r\n"
    "end\r\n";

TEST(Journal, ReadsAndWritesItsText) {
  TJournal j;
  j.Change = TChangeKind::ckDelete;
  j.User = 2;
  j.UserName = "\xC1\xEE\xF0\xE8\xF1 \xC8.";
  j.Steps = {{TJournalStepKind::jsAside, "stat2.dat", "stat2.dat.deleted"},
             {TJournalStepKind::jsMove, "stat3.dat", "stat2.dat"},
             {TJournalStepKind::jsPut, "config.dat.tmp41-Ab3dEf", "config.dat"},
             {TJournalStepKind::jsRemove, "stat2.dat.deleted", ""}};
  EXPECT_EQ(SerializeJournal(j), kDeletion);
  EXPECT_EQ(ParseJournal(kDeletion), j);
  // Lines may end with LF alone.
  std::string lf = kDeletion;
  for (size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  EXPECT_EQ(ParseJournal(lf), j);
}

TEST(Journal, AnythingButAWholeJournalIsRefused) {
  auto replaced = [](const std::string& from, const std::string& to) {
    std::string text = kDeletion;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"empty", ""},
      {"cut before its end", kDeletion.substr(0, kDeletion.size() - 5)},
      {"cut inside a line", kDeletion.substr(0, 120)},
      {"a line after the end", kDeletion + "remove keys2.dat\r\n"},
      {"another version", replaced("journal 1", "journal 2")},
      {"an unknown change", replaced("change delete", "change rename")},
      {"an unknown step", replaced("move stat3", "copy stat3")},
      {"no user number", replaced("user 2 ", "user x ")},
      {"a user number with a leading zero", replaced("user 2 ", "user 02 ")},
      {"a name outside the folder", replaced("move stat3.dat", "move ../stat3.dat")},
      {"the parent folder", replaced("remove stat2.dat.deleted", "remove ..")},
      {"a step without its target", replaced("move stat3.dat stat2.dat", "move stat3.dat")},
      {"a step onto itself", replaced("move stat3.dat stat2.dat", "move stat2.dat stat2.dat")},
      {"three names", replaced("move stat3.dat stat2.dat", "move stat3.dat stat2.dat x")},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseJournal(c.Text)) << c.Name;
}

TEST(Journal, ADamagedJournalIsKeptAsideAndItsChangeNeverHappens) {
  TTempDir dir;
  PutFile(dir / "config.dat", "1\r\n1\r\nsky\r\nA\r\n");
  PutFile(dir / "stat1.dat", "statistics of A");
  // A temporary of this process counts as a leftover, as one of a killed process would.
  PutFile(dir / ("config.dat.tmp" + std::to_string(::getpid()) + "-abcdef"), "never put");
  const std::string damaged = kDeletion.substr(0, 100);
  PutFile(dir / "journal.dat", damaged);
  TDiskFileOps disk;
  TRecovery r = FinishInterruptedChange(disk, dir.Path);
  EXPECT_TRUE(r.Ok);
  ASSERT_EQ(r.Notes.size(), 1u);
  EXPECT_FALSE(r.Notes[0].Info);
  EXPECT_NE(r.Notes[0].Text.find("journal.dat.damaged"), std::string::npos) << r.Notes[0].Text;
  EXPECT_EQ(FolderFiles(dir.Path), (TFolderFiles{{"config.dat", "1\r\n1\r\nsky\r\nA\r\n"},
                                                 {"stat1.dat", "statistics of A"},
                                                 {"journal.dat.damaged", damaged}}));
}

TEST(Journal, AJournalThatCannotBeFinishedStaysAndStopsTheStart) {
  TTempDir dir;
  PutFile(dir / "stat2.dat", "statistics of B");
  PutFile(dir / "stat3.dat", "statistics of C");
  PutFile(dir / "config.dat.tmp41-Ab3dEf", "the list without B");
  PutFile(dir / "journal.dat", kDeletion);
  const TFolderFiles before = FolderFiles(dir.Path);
  TRecovery r;
  {
    TDiskFileOps disk;
    TStepFault fail(disk, 1, TFault::fFailFrom);
    r = FinishInterruptedChange(fail, dir.Path);
  }
  EXPECT_FALSE(r.Ok);
  ASSERT_EQ(r.Notes.size(), 1u);
  EXPECT_NE(r.Notes[0].Text.find("stat2.dat: Injected failure"), std::string::npos)
      << r.Notes[0].Text;
  EXPECT_EQ(FolderFiles(dir.Path), before);

  // With the disk back, the next start takes the deletion through.
  TDiskFileOps disk;
  r = FinishInterruptedChange(disk, dir.Path);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(FolderFiles(dir.Path),
            (TFolderFiles{{"config.dat", "the list without B"}, {"stat2.dat", "statistics of C"}}));
}

TEST(Journal, FilesAnEarlierVersionLeftAsideGoBackOrIntoAFolderOfTheirOwn) {
  TTempDir dir;
  // Its name free again: the file goes back. Its name taken by another user's file: kept.
  PutFile(dir / "stat1.dat.deleted", "statistics of A");
  PutFile(dir / "opt1.ini.deleted", "options of A");
  PutFile(dir / "opt1.ini", "options of C");
  PutFile(dir / "notes.deleted", "not a user's");
  TDiskFileOps disk;
  TRecovery r = FinishInterruptedChange(disk, dir.Path);
  EXPECT_TRUE(r.Ok);
  ASSERT_EQ(r.Notes.size(), 1u);
  EXPECT_TRUE(r.Notes[0].Info);
  TFolderFiles files = FolderFiles(dir.Path);
  std::string aside;
  for (const auto& [name, bytes] : files)
    if (bytes == "<folder>") aside = name;
  ASSERT_NE(aside, "");
  EXPECT_NE(r.Notes[0].Text.find(aside), std::string::npos) << r.Notes[0].Text;
  EXPECT_EQ(files, (TFolderFiles{{"stat1.dat", "statistics of A"},
                                 {"opt1.ini", "options of C"},
                                 {"notes.deleted", "not a user's"},
                                 {aside, "<folder>"},
                                 {aside + "/opt1.ini.deleted", "options of A"}}));
}

}  // namespace
