#pragma once
// The current user's records with their files: read together when a user is opened, written
// as one change, backed up together before a zeroing and zeroed together. A record joins by
// being a member here and an entry of the list the constructor builds.
#include <functional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"
#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"
#include "userdata/FileNotes.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserSave.h"

class TUserSession {
 public:
  // dataDir ends with '/'; lessonGroups bounds the lesson level the record per key may hold.
  TUserSession(IUserFileOps& ops, std::string dataDir, int lessonGroups);
  TUserSession(const TUserSession&) = delete;
  TUserSession& operator=(const TUserSession&) = delete;

  // The records, which the screens read and change by reference.
  TUserStats Stats;
  TExerciseMode Mode = emSyllables;
  TKeyRecord Keys;
  TDayRecord Days;
  TPairRecord Pairs;
  TOptions Options;
  bool OptionsLoaded = false;  // the options are a user's, read or made for the user

  // The user the records belong to: the number in the list (0 for none) and the name as the
  // list keeps it.
  int User() const { return User_; }
  void SetUser(int user, T1251String name);

  // Reads the records of the user (a missing file is an empty record; a user without
  // statistics is new and begins in lessons); a damaged file is set aside and told.
  TFileNotes LoadRecords();
  // Reads opt<N>.ini; read is false when there was none to read, for the caller to choose the
  // defaults, which depend on the skins.
  TFileNotes LoadOptions(const std::vector<std::string>& skinFolders, bool& read);
  // Every record and the options, as one change.
  TFileNotes Save() const;
  // The records about to be zeroed kept as their backups, as one change; false when they were
  // not written. An empty record keeps its last backup.
  bool KeepBackups(TFileNotes& notes) const;
  void Zero();

  // Whether a record's file may be written: false when it was damaged and could not be set
  // aside, so that it stays as it is.
  bool Writable(TUserFile file) const;

 private:
  // One record: its file, its backup and what the session does with it.
  struct TRecord {
    TUserFile File;
    TUserFile Backup;
    std::function<TFileNotes(const std::string& path, bool& writable)> Load;
    std::function<std::string()> Serialize;
    std::function<bool()> Empty;  // nothing to back up
    std::function<void()> Zero;
    bool Writable = true;
    // false: while the record is empty and its file is not there, a save leaves the file
    // out, so that a user who never used the record has no file of it.
    bool WrittenWhenEmpty = true;
  };

  IUserFileOps& Ops_;
  std::string DataDir_;
  int LessonGroups_;
  int User_ = 0;
  T1251String Name_;
  std::vector<TRecord> Records_;
};
