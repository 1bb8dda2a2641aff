#pragma once
// A user's records and options saved as one change of the data folder: after a kill at any
// instant the next start finds all of them new or all of them as before.
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Types.h"
#include "userdata/FileNotes.h"
#include "userdata/UserFilesOps.h"

// One record's file in a save or a backup, with its new bytes.
struct TSavedFile {
  TUserFile File = TUserFile::ufStats;
  std::string Bytes;
  // false: a damaged file could not be set aside and stays as it is.
  bool Writable = true;
};

// What one user's save writes; the session builds it from its records.
struct TUserSave {
  int User = 0;
  T1251String Name;  // as the list keeps it, for the journal
  std::vector<TSavedFile> Files;
  // Written into opt<N>.ini with the file's other sections and keys; none leaves it as it is.
  const TOptions* Options = nullptr;
};

// Writes the files of the save and opt<N>.ini of the user in dataDir (ending with '/'). A file
// that must stay as it is (not writable, or options that exist but cannot be read, whose other
// keys a new file would lose) is left out with a note; when any other file cannot be written,
// none is.
TFileNotes SaveUserFiles(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save);

// Writes the backups the save names (stat<N>.dat.bak …), all in one change; kept is false when
// they were not written. The options are not part of a backup.
TFileNotes KeepUserBackups(IUserFileOps& ops, const std::string& dataDir, const TUserSave& save,
                           bool& kept);
