#pragma once
// The user list, statistics, per-key, per-day and per-pair records and options files on disk:
// reading, and setting damaged files aside, around the pure formats of userdata/; the list's
// writing. A user's own files are written as one change by userdata/UserSave. Nothing here
// shows anything; what the user must be told comes back as notes for the window to show.
#include <string>
#include <vector>

#include "base/Types.h"
#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"
#include "userdata/FileNotes.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserList.h"

// dataDir: the data folder with a trailing '/'.
// loaded: false when the list could be neither read nor moved away, so that it is never
// written over.
TFileNotes LoadUserListFile(IUserFileOps& ops, const std::string& dataDir, TUserList& users,
                            bool& loaded);
// The list alone, written over the old one: not a change of the user files, and so not one of
// the steps the file operations count.
TFileNotes SaveUserListFile(const std::string& dataDir, const TUserList& users);

// writable: false when a damaged file could not be set aside and must stay as it is.
TFileNotes LoadStatsFile(const std::string& path, TUserStats& stats, TExerciseMode& mode,
                         bool& writable);
// Always sets record (empty when the file is missing, unread or damaged) and writable (as
// for the statistics). A damaged file is set aside and the user goes on with an empty record.
// A lesson level outside 1..lessonGroups is brought within them.
TFileNotes LoadKeysFile(const std::string& path, int lessonGroups, TKeyRecord& record,
                        bool& writable);
// The record by day, read as the record per key.
TFileNotes LoadDaysFile(const std::string& path, TDayRecord& record, bool& writable);
// The record per letter pair, read as the record per key: a damaged file is set aside and the
// user goes on with an empty record.
TFileNotes LoadPairsFile(const std::string& path, TPairRecord& record, bool& writable);
// Sets aside files left under the number a new user is about to take; freed is false when
// they stayed.
TFileNotes FreeUserNumberFiles(IUserFileOps& ops, const std::string& dataDir, int user,
                               bool& freed);

// read: whether the file was there and read; otherwise the caller chooses the defaults.
TFileNotes LoadOptionsFile(const std::string& path, const std::vector<std::string>& skinFolders,
                           TOptions& options, bool& read);
