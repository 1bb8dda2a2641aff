// Deleting a user on a real data folder: the user's files go, the last user's files take the
// freed number, and the list follows, as one change. A kill or a failure at any step, then a
// new start, leaves every name of the list with its own files and no file lost or left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempDir.h"
#include "base/Text.h"
#include "screens/UserListLogic.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/Journal.h"
#include "userdata/UserDeletion.h"
#include "userdata/UserFiles.h"
#include "userdata/UserListFile.h"

namespace {

// A user's own files by their names with '#' in the place of the number.
using TOwnFiles = std::map<std::string, std::string>;

struct TFolderCase {
  const char* Name;
  std::vector<TOwnFiles> Users;  // of А, Б, В
};

TOwnFiles Full(const std::string& who) {
  return {{"stat#.dat", "statistics of " + who},
          {"keys#.dat", "record of " + who},
          {"opt#.ini", "options of " + who},
          {"days#.dat", "days of " + who},
          {"pairs#.dat", "pairs of " + who}};
}

TOwnFiles With(TOwnFiles files, const std::string& name, const std::string& bytes) {
  files[name] = bytes;
  return files;
}

const TFolderCase& Folders(int i) {
  static const TFolderCase cases[] = {
      {"three users with distinct files",
       {With(Full("А"), "stat#.dat.bak", "backup of А"), Full("Б"),
        With(With(With(Full("В"), "keys#.dat.bak", "record backup of В"), "stat#.dat.damaged",
                  "damaged statistics of В"),
             "pairs#.dat.bak", "pairs backup of В")}},
      {"the middle user with options alone, the last without files",
       {Full("А"), {{"opt#.ini", "options of Б"}}, {}}},
  };
  return cases[i];
}

const std::vector<T1251String> kNames = {Ru("А"), Ru("Б"), Ru("В")};

TUserList ListOf(const std::vector<T1251String>& names, int selected) {
  TUserList list;
  list.UserNames = names;
  list.UserCount = static_cast<int>(names.size());
  list.SelectedUser = selected;
  list.LastSkinName = BytesString(Ru("стандартная"));
  return list;
}

// What the data folder holds when `list` is on disk: the list, and each user's own files
// under its number. Nothing else.
TFolderFiles Expected(const TFolderCase& c, const TUserList& list) {
  TFolderFiles files = {{"config.dat", SerializeUserList(list)}};
  for (int i = 0; i < list.UserCount; ++i) {
    const size_t owner =
        std::find(kNames.begin(), kNames.end(), list.UserNames[i]) - kNames.begin();
    for (const auto& [pattern, bytes] : c.Users[owner]) {
      std::string name = pattern;
      name.replace(name.find('#'), 1, std::to_string(i + 1));
      files[name] = bytes;
    }
  }
  return files;
}

struct TDeletionRun {
  TDeletionRun(const TFolderCase& c, int user)
      : Case(c), User(user), Before(ListOf(kNames, user)), After(Before) {
    RemoveSelectedUser(After);
    SetFolderFiles(Dir.Path, Expected(c, Before));
  }

  TDeletion Delete(IUserFileOps& ops) { return DeleteUser(ops, Dir.Path, Before, User, After); }
  TDeletion Delete() {
    TDiskFileOps disk;
    return Delete(disk);
  }

  // A new start: what was under way is finished, then the list is read as the program does.
  TRecovery Start() {
    TDiskFileOps disk;
    TRecovery r = FinishInterruptedChange(disk, Dir.Path);
    TUserList read;
    bool loaded = false;
    EXPECT_TRUE(LoadUserListFile(disk, Dir.Path, read, loaded).empty());
    return r;
  }

  void ExpectOnDisk(const TUserList& list) {
    EXPECT_EQ(FolderFiles(Dir.Path), Expected(Case, list));
  }

  const TFolderCase& Case;
  const int User;
  TTempDir Dir;
  TUserList Before, After;
};

void ExpectToldOfTheDeletion(const TRecovery& r, int user) {
  ASSERT_EQ(r.Notes.size(), 1u);
  EXPECT_TRUE(r.Notes[0].Info);
  EXPECT_EQ(r.Notes[0].Text, "Прерванное при прошлом запуске удаление пользователя «" +
                                 Cp1251ToUtf8(kNames[user - 1]) + "» завершено.");
}

TEST(UserDeletion, TheLastUserTakesTheFreedNumberWithAllItsFiles) {
  for (int folder : {0, 1})
    for (int user = 1; user <= 3; ++user) {
      SCOPED_TRACE(std::string(Folders(folder).Name) + ", deleting user " + std::to_string(user));
      TDeletionRun run(Folders(folder), user);
      TDeletion d = run.Delete();
      EXPECT_TRUE(d.Deleted);
      EXPECT_EQ(d.Error, "");
      run.ExpectOnDisk(run.After);
      EXPECT_TRUE(run.Start().Notes.empty());
    }
}

TEST(UserDeletion, AKillAtAnyStepIsFinishedOrUndoneByTheNextStart) {
  for (int folder : {0, 1})
    for (int user = 1; user <= 3; ++user)
      for (long k = 1;; ++k) {
        SCOPED_TRACE(std::string(Folders(folder).Name) + ", deleting user " + std::to_string(user) +
                     ", killed at step " + std::to_string(k));
        TDeletionRun run(Folders(folder), user);
        {
          TDiskFileOps disk;
          TStepFault kill(disk, k, TFault::fKill);
          try {
            run.Delete(kill);
          } catch (const TKilled&) {
          }
          if (!kill.Hit) break;
        }
        // Once the journal is on disk the deletion has happened, whatever follows.
        const bool journal = std::filesystem::exists(run.Dir / "journal.dat");
        TRecovery r = run.Start();
        EXPECT_TRUE(r.Ok);
        if (journal) {
          ExpectToldOfTheDeletion(r, user);
          run.ExpectOnDisk(run.After);
        } else {
          EXPECT_TRUE(r.Notes.empty());
          run.ExpectOnDisk(run.Before);
        }
        ASSERT_LT(k, 100) << "the deletion never ends";
      }
}

TEST(UserDeletion, AKillWhileTheStartFinishesADeletionIsFinishedByTheStartAfter) {
  for (int user = 1; user <= 3; ++user)
    for (long k = 1;; ++k) {
      TDeletionRun run(Folders(0), user);
      {
        TDiskFileOps disk;
        TStepFault kill(disk, k, TFault::fKill);
        try {
          run.Delete(kill);
        } catch (const TKilled&) {
        }
        if (!kill.Hit) break;
      }
      if (!std::filesystem::exists(run.Dir / "journal.dat")) continue;
      const TFolderFiles interrupted = FolderFiles(run.Dir.Path);
      for (long j = 1;; ++j) {
        SCOPED_TRACE("deleting user " + std::to_string(user) + ", killed at step " +
                     std::to_string(k) + ", the next start killed at its step " +
                     std::to_string(j));
        SetFolderFiles(run.Dir.Path, interrupted);
        {
          TDiskFileOps disk;
          TStepFault kill(disk, j, TFault::fKill);
          try {
            FinishInterruptedChange(kill, run.Dir.Path);
          } catch (const TKilled&) {
          }
          if (!kill.Hit) break;
        }
        TRecovery r = run.Start();
        EXPECT_TRUE(r.Ok);
        ExpectToldOfTheDeletion(r, user);
        run.ExpectOnDisk(run.After);
      }
    }
}

TEST(UserDeletion, AFailedStepLeavesTheFilesMatchingTheListTheScreenKeeps) {
  for (TFault fault : {TFault::fFail, TFault::fFailFrom})
    for (int user = 1; user <= 3; ++user)
      for (long k = 1;; ++k) {
        SCOPED_TRACE(std::string(fault == TFault::fFail ? "step " : "every step from ") +
                     std::to_string(k) + " fails, deleting user " + std::to_string(user));
        TDeletionRun run(Folders(0), user);
        TDeletion d;
        {
          TDiskFileOps disk;
          TStepFault fail(disk, k, fault);
          d = run.Delete(fail);
          if (!fail.Hit) break;
        }
        EXPECT_NE(d.Error, "");
        EXPECT_NE(d.Error.find("Injected failure"), std::string::npos) << d.Error;
        // The screen keeps the list without the user when Deleted is set, the old one otherwise.
        const TUserList& kept = d.Deleted ? run.After : run.Before;
        // With one step failing the way back is clear at once; with a disk that has gone, a
        // temporary may wait for the next start.
        if (!d.Deleted && fault == TFault::fFail) run.ExpectOnDisk(run.Before);
        TRecovery r = run.Start();
        EXPECT_TRUE(r.Ok);
        run.ExpectOnDisk(kept);
      }
}

TEST(UserDeletion, ANameInTheWayOrAnUnwritableListChangesNothing) {
  {
    SCOPED_TRACE("a file left aside by an earlier deletion");
    TDeletionRun run(Folders(0), 2);
    PutFile(run.Dir / "stat2.dat.deleted", "in the way");
    TFolderFiles before = FolderFiles(run.Dir.Path);
    TDeletion d = run.Delete();
    EXPECT_FALSE(d.Deleted);
    EXPECT_NE(d.Error.find("stat2.dat.deleted"), std::string::npos) << d.Error;
    EXPECT_EQ(FolderFiles(run.Dir.Path), before);
  }
  {
    SCOPED_TRACE("a list that cannot be written");
    TDeletionRun run(Folders(0), 1);
    std::filesystem::remove(run.Dir / "config.dat");
    std::filesystem::create_directory(run.Dir / "config.dat");
    TFolderFiles before = FolderFiles(run.Dir.Path);
    TDeletion d = run.Delete();
    EXPECT_FALSE(d.Deleted);
    EXPECT_NE(d.Error.find("config.dat"), std::string::npos) << d.Error;
    EXPECT_EQ(FolderFiles(run.Dir.Path), before);
  }
}

}  // namespace
