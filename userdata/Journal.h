#pragma once
// The journal of a change that spans several user files (a user's save, a deletion with its
// renumbering): written by write-then-rename before the change's first step and removed after
// its last, so that a run ending at any instant in between is finished by the next start.
//
// data/journal.dat is text, its lines ending with CR LF:
//   vesko-journal 1
//   change save               (or backup, delete)
//   user 2 <name>             the user's number, then the name as the list keeps it
//   put stat2.dat.tmp41-Ab3dEf stat2.dat
//   aside stat2.dat stat2.dat.deleted
//   move stat3.dat stat2.dat
//   remove stat2.dat.deleted
//   end
// Names are files of the data folder. Every step can be taken again without harm: a put or a
// move is taken while its source is there, an aside while its source is there and its target
// is not, a removal while its file is there. Puts come after the asides and moves, and each
// put's source is a fresh temporary that nothing else makes: once a put's source is gone,
// every step before it has been taken.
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

struct TJournalStep {
  TJournalStepKind Kind = TJournalStepKind::jsPut;
  std::string From;
  std::string To;  // empty for a removal
  bool operator==(const TJournalStep&) const = default;
};

struct TJournal {
  TChangeKind Change = TChangeKind::ckSave;
  int User = 0;
  T1251String UserName;  // as the list keeps it
  std::vector<TJournalStep> Steps;
  bool operator==(const TJournal&) const = default;
};

std::string SerializeJournal(const TJournal& journal);
// Empty unless the text is a whole journal: its header, every line well formed, `end` last.
std::optional<TJournal> ParseJournal(std::string_view bytes);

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

enum class TJournalState { jsNone, jsFinished, jsDamaged, jsFailed };

struct TJournalFinish {
  TJournalState State = TJournalState::jsNone;
  TJournal Journal;         // for jsFinished and jsFailed
  std::string DamagedCopy;  // jsDamaged: where the unreadable journal was moved
  TFileError Failure;       // jsFailed, and jsDamaged when it could not be moved
};

// Finishes the change whose journal is left in dataDir: takes the steps not yet taken and
// removes the journal. A journal that is not whole is moved to journal.dat.damaged and its
// change counts as not begun. jsFailed leaves the journal in place.
TJournalFinish FinishJournal(IUserFileOps& ops, const std::string& dataDir);
