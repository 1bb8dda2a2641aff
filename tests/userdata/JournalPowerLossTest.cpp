// A change against power loss: its file operations are recorded, and every state the disk may
// hold after a loss at any point is rebuilt and started. Renames and removals reach the disk in
// order only across a folder sync; between two syncs any of them may be there or not. Whatever
// the start makes of such a state must be the folder before the change or the folder after it.
#include <gtest/gtest.h>

#include <random>

#include "TempDir.h"
#include "tests/support/FileFaults.h"
#include "userdata/InterruptedChange.h"
#include "userdata/UserDeletion.h"
#include "userdata/UserListFile.h"
#include "userdata/UserSave.h"

namespace {

struct TOp {
  enum TKind { kWrite, kRename, kRemove, kFolder, kSync } Kind;
  std::string From, To, Bytes;  // names inside the folder
};

// The disk's operations over one folder, each recorded as what it does to the folder's names.
class TRecordingOps : public IUserFileOps {
 public:
  explicit TRecordingOps(std::string dir) : Dir_(std::move(dir)) {}
  std::vector<TOp> Ops;

  bool Exists(const std::string& path) override { return Disk_.Exists(path); }
  TResult Remove(const std::string& path) override {
    Ops.push_back({TOp::kRemove, Name(path)});
    return Disk_.Remove(path);
  }
  TResult Rename(const std::string& from, const std::string& to) override {
    Ops.push_back({TOp::kRename, Name(from), Name(to)});
    return Disk_.Rename(from, to);
  }
  TResult MakeFolder(const std::string& path) override {
    Ops.push_back({TOp::kFolder, Name(path)});
    return Disk_.MakeFolder(path);
  }
  // The staged file's bytes are synced; its name is not, until the folder is.
  TResult Stage(const std::string& path, std::string_view bytes, std::string& temp) override {
    TResult r = Disk_.Stage(path, bytes, temp);
    if (r.Ok()) Ops.push_back({TOp::kWrite, Name(temp), {}, std::string(bytes)});
    return r;
  }
  // Write-then-rename replaces the file whole, and syncs the folder after.
  TResult Write(const std::string& path, std::string_view bytes) override {
    TResult r = Disk_.Write(path, bytes);
    Ops.push_back({TOp::kWrite, Name(path), {}, std::string(bytes)});
    Ops.push_back({TOp::kSync});
    return r;
  }
  void SyncFolder(const std::string& folder) override {
    Ops.push_back({TOp::kSync});
    Disk_.SyncFolder(folder);
  }

 private:
  std::string Name(const std::string& path) const { return path.substr(Dir_.size()); }
  std::string Dir_;
  TDiskFileOps Disk_;
};

// An operation that cannot happen in the state (its file is not there) does nothing: it is one
// that did not reach the disk.
void Apply(TFolderFiles& files, const TOp& op) {
  switch (op.Kind) {
    case TOp::kWrite: files[op.From] = op.Bytes; break;
    case TOp::kRename:
      if (auto it = files.find(op.From); it != files.end()) {
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[op.To] = std::move(bytes);
      }
      break;
    case TOp::kRemove: files.erase(op.From); break;
    case TOp::kFolder: files[op.From] = "<folder>"; break;
    case TOp::kSync: break;
  }
}

// Every state after a loss once the first `done` operations were made: those before the last
// sync are on disk, any subset of the others is. All subsets of up to 10, else 300 drawn.
std::vector<TFolderFiles> LossStates(const TFolderFiles& before, const std::vector<TOp>& ops,
                                     size_t done, std::mt19937& random) {
  size_t synced = 0;
  for (size_t i = 0; i < done; ++i)
    if (ops[i].Kind == TOp::kSync) synced = i + 1;
  TFolderFiles onDisk = before;
  for (size_t i = 0; i < synced; ++i) Apply(onDisk, ops[i]);
  std::vector<const TOp*> pending;
  for (size_t i = synced; i < done; ++i) pending.push_back(&ops[i]);
  std::vector<uint64_t> subsets;
  if (pending.size() <= 10) {
    for (uint64_t s = 0; s < (1ull << pending.size()); ++s) subsets.push_back(s);
  } else {
    for (int n = 0; n < 300; ++n) subsets.push_back(random());
  }
  std::vector<TFolderFiles> states;
  for (uint64_t subset : subsets) {
    TFolderFiles state = onDisk;
    for (size_t i = 0; i < pending.size(); ++i)
      if (subset >> (i % 64) & 1) Apply(state, *pending[i]);
    states.push_back(std::move(state));
  }
  return states;
}

// Records the change on a copy of `before`, then starts every state a loss may leave.
template <class TChange>
void EveryLossEndsBeforeOrAfter(const TFolderFiles& before, TChange change) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  TTempDir dir;
  SetFolderFiles(dir.Path, before);
  TRecordingOps recording(dir.Path);
  change(recording, dir.Path);
  const TFolderFiles after = FolderFiles(dir.Path);
  ASSERT_NE(after, before);
  const std::vector<TOp> ops = recording.Ops;

  int started = 0;
  for (size_t done = 0; done <= ops.size(); ++done)
    for (const TFolderFiles& state : LossStates(before, ops, done, random)) {
      SetFolderFiles(dir.Path, state);
      TDiskFileOps disk;
      const TRecovery r = FinishInterruptedChange(disk, dir.Path);
      ++started;
      const TFolderFiles result = FolderFiles(dir.Path);
      if (r.Ok && (result == before || result == after)) continue;
      std::string shown;
      for (const auto& [name, bytes] : state) shown += "\n  " + name + ": " + bytes;
      ADD_FAILURE() << "lost after operation " << done << " of " << ops.size()
                    << ", the disk holding:" << shown;
      return;
    }
  EXPECT_GT(started, static_cast<int>(ops.size()));
}

TFolderFiles OwnFiles(int number, const T1251String& name) {
  const std::string who = BytesString(name);
  const std::string n = std::to_string(number);
  return {{"stat" + n + ".dat", "statistics of " + who},
          {"keys" + n + ".dat", "record of " + who},
          {"days" + n + ".dat", "days of " + who},
          {"pairs" + n + ".dat", "pairs of " + who},
          {"opt" + n + ".ini", "[Options]\r\nowner=" + who + "\r\n"}};
}

TUserList ListOf(std::vector<std::string> names) {
  TUserList list;
  list.UserCount = static_cast<int>(names.size());
  list.UserNames.clear();
  for (const std::string& name : names) list.UserNames.push_back(As1251(name));
  list.SelectedUser = 1;
  list.LastSkinName = "sky";
  return list;
}

TFolderFiles Folder(const TUserList& list) {
  TFolderFiles files = {{"config.dat", SerializeUserList(list)}};
  for (int i = 0; i < list.UserCount; ++i) files.merge(OwnFiles(i + 1, list.UserNames[i]));
  return files;
}

TEST(JournalPowerLoss, ASaveEndsAllNewOrAllOld) {
  const TUserList list = ListOf({"A", "B"});
  TOptions options;
  EveryLossEndsBeforeOrAfter(Folder(list), [&](IUserFileOps& ops, const std::string& dataDir) {
    TUserSave save;
    save.User = 2;
    save.Name = As1251("B");
    save.Files = {{TUserFile::ufStats, "new statistics of B"},
                  {TUserFile::ufKeys, "new record of B"},
                  {TUserFile::ufDays, "new days of B"},
                  {TUserFile::ufPairs, "new pairs of B"}};
    save.Options = &options;
    EXPECT_TRUE(SaveUserFiles(ops, dataDir, save).empty());
  });
}

TEST(JournalPowerLoss, ADeletionLeavesEveryUserItsOwnFiles) {
  const struct {
    const char* Name;
    std::vector<std::string> Users;
    int Deleted;
  } cases[] = {
      {"the middle of three, the last renumbered", {"A", "B", "C"}, 2},
      {"the first of two", {"A", "B"}, 1},
      {"the last", {"A", "B", "C"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TUserList before = ListOf(c.Users);
    std::vector<std::string> rest = c.Users;
    rest.erase(rest.begin() + (c.Deleted - 1));
    const TUserList after = ListOf(rest);
    EveryLossEndsBeforeOrAfter(Folder(before), [&](IUserFileOps& ops, const std::string& dataDir) {
      EXPECT_TRUE(DeleteUser(ops, dataDir, before, c.Deleted, after).Deleted);
      EXPECT_EQ(FolderFiles(dataDir), Folder(after));
    });
  }
}

}  // namespace
