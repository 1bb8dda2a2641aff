#pragma once
// The start of a run: a change to the user files that the last run left unfinished (it was
// killed, or the machine stopped) is finished before anything is read.
#include <string>

#include "userdata/FileNotes.h"
#include "userdata/UserFilesOps.h"

struct TRecovery {
  TFileNotes Notes;  // one line for a change finished, errors otherwise
  // false: the change could not be finished and its journal stays; nothing else may read
  // or write the data folder in this run.
  bool Ok = true;
};

// Finishes the journal left in dataDir (ending with '/'), if any; gives files left aside by a
// deletion of an earlier version back to their names or, when the name is taken, moves them
// into a folder of their own; and removes the temporaries of saves that never finished. Call
// it only while this run holds the data folder's lock.
TRecovery FinishInterruptedChange(IUserFileOps& ops, const std::string& dataDir);
