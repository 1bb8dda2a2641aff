// The journal's format, and what a start makes of a journal that is not whole or of the
// files an earlier version's deletion left aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <filesystem>

#include "TempDir.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/Journal.h"

namespace {

// A whole version 1 journal, which the tests below use as it is, cut short or edited. The order of
// its steps matters: stat2.dat is set aside before stat3.dat takes its name, and the copy set
// aside is removed only after the new list is in place.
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
  // No step here carries a content check, and the text comes out as version 1.
  j.Steps = {{TJournalStepKind::jsAside, "stat2.dat", "stat2.dat.deleted"},
             {TJournalStepKind::jsMove, "stat3.dat", "stat2.dat"},
             {TJournalStepKind::jsPut, "config.dat.tmp41-Ab3dEf", "config.dat"},
             {TJournalStepKind::jsRemove, "stat2.dat.deleted", ""}};
  EXPECT_EQ(SerializeJournal(j), kDeletion);
  EXPECT_EQ(ParseJournal(kDeletion), j);
  // Lines may end with LF alone.
  std::string lf = kDeletion;
  // Each pass erases one CR and searches again until none is left.
  for (size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  EXPECT_EQ(ParseJournal(lf), j);
}

TEST(Journal, AnythingButAWholeJournalIsRefused) {
  // Edits the first match only. The text searched for must occur in the journal, since replace
  // throws when given a position of npos.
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
  // Refusal is all or nothing: a fault in the last line rejects the good steps before it too, so
  // no caller can act on part of a journal.
  for (const auto& c : cases) EXPECT_FALSE(ParseJournal(c.Text)) << c.Name;
}

TEST(Journal, ADamagedJournalIsKeptAsideAndItsChangeNeverHappens) {
  TTempDir dir;
  PutFile(dir / "config.dat", "1\r\n1\r\nsky\r\nA\r\n");
  PutFile(dir / "stat1.dat", "statistics of A");
  // A temporary of this process counts as a leftover, as one of a killed process would.
  PutFile(dir / ("config.dat.tmp" + std::to_string(::getpid()) + "-abcdef"), "never put");
  // The cut falls inside the second step, leaving "move stat3.dat s" as the last line.
  const std::string damaged = kDeletion.substr(0, 100);
  PutFile(dir / "journal.dat", damaged);
  TDiskFileOps disk;
  TRecovery r = FinishInterruptedChange(disk, dir.Path);
  EXPECT_TRUE(r.Ok);
  ASSERT_EQ(r.Notes.size(), 1u);
  // This note is a warning and not mere information, because a change was lost.
  EXPECT_FALSE(r.Notes[0].Info);
  EXPECT_NE(r.Notes[0].Text.find("journal.dat.damaged"), std::string::npos) << r.Notes[0].Text;
  // Comparing the whole folder also shows that the temporary is gone and that the journal no
  // longer stands under its own name.
  EXPECT_EQ(FolderFiles(dir.Path), (TFolderFiles{{"config.dat", "1\r\n1\r\nsky\r\nA\r\n"},
                                                 {"stat1.dat", "statistics of A"},
                                                 {"journal.dat.damaged", damaged}}));
}

TEST(Journal, AJournalThatCannotBeFinishedStaysAndStopsTheStart) {
  TTempDir dir;
  PutFile(dir / "stat2.dat", "statistics of B");
  PutFile(dir / "stat3.dat", "statistics of C");
  // The new list exists only in this temporary, so a start that fails must not clear it away as a
  // leftover.
  PutFile(dir / "config.dat.tmp41-Ab3dEf", "the list without B");
  PutFile(dir / "journal.dat", kDeletion);
  // Taken with the journal already in the folder, so the comparison after the failed start also
  // proves that the journal is still there to be retried.
  const TFolderFiles before = FolderFiles(dir.Path);
  TRecovery r;
  {
    TDiskFileOps disk;
    // The fault wraps the real disk operations. The note names stat2.dat, the file of the first
    // step, so the start stopped there and went no further.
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
  // User 3's statistics now carry number 2, and the journal, the copy set aside and the temporary
  // are all gone.
  EXPECT_EQ(FolderFiles(dir.Path),
            (TFolderFiles{{"config.dat", "the list without B"}, {"stat2.dat", "statistics of C"}}));
}

TEST(Journal, FilesAnEarlierVersionLeftAsideGoBackOrIntoAFolderOfTheirOwn) {
  TTempDir dir;
  // Its name free again: the file goes back. Its name taken by another user's file: kept.
  PutFile(dir / "stat1.dat.deleted", "statistics of A");
  PutFile(dir / "opt1.ini.deleted", "options of A");
  PutFile(dir / "opt1.ini", "options of C");
  // The suffix alone is not enough: a name that is not a user's file has to stay untouched.
  PutFile(dir / "notes.deleted", "not a user's");
  TDiskFileOps disk;
  TRecovery r = FinishInterruptedChange(disk, dir.Path);
  EXPECT_TRUE(r.Ok);
  ASSERT_EQ(r.Notes.size(), 1u);
  // Nothing was lost, so the note only informs; it names the folder where the options were put.
  EXPECT_TRUE(r.Notes[0].Info);
  TFolderFiles files = FolderFiles(dir.Path);
  std::string aside;
  // FolderFiles shows a folder as an entry with this marker for its bytes. The name is looked up
  // because the test does not fix it in advance.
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

namespace {

// What a start makes of a journal that is no journal a change writes: the start goes on with
// one note, the journal is kept aside, and no other file changes.
TEST(Journal, AJournalNoChangeWritesIsSetAsideAndTheStartGoesOn) {
  // The opening of a version 2 save for user 1. Each case that uses it adds one put that such a
  // save may not contain.
  const std::string save = "vesko-journal 2\r\nchange save\r\nuser 1 A\r\n";
  const struct {
    const char* Name;
    std::function<void(const std::string& path)> Make;
  } cases[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a file that cannot be read",
       [](const std::string& p) {
         // The content is a valid deletion, so only the lack of permission can be what sets it
         // aside.
         PutFile(p, kDeletion);
         std::filesystem::permissions(p, std::filesystem::perms::none);
       }},
      {"a deletion that removes the list",
       [](const std::string& p) { PutFile(p, kDeletion.substr(0, kDeletion.size() - 5) + "remove config.dat\r\nend\r\n"); }},
      {"a save that puts the list",
       [&](const std::string& p) {
         // A save may put only files of its own user, and the user list is not one of them.
         PutFile(p, save + "put config.dat.tmp41-Ab3dEf config.dat 3 0123456789abcdef\r\nend\r\n");
       }},
      {"a save that puts another user's file",
       [&](const std::string& p) {
         // The save is for user 1, so a put onto stat2.dat would overwrite another user's
         // statistics.
         PutFile(p, save + "put stat2.dat.tmp41-Ab3dEf stat2.dat 3 0123456789abcdef\r\nend\r\n");
       }},
      {"a put from a file that is not its temporary",
       [&](const std::string& p) {
         // A put must take its bytes from a temporary named after its target. Here it would move
         // user 2's statistics over those of user 1.
         PutFile(p, save + "put stat2.dat stat1.dat 3 0123456789abcdef\r\nend\r\n");
       }},
      {"a version 2 put without its content",
       [&](const std::string& p) { PutFile(p, save + "put stat1.dat.tmp41-Ab3dEf stat1.dat\r\nend\r\n"); }},
  };
  // Temporaries of this process count as leftovers, as those of a killed one would.
  const std::string ownTemp = ".tmp" + std::to_string(::getpid()) + "-Ab3dEf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    // Two users with whole files, and two temporaries that the start has to clear although no
    // journal step is carried out.
    const TFolderFiles data = {{"config.dat", "2\r\n1\r\nsky\r\nA\r\nB\r\n"},
                               {"stat1.dat", "statistics of A"},
                               {"stat2.dat", "statistics of B"},
                               {"stat2.dat" + ownTemp, "new statistics"},
                               {"config.dat" + ownTemp, "the list without B"}};
    SetFolderFiles(dir.Path, data);
    c.Make(dir.Path + "journal.dat");
    const bool readable = ::access((dir.Path + "journal.dat").c_str(), R_OK) == 0;
    // Root can read the file whatever its mode, which would make this a valid journal and the case
    // meaningless.
    if (readable && std::string(c.Name) == "a file that cannot be read") continue;  // root
    TDiskFileOps disk;
    TRecovery r = FinishInterruptedChange(disk, dir.Path);
    EXPECT_TRUE(r.Ok);
    ASSERT_EQ(r.Notes.size(), 1u);
    EXPECT_NE(r.Notes[0].Text.find("journal.dat.damaged"), std::string::npos) << r.Notes[0].Text;
    // The status is taken without following a link and holds for any kind of entry, as what was
    // set aside may be a pipe or a folder.
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::symlink_status(dir.Path + "journal.dat.damaged")));
    // What was set aside differs from case to case, so it is taken away to let one expected folder
    // serve them all.
    std::filesystem::remove_all(dir.Path + "journal.dat.damaged");
    const TFolderFiles after = FolderFiles(dir.Path);
    EXPECT_EQ(after, (TFolderFiles{{"config.dat", data.at("config.dat")},
                                   {"stat1.dat", "statistics of A"},
                                   {"stat2.dat", "statistics of B"}}));
  }
}

// A journal is written whole before its first step, so a cut one was whole once: its change is
// finished from what it still says and the temporaries its process staged, never left half done.
TEST(Journal, ACutJournalNeverLeavesItsChangeHalfDone) {
  const std::string pid = std::to_string(::getpid());
  const TFolderFiles before = {{"stat1.dat", "old stat"}, {"keys1.dat", "old keys"},
                               {"days1.dat", "old days"}, {"opt1.ini", "old options"}};
  TJournal j;
  j.Change = TChangeKind::ckSave;
  j.User = 1;
  j.UserName = "A";
  // The old files and all four temporaries together, as the folder stands after staging and before
  // the first put.
  TFolderFiles staged = before;
  for (const char* name : {"stat1.dat", "keys1.dat", "days1.dat", "opt1.ini"}) {
    const std::string temp = std::string(name) + ".tmp" + pid + "-Ab3dEf";
    const std::string bytes = std::string("new ") + name;
    staged[temp] = bytes;
    // The content recorded here belongs to the temporary's bytes and makes the journal version 2.
    j.Steps.push_back({TJournalStepKind::jsPut, temp, name, ContentOf(bytes)});
  }
  const std::string text = SerializeJournal(j);
  const TFolderFiles allNew = {{"stat1.dat", "new stat1.dat"}, {"keys1.dat", "new keys1.dat"},
                               {"days1.dat", "new days1.dat"}, {"opt1.ini", "new opt1.ini"}};
  // Cut after two of the four puts (at the third line's start, or inside it), with none, the
  // first two or the last two in place.
  size_t afterTwo = 0;
  // Five line ends are the three opening lines and two puts, so the offset is where the third put
  // begins. Seven bytes further the text ends in "put day".
  for (int line = 0; line < 5; ++line) afterTwo = text.find('\n', afterTwo) + 1;
  for (size_t cut : {afterTwo, afterTwo + 7})
    for (int placedFrom : {-1, 0, 2}) {
      SCOPED_TRACE("cut at " + std::to_string(cut) + ", placed from " + std::to_string(placedFrom));
      TFolderFiles files = staged;
      // With -1 the loop does not run at all; 0 places the first two files and 2 the last two. In
      // that last case the files in place are the ones the cut journal no longer names.
      for (int i = placedFrom; i >= 0 && i < placedFrom + 2; ++i) {
        const TJournalStep& put = j.Steps[i];
        // Does what a put does: the target takes the temporary's bytes and the temporary's name
        // disappears.
        files[put.To] = files[put.From];
        files.erase(put.From);
      }
      files["journal.dat"] = text.substr(0, cut);
      TTempDir dir;
      SetFolderFiles(dir.Path, files);
      TDiskFileOps disk;
      TRecovery r = FinishInterruptedChange(disk, dir.Path);
      EXPECT_TRUE(r.Ok);
      ASSERT_EQ(r.Notes.size(), 1u);
      TFolderFiles after = FolderFiles(dir.Path);
      // The cut text is kept byte for byte although its change was completed.
      EXPECT_EQ(after.at("journal.dat.damaged"), text.substr(0, cut));
      after.erase("journal.dat.damaged");
      // The result must be the same from each of the six starting points: four new files, and no
      // temporary left.
      EXPECT_EQ(after, allNew) << r.Notes[0].Text;
    }
}

TEST(Journal, Version2PutsNameTheirContent) {
  TJournal j;
  j.Change = TChangeKind::ckSave;
  j.User = 3;
  j.UserName = "C";
  j.Steps = {{TJournalStepKind::jsPut, "stat3.dat.tmp7-abcdef", "stat3.dat", ContentOf("new")}};
  const std::string text = SerializeJournal(j);
  // The 16 characters after the size are copied from the text itself, so this fixes the layout and
  // the length of the check but not its value. The search runs from the end because "user 3 C"
  // contains the same " 3 ".
  EXPECT_EQ(text, "vesko-journal 2\r\nchange save\r\nuser 3 C\r\nput stat3.dat.tmp7-abcdef "
                  "stat3.dat 3 " +
                      text.substr(text.rfind(" 3 ") + 3, 16) + "\r\nend\r\n");
  EXPECT_EQ(ParseJournal(text), j);
  // Both texts are three bytes long, so the difference must come from the check and not from the
  // size.
  EXPECT_NE(ContentOf("new"), ContentOf("nex"));
}

}  // namespace
