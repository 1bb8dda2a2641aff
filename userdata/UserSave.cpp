#include "userdata/UserSave.h"

#include "base/FileRead.h"
#include "userdata/Ini.h"
#include "userdata/Journal.h"
#include "userdata/OptionsFile.h"

namespace {

std::string NotWrittenText(const std::string& path) {
  return "Файл " + path + " не перезаписан: его прежнее содержимое не удалось сохранить.";
}

// Stages every file and runs the change. The first file that cannot be staged ends it with one
// note: the rest would fail alike (a full disk) and the change cannot happen without it.
// afterFailure is added to the note of a change that did not happen.
TFileNotes Commit(IUserFileOps& ops, const std::string& dataDir, TChangeKind change,
                  const TUserSave& save, const std::vector<TSavedFile>& files,
                  const std::string& afterFailure, bool& done) {
  done = true;
  if (files.empty()) return {};
  TJournal journal;
  journal.Change = change;
  journal.User = save.User;
  journal.UserName = save.Name;
  TFileNotes notes;
  for (const TSavedFile& f : files) {
    const std::string path = UserFilePath(dataDir, f.File, save.User);
    std::string temp;
    if (TResult r = ops.Stage(path, f.Bytes, temp); !r.Ok()) {
      notes.push_back({SaveFailedText(path, r.Error().Error)});
      break;
    }
    journal.Steps.push_back({TJournalStepKind::jsPut, temp.substr(dataDir.size()),
                             UserFileName(f.File, save.User), ContentOf(f.Bytes)});
  }
  if (notes.empty()) {
    TChangeResult r = RunChange(ops, dataDir, journal);
    if (!r.Failure) return {};
    if (r.Committed) {
      return {{"Файлы пользователя сохранены не до конца: " + r.Failure->Path + ": " +
               r.Failure->Error + "\nСохранение будет завершено при следующем запуске Vesko."}};
    }
    notes.push_back({SaveFailedText(r.Failure->Path, r.Failure->Error)});
  } else {
    DiscardStaged(ops, dataDir, journal);
  }
  done = false;
  if (files.size() > 1)
    notes.front().Text += "\nДругие файлы пользователя тоже оставлены прежними.";
  notes.front().Text += afterFailure;
  return notes;
}

}  // namespace

TFileNotes SaveUserFiles(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save) {
  if (save.User < 1) return {};
  TFileNotes notes;
  std::vector<TSavedFile> files;
  for (const TSavedFile& f : save.Files) {
    if (f.Writable)
      files.push_back(f);
    else
      notes.push_back({NotWrittenText(UserFilePath(dataDir, f.File, save.User))});
  }

  // Other sections and keys of the options survive, so the file is read first; a file that
  // exists but cannot be read is not replaced by one that would lack them.
  if (save.Options) {
    const std::string optionsPath = UserFilePath(dataDir, TUserFile::ufOptions, save.User);
    TReadResult r = ReadFileBytes(optionsPath, MaxOptionsFileBytes);
    if (r.Ok() || r.Status == TReadStatus::rsMissing) {
      TIniFile ini = TIniFile::Parse(r.Bytes);
      WriteOptions(ini, *save.Options);
      files.push_back({TUserFile::ufOptions, ini.Serialize()});
    } else {
      notes.push_back({SaveFailedText(optionsPath, r.Error)});
    }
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
  return Commit(ops, dataDir, TChangeKind::ckBackup, save, save.Files,
                "\nСтатистика не обнулена.", kept);
}
