#include "userdata/Journal.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include "base/FileRead.h"
#include "userdata/AtomicFile.h"
#include "userdata/UserDeletion.h"

namespace {

constexpr std::string_view HeaderV1 = "vesko-journal 1";
constexpr std::string_view HeaderV2 = "vesko-journal 2";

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
  // A space would break the splitting of a step line and a slash could lead out of the folder. The
  // bytes are compared as unsigned, so letters above 0x7F pass instead of counting as negative.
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
    // A last line without a line break is taken too. After a final line break the text is empty
    // and the loop ends, so "end\r\n" gives one line and "end\r\n\r\n" gives a second, empty one.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<int> Number(std::string_view digits) {
  // Nine digits at most keep the sum within an int. With a leading zero refused, the result is 1
  // to 999999999 and each number has one spelling.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<TPutContent> ParseContent(std::string_view size, std::string_view checksum) {
  TPutContent content;
  if (size.empty() || size.size() > 9 || (size.size() > 1 && size[0] == '0')) return std::nullopt;
  for (char c : size) {
    if (c < '0' || c > '9') return std::nullopt;
    content.Size = content.Size * 10 + static_cast<size_t>(c - '0');
  }
  if (checksum.size() != 16) return std::nullopt;
  for (char c : checksum) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    content.Checksum = content.Checksum << 4 | static_cast<uint64_t>(digit);
  }
  return content;
}

std::string ContentText(const TPutContent& content) {
  static const char digits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 0; i < 16; ++i) hex[15 - i] = digits[(content.Checksum >> (4 * i)) & 15];
  return std::to_string(content.Size) + " " + hex;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t space; (space = line.find(' ')) != std::string_view::npos;) {
    words.push_back(line.substr(0, space));
    line.remove_prefix(space + 1);
  }
  words.push_back(line);
  return words;
}

std::optional<TJournalStep> ParseStep(std::string_view line, int version) {
  const std::vector<std::string_view> words = Words(line);
  for (TJournalStepKind k : {TJournalStepKind::jsPut, TJournalStepKind::jsAside,
                             TJournalStepKind::jsMove, TJournalStepKind::jsRemove}) {
    if (words[0] != StepWord(k)) continue;
    TJournalStep step;
    step.Kind = k;
    if (k == TJournalStepKind::jsRemove) {
      if (words.size() != 2 || !PlainName(words[1])) return std::nullopt;
      step.From = words[1];
      return step;
    }
    const size_t count = k == TJournalStepKind::jsPut && version == 2 ? 5 : 3;
    if (words.size() != count) return std::nullopt;
    if (!PlainName(words[1]) || !PlainName(words[2]) || words[1] == words[2]) return std::nullopt;
    step.From = words[1];
    step.To = words[2];
    if (count == 5 && !(step.Content = ParseContent(words[3], words[4]))) return std::nullopt;
    return step;
  }
  return std::nullopt;
}

// A temporary that StageFile makes for target: target.tmp<process id>-<six characters>.
bool TemporaryOf(std::string_view temp, std::string_view target) {
  const std::string prefix = std::string(target) + ".tmp";
  if (temp.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = temp.substr(prefix.size());
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() - dash - 1 != 6)
    return false;
  return rest.substr(0, dash).find_first_not_of("0123456789") == std::string_view::npos;
}

// A file of the user's that a deletion moves: neither a save's temporary nor set aside.
bool MovableUserFile(std::string_view name) {
  return UserFileNumber(name) > 0 && name.find(".tmp") == std::string_view::npos &&
         !name.ends_with(DeletedSuffix);
}

}  // namespace

TPutContent ContentOf(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return {bytes.size(), hash};
}

bool JournalFitsChange(const TJournal& journal) {
  const int user = journal.User;
  std::set<std::string> froms, tos, asideTargets;
  for (const TJournalStep& s : journal.Steps) {
    if (!froms.insert(s.From).second) return false;
    if (s.Kind != TJournalStepKind::jsRemove && !tos.insert(s.To).second) return false;
  }
  if (journal.Change != TChangeKind::ckDelete) {
    std::set<std::string> allowed;
    const bool backup = journal.Change == TChangeKind::ckBackup;
    for (TUserFile f : backup
                           ? std::vector{TUserFile::ufStatsBackup, TUserFile::ufKeysBackup,
                                         TUserFile::ufDaysBackup, TUserFile::ufPairsBackup}
                           : std::vector{TUserFile::ufStats, TUserFile::ufKeys, TUserFile::ufDays,
                                         TUserFile::ufPairs, TUserFile::ufOptions})
      allowed.insert(UserFileName(f, user));
    for (const TJournalStep& s : journal.Steps)
      if (s.Kind != TJournalStepKind::jsPut || !allowed.count(s.To) || !TemporaryOf(s.From, s.To))
        return false;
    return true;
  }
  // A deletion's phases in their order; one put, of the list.
  int phase = 0, puts = 0, movedUser = 0;
  for (const TJournalStep& s : journal.Steps) {
    const int stepPhase = static_cast<int>(s.Kind == TJournalStepKind::jsAside  ? 0
                                           : s.Kind == TJournalStepKind::jsMove ? 1
                                           : s.Kind == TJournalStepKind::jsPut  ? 2
                                                                                : 3);
    if (stepPhase < phase) return false;
    phase = stepPhase;
    switch (s.Kind) {
      case TJournalStepKind::jsAside:
        if (!MovableUserFile(s.From) || UserFileNumber(s.From) != user ||
            s.To != s.From + std::string(DeletedSuffix))
          return false;
        asideTargets.insert(s.To);
        break;
      case TJournalStepKind::jsMove: {
        const int from = UserFileNumber(s.From);
        if (!MovableUserFile(s.From) || from <= user || (movedUser && from != movedUser) ||
            s.To != RenumberedFileName(s.From, user))
          return false;
        movedUser = from;
        break;
      }
      case TJournalStepKind::jsPut:
        if (++puts > 1 || s.To != "config.dat" || !TemporaryOf(s.From, s.To)) return false;
        break;
      case TJournalStepKind::jsRemove:
        if (!asideTargets.count(s.From)) return false;
        break;
    }
  }
  return puts == 1;
}

std::string SerializeJournal(const TJournal& journal) {
  bool named = false;
  for (const TJournalStep& s : journal.Steps)
    if (s.Kind == TJournalStepKind::jsPut && s.Content) named = true;
  std::string name = BytesString(journal.UserName);
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  std::string text = std::string(named ? HeaderV2 : HeaderV1) + "\r\nchange " +
                     ChangeWord(journal.Change) + "\r\nuser " + std::to_string(journal.User) + " " +
                     name + "\r\n";
  for (const TJournalStep& s : journal.Steps) {
    text += StepWord(s.Kind);
    text += " " + s.From;
    if (s.Kind != TJournalStepKind::jsRemove) text += " " + s.To;
    if (named && s.Kind == TJournalStepKind::jsPut)
      text += " " + ContentText(s.Content.value_or(TPutContent{}));
    text += "\r\n";
  }
  return text + "end\r\n";
}

namespace {

// The header and the steps of lines[0, stepsEnd); empty when any of them is not well formed.
std::optional<TJournal> ParseLines(const std::vector<std::string_view>& lines, size_t stepsEnd) {
  if (lines.size() < 3 || stepsEnd < 3) return std::nullopt;
  const int version = lines[0] == HeaderV1 ? 1 : lines[0] == HeaderV2 ? 2 : 0;
  if (version == 0) return std::nullopt;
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
  for (size_t i = 3; i < stepsEnd; ++i) {
    std::optional<TJournalStep> step = ParseStep(lines[i], version);
    if (!step) return std::nullopt;
    journal.Steps.push_back(std::move(*step));
  }
  return journal;
}

// The process id in a temporary's name, "" when the name is not one.
std::string_view TemporaryOwner(std::string_view temp, std::string_view target) {
  if (!TemporaryOf(temp, target)) return {};
  std::string_view rest = temp.substr(target.size() + 4);
  return rest.substr(0, rest.find('-'));
}

}  // namespace

std::optional<TJournal> ParseJournal(std::string_view bytes) {
  if (bytes.size() > MaxJournalBytes) return std::nullopt;
  std::vector<std::string_view> lines = Lines(bytes);
  // Nothing may follow `end`, not even an empty line; the last CR LF ends it.
  if (lines.size() < 4 || lines.back() != "end") return std::nullopt;
  std::optional<TJournal> journal = ParseLines(lines, lines.size() - 1);
  if (!journal || !JournalFitsChange(*journal)) return std::nullopt;
  return journal;
}

std::optional<TJournal> CompleteCutJournal(std::string_view bytes, const std::string& dataDir) {
  if (bytes.size() > MaxJournalBytes) return std::nullopt;
  std::vector<std::string_view> lines = Lines(bytes);
  // A line the cut went through is not read.
  if (!lines.empty() && (bytes.empty() || bytes.back() != '\n')) lines.pop_back();
  if (!lines.empty() && lines.back() == "end") return std::nullopt;
  std::optional<TJournal> journal = ParseLines(lines, lines.size());
  if (!journal) return std::nullopt;
  TJournal& j = *journal;
  std::string owner;
  std::set<std::string> listed;
  for (const TJournalStep& s : j.Steps) {
    listed.insert(s.From);
    if (s.Kind == TJournalStepKind::jsPut) owner = TemporaryOwner(s.From, s.To);
  }
  if (owner.empty()) return std::nullopt;
  if (j.Change == TChangeKind::ckDelete) {
    // The list's put comes after every aside, and only removals of what they set aside follow.
    std::vector<TJournalStep> removals;
    for (const TJournalStep& s : j.Steps)
      if (s.Kind == TJournalStepKind::jsAside && !listed.count(s.To))
        removals.push_back({TJournalStepKind::jsRemove, s.To, {}});
    j.Steps.insert(j.Steps.end(), removals.begin(), removals.end());
  } else {
    // The save's other puts are the temporaries its process staged for the user's other files.
    std::set<std::string> targets;
    for (const TJournalStep& s : j.Steps) targets.insert(s.To);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const size_t mark = name.rfind(".tmp");
      if (mark == std::string::npos) continue;
      const std::string target = name.substr(0, mark);
      if (targets.count(target) || TemporaryOwner(name, target) != owner) continue;
      TJournalStep put{TJournalStepKind::jsPut, name, target};
      if (j.Steps.front().Content) {
        TReadResult r = ReadFileBytes(dataDir + name, MaxJournalBytes);
        if (!r.Ok()) continue;
        put.Content = ContentOf(r.Bytes);
      }
      targets.insert(target);
      j.Steps.push_back(std::move(put));
    }
  }
  if (!JournalFitsChange(j)) return std::nullopt;
  return journal;
}

namespace {

std::string JournalPath(const std::string& dataDir) {
  return dataDir + std::string(JournalFileName);
}

bool IsPut(const TJournalStep& s) { return s.Kind == TJournalStepKind::jsPut; }

// The file a failed step is reported by: the one a put writes, the one the others move.
std::string StepPath(const std::string& dataDir, const TJournalStep& s) {
  return dataDir + (IsPut(s) ? s.To : s.From);
}

bool Holds(const std::string& path, const TPutContent& content) {
  TReadResult r = ReadFileBytes(path, content.Size);
  return r.Ok() && ContentOf(r.Bytes) == content;
}

enum class TPutState { psStaged, psPlaced, psLost };

// Each put on its own: its temporary still there with the staged bytes, or its target holding
// them; a journal of version 1 can only tell by whether the temporary is there.
TPutState StateOf(IUserFileOps& ops, const std::string& dataDir, const TJournalStep& put) {
  const bool staged = ops.Exists(dataDir + put.From);
  if (!put.Content) return staged ? TPutState::psStaged : TPutState::psPlaced;
  if (staged)
    return Holds(dataDir + put.From, *put.Content) ? TPutState::psStaged : TPutState::psLost;
  return Holds(dataDir + put.To, *put.Content) ? TPutState::psPlaced : TPutState::psLost;
}

// Whether the step's effect is there already (or, for an aside whose file is gone, nothing is
// left for it to do). Only meaningful while the phases before the step's are all on disk.
bool Taken(IUserFileOps& ops, const std::string& dataDir, const TJournalStep& s) {
  switch (s.Kind) {
    case TJournalStepKind::jsAside:
      // An existing target counts as done, so a repeated aside does not overwrite the file already
      // put there.
      return ops.Exists(dataDir + s.To) || !ops.Exists(dataDir + s.From);
    case TJournalStepKind::jsPut:
    case TJournalStepKind::jsMove:
    case TJournalStepKind::jsRemove: return !ops.Exists(dataDir + s.From);
  }
  return true;
}

TResult Take(IUserFileOps& ops, const std::string& dataDir, const TJournalStep& s) {
  if (s.Kind == TJournalStepKind::jsRemove) return ops.Remove(dataDir + s.From);
  return ops.Rename(dataDir + s.From, dataDir + s.To);
}

// Takes the steps of one kind that are not yet taken, then syncs the folder, so that no step
// of a later phase reaches the disk before these. Puts in skip are left alone.
std::optional<TFileError> TakePhase(IUserFileOps& ops, const std::string& dataDir,
                                    const TJournal& journal, TJournalStepKind kind,
                                    const std::vector<bool>& skip = {}) {
  bool any = false;
  for (size_t i = 0; i < journal.Steps.size(); ++i) {
    const TJournalStep& s = journal.Steps[i];
    if (s.Kind != kind || (i < skip.size() && skip[i])) continue;
    any = true;
    if (Taken(ops, dataDir, s)) continue;
    if (TResult r = Take(ops, dataDir, s); !r.Ok())
      return TFileError{StepPath(dataDir, s), r.Error().Error};
  }
  if (any) ops.SyncFolder(dataDir);
  return std::nullopt;
}

// Gives back what the asides and moves of a change with no put in place took, moves first,
// each phase synced before the next.
std::optional<TFileError> UndoBeforePuts(IUserFileOps& ops, const std::string& dataDir,
                                         const TJournal& journal) {
  for (TJournalStepKind kind : {TJournalStepKind::jsMove, TJournalStepKind::jsAside}) {
    bool any = false;
    for (auto it = journal.Steps.rbegin(); it != journal.Steps.rend(); ++it) {
      if (it->Kind != kind) continue;
      any = true;
      if (ops.Exists(dataDir + it->From) || !ops.Exists(dataDir + it->To)) continue;
      if (TResult r = ops.Rename(dataDir + it->To, dataDir + it->From); !r.Ok())
        return TFileError{dataDir + it->To, r.Error().Error};
    }
    if (any) ops.SyncFolder(dataDir);
  }
  return std::nullopt;
}

std::optional<TFileError> TakeAll(IUserFileOps& ops, const std::string& dataDir,
                                  const TJournal& journal, bool pastPuts,
                                  const std::vector<bool>& skip) {
  std::vector<TJournalStepKind> phases = {TJournalStepKind::jsPut, TJournalStepKind::jsRemove};
  if (!pastPuts)
    phases.insert(phases.begin(), {TJournalStepKind::jsAside, TJournalStepKind::jsMove});
  for (TJournalStepKind kind : phases)
    if (auto failure = TakePhase(ops, dataDir, journal, kind, skip)) return failure;
  return std::nullopt;
}

// Moves the journal aside as journal.dat.damaged (or the next free name); false with
// failure set when it stays.
bool SetAside(IUserFileOps& ops, const std::string& path, TJournalFinish& result) {
  const std::string copy = DamagedCopyName(path);
  TResult moved =
      copy.empty() ? TResult::Failure(path, SystemErrorText(EEXIST)) : ops.Rename(path, copy);
  if (!moved.Ok()) {
    result.Failure = {path, moved.Error().Error};
    return false;
  }
  result.DamagedCopy = copy;
  ops.SyncFolder(path.substr(0, path.rfind('/') + 1));
  return true;
}

}  // namespace

void DiscardStaged(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal) {
  for (const TJournalStep& s : journal.Steps)
    if (IsPut(s) && ops.Exists(dataDir + s.From))
      (void)ops.Remove(dataDir + s.From);  // a leftover the next start removes
}

TChangeResult RunChange(IUserFileOps& ops, const std::string& dataDir, const TJournal& journal) {
  const std::string journalPath = JournalPath(dataDir);
  if (ops.Exists(journalPath)) {
    TJournalFinish earlier = FinishJournal(ops, dataDir);
    const bool stays = earlier.State == TJournalState::jsFailed ||
                       (earlier.State != TJournalState::jsFinished && earlier.DamagedCopy.empty());
    if (stays) {
      DiscardStaged(ops, dataDir, journal);
      return {false, earlier.Failure};
    }
  }
  // The staged temporaries reach the disk before the journal that names them, and the journal's
  // write syncs the folder again: the whole journal is on disk before any step is taken.
  ops.SyncFolder(dataDir);
  if (TResult r = ops.Write(journalPath, SerializeJournal(journal)); !r.Ok()) {
    DiscardStaged(ops, dataDir, journal);
    return {false, TFileError{journalPath, r.Error().Error}};
  }

  for (TJournalStepKind kind : {TJournalStepKind::jsAside, TJournalStepKind::jsMove}) {
    auto failure = TakePhase(ops, dataDir, journal, kind);
    if (!failure) continue;
    // Nothing is lost yet: every rename goes back. Halfway back and stuck, or with a journal
    // that stays, the next start takes the change through to its end.
    if (UndoBeforePuts(ops, dataDir, journal) || !ops.Remove(journalPath).Ok())
      return {true, failure};
    ops.SyncFolder(dataDir);
    DiscardStaged(ops, dataDir, journal);
    return {false, failure};
  }
  bool placed = false;
  for (const TJournalStep& s : journal.Steps) {
    if (!IsPut(s) || Taken(ops, dataDir, s)) continue;
    if (TResult r = Take(ops, dataDir, s); !r.Ok()) {
      TFileError failure{StepPath(dataDir, s), r.Error().Error};
      if (placed) return {true, failure};
      if (UndoBeforePuts(ops, dataDir, journal) || !ops.Remove(journalPath).Ok())
        return {true, failure};
      ops.SyncFolder(dataDir);
      DiscardStaged(ops, dataDir, journal);
      return {false, failure};
    }
    placed = true;
  }
  ops.SyncFolder(dataDir);
  if (auto failure = TakePhase(ops, dataDir, journal, TJournalStepKind::jsRemove))
    return {true, failure};
  if (TResult r = ops.Remove(journalPath); !r.Ok())
    return {true, TFileError{journalPath, r.Error().Error}};
  return {true, std::nullopt};
}

TJournalFinish FinishJournal(IUserFileOps& ops, const std::string& dataDir) {
  const std::string path = JournalPath(dataDir);
  TJournalFinish result;
  if (!ops.Exists(path)) return result;
  // Whatever cannot be read as a journal a change writes (a cut file, a pipe, a folder, a file
  // this user may not read, steps outside the change) is set aside, never obeyed: the change
  // it stood for began only once its whole journal was on disk.
  TReadResult r = ReadFileBytes(path, MaxJournalBytes);
  std::optional<TJournal> journal;
  if (r.Ok()) journal = ParseJournal(r.Bytes);
  if (!journal) {
    result.State = TJournalState::jsDamaged;
    // Steps are only taken once the whole journal is on disk, so a cut journal was whole once
    // and its change was under way: it is finished from what it still says.
    if (r.Ok())
      if (std::optional<TJournal> cut = CompleteCutJournal(r.Bytes, dataDir)) {
        std::vector<bool> skip(cut->Steps.size(), false);
        bool placed = false;
        for (size_t i = 0; i < cut->Steps.size(); ++i) {
          if (!IsPut(cut->Steps[i])) continue;
          const TPutState state = StateOf(ops, dataDir, cut->Steps[i]);
          placed |= state == TPutState::psPlaced;
          skip[i] = state != TPutState::psStaged;
        }
        if (auto failure = TakeAll(ops, dataDir, *cut, placed, skip)) {
          result.State = TJournalState::jsFailed;
          result.Failure = *failure;
          return result;
        }
        result.Journal = std::move(*cut);
        result.Completed = true;
      }
    SetAside(ops, path, result);
    return result;
  }
  result.Journal = std::move(*journal);
  const TJournal& j = result.Journal;

  std::vector<bool> lost(j.Steps.size(), false);
  bool anyPlaced = false, anyLost = false;
  for (size_t i = 0; i < j.Steps.size(); ++i) {
    if (!IsPut(j.Steps[i])) continue;
    const TPutState state = StateOf(ops, dataDir, j.Steps[i]);
    anyPlaced |= state == TPutState::psPlaced;
    if (state == TPutState::psLost) {
      anyLost = lost[i] = true;
      result.Lost.push_back(j.Steps[i].To);
    }
  }

  std::optional<TFileError> failure;
  if (anyLost && !anyPlaced) {
    // Without all its new files the change cannot stand; with none of them in place it can
    // still be undone.
    failure = UndoBeforePuts(ops, dataDir, j);
    if (!failure) {
      DiscardStaged(ops, dataDir, j);
      result.Undone = true;
    }
  } else {
    failure = TakeAll(ops, dataDir, j, anyPlaced, lost);
  }
  if (failure) {
    result.State = TJournalState::jsFailed;
    result.Failure = *failure;
    return result;
  }
  if (anyLost) {
    result.State = TJournalState::jsUnfinishable;
    SetAside(ops, path, result);
    return result;
  }
  if (TResult removed = ops.Remove(path); !removed.Ok()) {
    result.State = TJournalState::jsFailed;
    result.Failure = {path, removed.Error().Error};
    return result;
  }
  result.State = TJournalState::jsFinished;
  return result;
}
