/*
 * Saves a user's statistics, key record, day record and options as one change, and makes the
 * backups taken before the statistics are zeroed. Both entry points gather complete contents in
 * memory and pass them to Commit, which stages each as a temporary file, lists it in a journal and
 * lets RunChange put the set in place. The outcome comes back as notes for the user, and an empty
 * list means there is nothing to report.
 */
#include "userdata/UserSave.h"

#include <vector>

#include "base/FileRead.h"
#include "userdata/DaysFile.h"
#include "userdata/Ini.h"
#include "userdata/Journal.h"
#include "userdata/KeysFile.h"
#include "userdata/OptionsFile.h"
#include "userdata/StatsFile.h"

namespace {

struct TNewFile {
  TUserFile File;
  std::string Bytes;
};

std::string NotWrittenText(const std::string& path) {
  return "Файл " + path + " не перезаписан: его прежнее содержимое не удалось сохранить.";
}

// Stages every file and runs the change; a note for each file that could not be written.
// afterFailure is added to the first note of a change that did not happen.
TFileNotes Commit(IUserFileOps& ops, const std::string& dataDir, TChangeKind change,
                  const TUserSave& save, const std::vector<TNewFile>& files,
                  const std::string& afterFailure, bool& done) {
  // Having nothing to write counts as success, so done is set before the empty check.
  done = true;
  if (files.empty()) return {};
  TJournal journal;
  journal.Change = change;
  journal.User = save.User;
  journal.UserName = save.Name;
  TFileNotes notes;
  for (const TNewFile& f : files) {
    const std::string path = UserFilePath(dataDir, f.File, save.User);
    std::string temp;
    // After a failure the loop goes on, so that each file that cannot be staged gets its own note;
    // a single note is enough to keep the change from running.
    if (std::string e = ops.Stage(path, f.Bytes, temp); !e.empty()) {
      notes.push_back({SaveFailedText(path, e)});
      continue;
    }
    // Journal steps hold names relative to the data folder, so the folder's prefix is cut off the
    // temporary path.
    journal.Steps.push_back(
        {TJournalStepKind::jsPut, temp.substr(dataDir.size()), UserFileName(f.File, save.User)});
  }
  if (notes.empty()) {
    TChangeResult r = RunChange(ops, dataDir, journal);
    if (!r.Failure) return {};
    // Past the commit the change counts as made although work is left, so done stays true and the
    // texts about files left as they were are not added.
    if (r.Committed) {
      return {{"Файлы пользователя сохранены не до конца: " + r.Failure->Path + ": " +
               r.Failure->Error + "\nСохранение будет завершено при следующем запуске Vesko."}};
    }
    notes.push_back({SaveFailedText(r.Failure->Path, r.Failure->Error)});
  } else {
    // The journal lists just the files that were staged, which are the ones to clear away.
    DiscardStaged(ops, dataDir, journal);
  }
  done = false;
  if (files.size() > 1)
    notes.front().Text += "\nДругие файлы пользователя тоже оставлены прежними.";
  // Both failing branches leave at least one note, so front() exists here.
  notes.front().Text += afterFailure;
  return notes;
}

// Compares the totals only; neither the history nor the exercise mode makes statistics count as
// worth a backup.
bool ZeroStats(const TUserStats& stats) {
  const TUserStats zero;
  return stats.ExerciseCount == zero.ExerciseCount && stats.RecordSpeed == zero.RecordSpeed &&
         stats.AverageSpeed == zero.AverageSpeed && stats.AverageErrors == zero.AverageErrors &&
         stats.TotalSeconds == zero.TotalSeconds;
}

}  // namespace

TFileNotes SaveUserFiles(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save) {
  if (save.User < 1) return {};
  TFileNotes notes;
  std::vector<TNewFile> files;
  // A file that may not be overwritten is left out with a note, and the others are still saved.
  if (save.StatsWritable)
    files.push_back({TUserFile::ufStats, SerializeStats(save.Stats, save.Mode)});
  else
    notes.push_back({NotWrittenText(UserFilePath(dataDir, TUserFile::ufStats, save.User))});
  if (save.KeysWritable)
    files.push_back({TUserFile::ufKeys, SerializeKeyRecord(save.Keys)});
  else
    notes.push_back({NotWrittenText(UserFilePath(dataDir, TUserFile::ufKeys, save.User))});
  if (save.Days && save.DaysWritable)
    files.push_back({TUserFile::ufDays, SerializeDayRecord(*save.Days)});
  else if (save.Days)
    notes.push_back({NotWrittenText(UserFilePath(dataDir, TUserFile::ufDays, save.User))});

  // Other sections and keys of the options survive, so the file is read first; a file that
  // exists but cannot be read is not replaced by one that would lack them.
  const std::string optionsPath = UserFilePath(dataDir, TUserFile::ufOptions, save.User);
  TReadResult r = ReadFileBytes(optionsPath, MaxOptionsFileBytes);
  // A missing options file takes the same way as a readable one, so the save creates it.
  if (r.Ok() || r.Status == TReadStatus::rsMissing) {
    TIniFile ini = TIniFile::Parse(r.Bytes);
    WriteOptions(ini, save.Options);
    files.push_back({TUserFile::ufOptions, ini.Serialize()});
  } else {
    notes.push_back({SaveFailedText(optionsPath, r.Error)});
  }

  bool done = false;
  for (TFileNote& n : Commit(ops, dataDir, TChangeKind::ckSave, save, files, {}, done))
    notes.push_back(std::move(n));
  return notes;
}

TFileNotes KeepUserBackups(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save,
                           bool& kept) {
  kept = true;
  if (save.User < 1) return {};
  std::vector<TNewFile> files;
  // Empty records are skipped, so zeroing twice in a row does not replace the backup of real
  // figures with zeros. Each record is judged by itself: statistics can be backed up while an
  // empty key record is not.
  if (!ZeroStats(save.Stats))
    files.push_back({TUserFile::ufStatsBackup, SerializeStats(save.Stats, save.Mode)});
  if (!(save.Keys == TKeyRecord{}))
    files.push_back({TUserFile::ufKeysBackup, SerializeKeyRecord(save.Keys)});
  if (save.Days && !save.Days->Days.empty())
    files.push_back({TUserFile::ufDaysBackup, SerializeDayRecord(*save.Days)});
  // kept turns false only when the change did not happen; the added sentence then tells the user
  // that the statistics were not zeroed.
  return Commit(ops, dataDir, TChangeKind::ckBackup, save, files, "\nСтатистика не обнулена.",
                kept);
}
