#include "userdata/Journal.h"

#include <cerrno>

#include "base/FileRead.h"
#include "userdata/AtomicFile.h"

namespace {

constexpr std::string_view Header = "vesko-journal 1";

const char* ChangeWord(TChangeKind c) {
  switch (c) {
    case TChangeKind::ckSave: return "save";
    case TChangeKind::ckBackup: return "backup";
    case TChangeKind::ckDelete: return "delete";
  }
  return "";
}

const char* StepWord(TJournalStepKind k) {
  switch (k) {
    case TJournalStepKind::jsPut: return "put";
    case TJournalStepKind::jsAside: return "aside";
    case TJournalStepKind::jsMove: return "move";
    case TJournalStepKind::jsRemove: return "remove";
  }
  return "";
}

// A name that stays inside the data folder and fits between the spaces of a line.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c <= ' ' || c == '/' || c == 0x7F) return false;
  return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<int> Number(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<TJournalStep> ParseStep(std::string_view line) {
  size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view word = line.substr(0, space), rest = line.substr(space + 1);
  for (TJournalStepKind k : {TJournalStepKind::jsPut, TJournalStepKind::jsAside,
                             TJournalStepKind::jsMove, TJournalStepKind::jsRemove}) {
    if (word != StepWord(k)) continue;
    TJournalStep step;
    step.Kind = k;
    if (k == TJournalStepKind::jsRemove) {
      if (!PlainName(rest)) return std::nullopt;
      step.From = rest;
      return step;
    }
    size_t second = rest.find(' ');
    if (second == std::string_view::npos) return std::nullopt;
    std::string_view from = rest.substr(0, second), to = rest.substr(second + 1);
    if (!PlainName(from) || !PlainName(to) || from == to) return std::nullopt;
    step.From = from;
    step.To = to;
    return step;
  }
  return std::nullopt;
}

}  // namespace

std::string SerializeJournal(const TJournal& journal) {
  std::string name = BytesString(journal.UserName);
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  std::string text = std::string(Header) + "\r\nchange " + ChangeWord(journal.Change) +
                     "\r\nuser " + std::to_string(journal.User) + " " + name + "\r\n";
  for (const TJournalStep& s : journal.Steps) {
    text += StepWord(s.Kind);
    text += " " + s.From;
    if (s.Kind != TJournalStepKind::jsRemove) text += " " + s.To;
    text += "\r\n";
  }
  return text + "end\r\n";
}

std::optional<TJournal> ParseJournal(std::string_view bytes) {
  if (bytes.size() > MaxJournalBytes) return std::nullopt;
  std::vector<std::string_view> lines = Lines(bytes);
  // Nothing may follow `end`, not even an empty line; the last CR LF ends it.
  if (lines.size() < 4 || lines[0] != Header || lines.back() != "end") return std::nullopt;
  TJournal journal;
  std::string_view change = lines[1];
  if (change.substr(0, 7) != "change ") return std::nullopt;
  change.remove_prefix(7);
  bool known = false;
  for (TChangeKind c : {TChangeKind::ckSave, TChangeKind::ckBackup, TChangeKind::ckDelete})
    if (change == ChangeWord(c)) {
      journal.Change = c;
      known = true;
    }
  if (!known) return std::nullopt;
  std::string_view user = lines[2];
  if (user.substr(0, 5) != "user ") return std::nullopt;
  user.remove_prefix(5);
  size_t space = user.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::optional<int> number = Number(user.substr(0, space));
  if (!number) return std::nullopt;
  journal.User = *number;
  journal.UserName = As1251(user.substr(space + 1));
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    std::optional<TJournalStep> step = ParseStep(lines[i]);
    if (!step) return std::nullopt;
    journal.Steps.push_back(std::move(*step));
  }
  return journal;
}

namespace {

std::string JournalPath(const std::string& dataDir) {
  return dataDir + std::string(JournalFileName);
}

// Whether the step's effect is there already (or, for an aside whose file is gone, nothing is
// left for it to do).
bool Taken(IUserFileOps& ops, const std::string& dataDir, const TJournalStep& s) {
  switch (s.Kind) {
    case TJournalStepKind::jsAside:
      return ops.Exists(dataDir + s.To) || !ops.Exists(dataDir + s.From);
    case TJournalStepKind::jsPut:
    case TJournalStepKind::jsMove:
    case TJournalStepKind::jsRemove: return !ops.Exists(dataDir + s.From);
  }
  return true;
}

// The file a failed step is reported by: the one a put writes, the one the others move.
std::string StepPath(const std::string& dataDir, const TJournalStep& s) {
  return dataDir + (s.Kind == TJournalStepKind::jsPut ? s.To : s.From);
}

TResult Take(IUserFileOps& ops, const std::string& dataDir, const TJournalStep& s) {
  if (s.Kind == TJournalStepKind::jsRemove) return ops.Remove(dataDir + s.From);
  return ops.Rename(dataDir + s.From, dataDir + s.To);
}

// The first step that may still be untaken: the one after the last put whose source is gone.
size_t FirstUntaken(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal) {
  for (size_t i = journal.Steps.size(); i-- > 0;) {
    const TJournalStep& s = journal.Steps[i];
    if (s.Kind == TJournalStepKind::jsPut && !ops.Exists(dataDir + s.From)) return i + 1;
  }
  return 0;
}

std::optional<TFileError> TakeRemaining(IUserFileOps& ops, const std::string& dataDir,
                                        const TJournal& journal) {
  for (size_t i = FirstUntaken(ops, dataDir, journal); i < journal.Steps.size(); ++i) {
    const TJournalStep& s = journal.Steps[i];
    if (Taken(ops, dataDir, s)) continue;
    if (TResult r = Take(ops, dataDir, s); !r.Ok())
      return TFileError{StepPath(dataDir, s), r.Error().Error};
  }
  return std::nullopt;
}

}  // namespace

void DiscardStaged(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal) {
  for (const TJournalStep& s : journal.Steps)
    if (s.Kind == TJournalStepKind::jsPut && ops.Exists(dataDir + s.From))
      (void)ops.Remove(dataDir + s.From);  // a leftover the next start removes
}

TChangeResult RunChange(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal) {
  const std::string journalPath = JournalPath(dataDir);
  if (ops.Exists(journalPath)) {
    TJournalFinish earlier = FinishJournal(ops, dataDir);
    if (earlier.State == TJournalState::jsFailed) {
      DiscardStaged(ops, dataDir, journal);
      return {false, earlier.Failure};
    }
  }
  if (TResult r = ops.Write(journalPath, SerializeJournal(journal)); !r.Ok()) {
    DiscardStaged(ops, dataDir, journal);
    return {false, TFileError{journalPath, r.Error().Error}};
  }

  std::vector<const TJournalStep*> taken;
  bool committed = false;
  for (const TJournalStep& s : journal.Steps) {
    if (Taken(ops, dataDir, s)) continue;
    if (TResult r = Take(ops, dataDir, s); !r.Ok()) {
      TFileError failure{StepPath(dataDir, s), r.Error().Error};
      if (committed) return {true, failure};
      // Nothing is lost yet: every rename goes back, newest first.
      for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (!ops.Rename(dataDir + (*it)->To, dataDir + (*it)->From).Ok()) {
          // Halfway back and stuck: the journal stays, and the next start takes the change
          // through to its end.
          return {true, failure};
        }
      // A journal that stays would take the change through at the next start after all.
      if (!ops.Remove(journalPath).Ok()) return {true, failure};
      DiscardStaged(ops, dataDir, journal);
      return {false, failure};
    }
    taken.push_back(&s);
    if (s.Kind == TJournalStepKind::jsPut) committed = true;
  }
  // The renames reach the disk before the journal that would repeat them goes.
  ops.SyncFolder(dataDir);
  if (TResult r = ops.Remove(journalPath); !r.Ok())
    return {true, TFileError{journalPath, r.Error().Error}};
  return {true, std::nullopt};
}

TJournalFinish FinishJournal(IUserFileOps& ops, const std::string& dataDir) {
  const std::string path = JournalPath(dataDir);
  TJournalFinish result;
  TReadResult r = ReadFileBytes(path, MaxJournalBytes);
  if (r.Status == TReadStatus::rsMissing) return result;
  std::optional<TJournal> journal;
  if (r.Ok()) journal = ParseJournal(r.Bytes);
  if (!journal) {
    if (!r.Ok() && r.Status != TReadStatus::rsTooLarge) {
      // A journal that cannot be read now may be readable later; it stays.
      result.State = TJournalState::jsFailed;
      result.Failure = {path, r.Error};
      return result;
    }
    result.State = TJournalState::jsDamaged;
    const std::string copy = DamagedCopyName(path);
    TResult moved =
        copy.empty() ? TResult::Failure(path, SystemErrorText(EEXIST)) : ops.Rename(path, copy);
    if (moved.Ok()) {
      result.DamagedCopy = copy;
    } else {
      result.State = TJournalState::jsFailed;
      result.Failure = {path, moved.Error().Error};
    }
    return result;
  }
  result.Journal = std::move(*journal);
  if (auto failure = TakeRemaining(ops, dataDir, result.Journal)) {
    result.State = TJournalState::jsFailed;
    result.Failure = *failure;
    return result;
  }
  ops.SyncFolder(dataDir);
  if (TResult r = ops.Remove(path); !r.Ok()) {
    result.State = TJournalState::jsFailed;
    result.Failure = {path, r.Error().Error};
    return result;
  }
  result.State = TJournalState::jsFinished;
  return result;
}
