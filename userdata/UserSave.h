#pragma once
// A user's statistics, records per key and by day and options saved as one change of the data
// folder: after a kill at any instant the next start finds all of them new or all of them as
// before.
#include <string>

#include "base/Types.h"
#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"
#include "userdata/FileNotes.h"
#include "userdata/UserFilesOps.h"

// What one user's save writes.
struct TUserSave {
  int User = 0;
  const std::string& Name;  // as the list keeps it, for the journal
  const TUserStats& Stats;
  TExerciseMode Mode;
  // false: a damaged file could not be set aside and stays as it is.
  bool StatsWritable;
  const TKeyRecord& Keys;
  bool KeysWritable;
  const TOptions& Options;
  // The record by day; none leaves days<N>.dat as it is.
  const TDayRecord* Days = nullptr;
  bool DaysWritable = true;
};

// Writes stat<N>.dat, keys<N>.dat, days<N>.dat and opt<N>.ini of the user in dataDir (ending with
// '/'). A file that must stay as it is (not writable, or options that exist but cannot be read,
// whose other keys a new file would lose) is left out with a note; when any other file cannot be
// written, none is.
TFileNotes SaveUserFiles(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save);

// Keeps the statistics and the records per key and by day about to be zeroed as stat<N>.dat.bak,
// keys<N>.dat.bak and days<N>.dat.bak, all in one change; kept is false when they were not
// written. Statistics that are zero already, or a record that is empty, keep their last backup.
TFileNotes KeepUserBackups(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save,
                           bool& kept);
