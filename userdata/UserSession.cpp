/*
 * Drives all records of a user through one table of callbacks, so that loading, saving, backing up
 * and zeroing are loops that know nothing of a record's format. The callbacks work on the
 * session's public members at the time of the call, and so see what the screens changed. A user is
 * opened by SetUser and then LoadRecords; a reset needs KeepBackups before Zero, because backups
 * are made from the records in memory.
 */
#include "userdata/UserSession.h"

#include <utility>

#include "userdata/DaysFile.h"
#include "userdata/KeysFile.h"
#include "userdata/PairsFile.h"
#include "userdata/StatsFile.h"
#include "userdata/UserFiles.h"

namespace {

// Mode is not looked at, although it is stored in the same file: a chosen mode alone leaves the
// statistics empty and gives them no backup.
bool ZeroStats(const TUserStats& stats) {
  const TUserStats zero;
  return stats.ExerciseCount == zero.ExerciseCount && stats.RecordSpeed == zero.RecordSpeed &&
         stats.AverageSpeed == zero.AverageSpeed && stats.AverageErrors == zero.AverageErrors &&
         stats.TotalSeconds == zero.TotalSeconds;
}

}  // namespace

// The callbacks hold this, so a copied session would go on working on the original's records;
// hence the deleted copy operations.
TUserSession::TUserSession(IUserFileOps& ops, std::string dataDir, int lessonGroups)
    : Ops_(ops), DataDir_(std::move(dataDir)), LessonGroups_(lessonGroups) {
  // The order is the order of the files in a save's journal and of the notes of a load.
  Records_.push_back({TUserFile::ufStats, TUserFile::ufStatsBackup,
                      [this](const std::string& path, bool& writable) {
                        return LoadStatsFile(path, Stats, Mode, writable);
                      },
                      [this] { return SerializeStats(Stats, Mode); },
                      [this] { return ZeroStats(Stats); }, [this] { Stats = TUserStats{}; }});
  Records_.push_back({TUserFile::ufKeys, TUserFile::ufKeysBackup,
                      [this](const std::string& path, bool& writable) {
                        return LoadKeysFile(path, LessonGroups_, Keys, writable);
                      },
                      [this] { return SerializeKeyRecord(Keys); },
                      [this] { return Keys == TKeyRecord{}; }, [this] { Keys = TKeyRecord{}; }});
  Records_.push_back({TUserFile::ufDays, TUserFile::ufDaysBackup,
                      [this](const std::string& path, bool& writable) {
                        return LoadDaysFile(path, Days, writable);
                      },
                      [this] { return SerializeDayRecord(Days); },
                      [this] { return Days.Days.empty(); }, [this] { Days = TDayRecord{}; }});
  Records_.push_back({TUserFile::ufPairs, TUserFile::ufPairsBackup,
                      [this](const std::string& path, bool& writable) {
                        return LoadPairsFile(path, Pairs, writable);
                      },
                      [this] { return SerializePairRecord(Pairs); },
                      [this] { return Pairs == TPairRecord{}; }, [this] { Pairs = TPairRecord{}; },
                      true, false});
}

// Changes only whose files are meant. A Save before LoadRecords would write the former user's
// records into the new user's files.
void TUserSession::SetUser(int user, T1251String name) {
  User_ = user;
  Name_ = std::move(name);
}

TFileNotes TUserSession::LoadRecords() {
  Zero();
  // A user without statistics is new and begins in lessons.
  Mode = emLessons;
  // A former user's damaged file may have left false here, which would keep this user's file from
  // being saved.
  for (TRecord& r : Records_) r.Writable = true;
  if (User_ < 1) return {};
  TFileNotes notes;
  for (TRecord& r : Records_)
    for (TFileNote& n : r.Load(UserFilePath(DataDir_, r.File, User_), r.Writable))
      notes.push_back(std::move(n));
  return notes;
}

// The options are reset before the user is checked, so with no user they are the defaults and not
// the former user's.
TFileNotes TUserSession::LoadOptions(const std::vector<std::string>& skinFolders, bool& read) {
  Options = TOptions{};
  read = false;
  if (User_ < 1) return {};
  return LoadOptionsFile(UserFilePath(DataDir_, TUserFile::ufOptions, User_), skinFolders, Options,
                         read);
}

TFileNotes TUserSession::Save() const {
  if (User_ < 1) return {};
  TUserSave save{User_, Name_, {}, &Options};
  for (const TRecord& r : Records_) {
    // An empty record whose file exists is still written: after Zero, leaving it out would bring
    // the old contents back at the next load.
    if (!r.WrittenWhenEmpty && r.Empty() && !Ops_.Exists(UserFilePath(DataDir_, r.File, User_)))
      continue;
    save.Files.push_back({r.File, r.Serialize(), r.Writable});
  }
  return SaveUserFiles(Ops_, DataDir_, save);
}

// Backups are passed as writable even when the record's own file is not, since they go to another
// file. When every record is empty nothing is written and the answer is still true, so a reset can
// go on.
bool TUserSession::KeepBackups(TFileNotes& notes) const {
  if (User_ < 1) return true;
  TUserSave save{User_, Name_, {}, nullptr};
  for (const TRecord& r : Records_)
    if (!r.Empty()) save.Files.push_back({r.Backup, r.Serialize(), true});
  bool kept = true;
  notes = KeepUserBackups(Ops_, DataDir_, save, kept);
  return kept;
}

// Clears memory only, and leaves Mode and Options alone; the files keep their contents until Save.
void TUserSession::Zero() {
  for (TRecord& r : Records_) r.Zero();
}

// A file that is no record's main file, such as the options or a backup, counts as writable.
bool TUserSession::Writable(TUserFile file) const {
  for (const TRecord& r : Records_)
    if (r.File == file) return r.Writable;
  return true;
}
