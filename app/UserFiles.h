#pragma once
// The user list, statistics, per-key record and options files on disk: reading, writing and setting damaged
// files aside around the pure formats of userdata/. Nothing here shows anything; what the
// user must be told comes back as notes for the window to show.
#include <string>
#include <vector>

#include "base/Types.h"
#include "exercise/KeyRecord.h"
#include "userdata/UserList.h"

struct TFileNote {
  std::string Text;   // UTF-8
  bool Info = false;  // an information, not an error
};
using TFileNotes = std::vector<TFileNote>;

// dataDir: the data folder with a trailing '/'.
// loaded: false when the list could be neither read nor moved away, so that it is never
// written over.
TFileNotes LoadUserListFile(const std::string& dataDir, TUserList& users, bool& loaded);
TFileNotes SaveUserListFile(const std::string& dataDir, const TUserList& users);

// writable: false when a damaged file could not be set aside and must stay as it is.
TFileNotes LoadStatsFile(const std::string& path, TUserStats& stats, TExerciseMode& mode,
                         bool& writable);
TFileNotes SaveStatsFile(const std::string& path, const TUserStats& stats, TExerciseMode mode,
                         bool writable);
// Writes the statistics about to be zeroed to the backup file; kept is false when it was not
// written. Statistics that are zero already keep the last backup.
TFileNotes KeepStatsBackupFile(const std::string& backupPath, const TUserStats& stats,
                               TExerciseMode mode, bool& kept);
// Always sets record (empty when the file is missing, unread or damaged) and writable (as
// for the statistics). A damaged file is set aside and the user goes on with an empty record.
TFileNotes LoadKeysFile(const std::string& path, TKeyRecord& record, bool& writable);
TFileNotes SaveKeysFile(const std::string& path, const TKeyRecord& record, bool writable);
// Writes the record about to be zeroed to the backup file; kept is false when it was not
// written. An empty record keeps the last backup.
TFileNotes KeepKeysBackupFile(const std::string& backupPath, const TKeyRecord& record, bool& kept);
// Sets aside files left under the number a new user is about to take; freed is false when
// they stayed.
TFileNotes FreeUserNumberFiles(const std::string& dataDir, int user, bool& freed);

// read: whether the file was there and read; otherwise the caller chooses the defaults.
TFileNotes LoadOptionsFile(const std::string& path, const std::vector<std::string>& skinFolders,
                           TOptions& options, bool& read);
TFileNotes SaveOptionsFile(const std::string& path, const TOptions& options);
