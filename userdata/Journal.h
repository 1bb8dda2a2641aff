#pragma once
// The journal of a change that spans several user files (a user's save, a deletion with its
// renumbering): written by write-then-rename before the change's first step and removed after
// its last, so that a run ending at any instant in between is finished by the next start.
//
// data/journal.dat is text, its lines ending with CR LF:
//   vesko-journal 2
//   change save               (or backup, delete)
//   user 2 <name>             the user's number, then the name as the list keeps it
//   aside stat2.dat stat2.dat.deleted
//   move stat3.dat stat2.dat
//   put stat2.dat.tmp41-Ab3dEf stat2.dat 120 9ae16a3b2f90404f
//   remove stat2.dat.deleted
//   end
// Names are files of the data folder. A put names the size and the FNV-1a checksum of the
// staged bytes, so that the file it writes can be told apart from the file it replaces; a
// journal of version 1 (an older run's) has puts without them and is still read.
//
// The steps come in phases (asides, moves, puts, removals) and the folder is synced after each
// phase, so that whatever order the renames of one phase reach the disk in, a step of a later
// phase is only there once every step of the earlier ones is. Recovery looks at each step on
// its own: once any put is in place, every aside and move is; before that, the change can
// still be taken forward from whatever asides and moves reached the disk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "userdata/UserFilesOps.h"

inline constexpr std::string_view JournalFileName = "journal.dat";
constexpr size_t MaxJournalBytes = 1u << 20;

enum class TChangeKind { ckSave, ckBackup, ckDelete };
enum class TJournalStepKind { jsPut, jsAside, jsMove, jsRemove };

// What a put's staged file holds.
struct TPutContent {
  size_t Size = 0;
  uint64_t Checksum = 0;
  bool operator==(const TPutContent&) const = default;
};

TPutContent ContentOf(std::string_view bytes);

struct TJournalStep {
  TJournalStepKind Kind = TJournalStepKind::jsPut;
  std::string From;
  std::string To;  // empty for a removal
  std::optional<TPutContent> Content;  // a put's; none in a journal of version 1
  bool operator==(const TJournalStep&) const = default;
};

struct TJournal {
  TChangeKind Change = TChangeKind::ckSave;
  int User = 0;
  T1251String UserName;  // as the list keeps it
  std::vector<TJournalStep> Steps;
  bool operator==(const TJournal&) const = default;
};

// Version 2 when every put names its content, version 1 when none does.
std::string SerializeJournal(const TJournal& journal);
// Empty unless the text is a whole journal: its header, every line well formed, `end` last,
// and its steps ones that a change of its kind takes (JournalFitsChange).
std::optional<TJournal> ParseJournal(std::string_view bytes);

// A journal cut before its end, completed with the steps it lost where they follow from the
// change and the data folder (ending with '/'): a save's puts of the user's other files from
// the temporaries its process staged, a deletion's removals of what it set aside. Empty when
// the text is not the start of a journal or names no put.
std::optional<TJournal> CompleteCutJournal(std::string_view bytes, const std::string& dataDir);

// Whether the steps are those a change of the journal's kind writes, in their phases: a save
// puts the user's statistics, keys, days, pairs and options files from their temporaries, a
// backup the user's .bak files; a deletion sets the user's files aside, moves one later user's
// files to the user's number, puts config.dat from its temporary and removes what it set aside.
bool JournalFitsChange(const TJournal& journal);

struct TChangeResult {
  // The change stands: it is done, or the steps it could not take are left in the journal
  // for the next start to finish. When false, every file is as it was before the change.
  bool Committed = false;
  std::optional<TFileError> Failure;  // the first step that failed
};

// Writes the journal into dataDir (ending with '/'), takes its steps and removes it. The
// sources of its puts are temporaries the caller staged; they are removed when the change
// does not happen. A failure before the first put undoes the steps taken; a failure after it
// leaves the journal to the next start. A journal still left from earlier is finished first.
TChangeResult RunChange(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal);

// Removes the sources of the journal's puts (the temporaries of a change that did not happen).
void DiscardStaged(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal);

// jsDamaged: the journal is not one a change writes (cut, unreadable, not a file, steps no
// change takes); its change counts as not begun. jsUnfinishable: a whole journal whose staged
// files are gone or changed, so that its change cannot be finished: when none of its puts was
// in place the change is undone, otherwise the puts that can be are taken.
enum class TJournalState { jsNone, jsFinished, jsDamaged, jsUnfinishable, jsFailed };

struct TJournalFinish {
  TJournalState State = TJournalState::jsNone;
  TJournal Journal;         // for jsFinished, jsUnfinishable and jsFailed
  std::string DamagedCopy;  // jsDamaged, jsUnfinishable: where the journal was moved
  bool Undone = false;      // jsUnfinishable: every file is as before the change
  bool Completed = false;   // jsDamaged: a cut journal's change was finished
  std::vector<std::string> Lost;  // jsUnfinishable: the targets whose new bytes are lost
  // jsFailed; jsDamaged and jsUnfinishable when the journal could not be moved (DamagedCopy
  // empty).
  TFileError Failure;
};

// Finishes the change whose journal is left in dataDir: takes the steps not yet taken and
// removes the journal. A journal that is damaged or unfinishable is moved aside to
// journal.dat.damaged. jsFailed (a step could not be taken) leaves the journal in place.
TJournalFinish FinishJournal(IUserFileOps& ops, const std::string& dataDir);
