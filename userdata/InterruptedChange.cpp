/*
 * Turns what FinishJournal reports into notes for the user, then clears what no journal accounts
 * for: set-aside files first, save temporaries last. The order matters, because an unfinished
 * journal still needs those files: its asides leave *.deleted files and its puts read from
 * temporaries. When the journal cannot be finished, the function therefore returns before either
 * clean-up, with Ok false and the journal in place.
 */
#include "userdata/InterruptedChange.h"

#include <vector>

#include "base/FileRead.h"
#include "base/Text.h"
#include "userdata/AsideFolder.h"
#include "userdata/AtomicFile.h"
#include "userdata/Journal.h"
#include "userdata/UserDeletion.h"

namespace {

// The name is kept in Windows-1251 and the notes are UTF-8, hence the conversion. Each phrase
// starts with a neuter noun, since callers wrap it in "Прерванное ... завершено".
std::string WhatText(const TJournal& j) {
  const std::string name = "«" + Cp1251ToUtf8(j.UserName) + "»";
  switch (j.Change) {
    case TChangeKind::ckDelete: return "удаление пользователя " + name;
    case TChangeKind::ckSave: return "сохранение данных пользователя " + name;
    case TChangeKind::ckBackup:
      return "сохранение копии статистики пользователя " + name + " перед обнулением";
  }
  return {};
}

// Files named *.deleted outlive only a deletion that a run of an earlier version did not
// finish. The user whose name is free again gets its file back; a file whose name is taken
// cannot be placed and is kept in a folder of its own.
TFileNotes SettleDeletedLeftovers(IUserFileOps& ops, const std::string& dataDir) {
  std::vector<std::string> homeless;
  for (const std::string& name : UserFilesIn(dataDir, 0)) {
    const std::string_view suffix = DeletedSuffix;
    // A name that is nothing but the suffix has no original name to go back to, so it is passed
    // over.
    if (name.size() <= suffix.size() ||
        std::string_view(name).substr(name.size() - suffix.size()) != suffix)
      continue;
    const std::string original = name.substr(0, name.size() - suffix.size());
    // A failed rename is treated like a taken name: the file joins those moved aside.
    if (!ops.Exists(dataDir + original) && ops.Rename(dataDir + name, dataDir + original).Ok())
      continue;
    homeless.push_back(name);
  }
  if (homeless.empty()) return {};
  TAsideResult r = MoveFilesAside(ops, dataDir, homeless, LocalTimeNow());
  if (!r.Ok())
    return {{"Файл " + dataDir + r.FailedName +
             " остался от прерванного удаления пользователя, и убрать его не удалось: " +
             Sentence(r.Error)}};
  return {{"Файлы, оставшиеся от прерванного удаления пользователя, перенесены в папку " +
               r.Folder + ".",
           true}};
}

}  // namespace

TRecovery FinishInterruptedChange(IUserFileOps& ops, const std::string& dataDir) {
  TRecovery result;
  const std::string journalPath = dataDir + std::string(JournalFileName);
  TJournalFinish f = FinishJournal(ops, dataDir);
  switch (f.State) {
    case TJournalState::jsNone: break;
    case TJournalState::jsFinished:
      result.Notes.push_back(
          {"Прерванное при прошлом запуске " + WhatText(f.Journal) + " завершено.", true});
      break;
    // The journal's fields are filled in only when Completed is set, so WhatText is called only
    // then. Ok stays true even if the file could not be moved; RunChange tries again before it
    // writes a journal of its own.
    case TJournalState::jsDamaged:
      result.Notes.push_back(
          {"Файл " + journalPath + " повреждён: это не целый журнал изменения. " +
           (f.Completed ? "Прерванное при прошлом запуске " + WhatText(f.Journal) +
                              " завершено по уцелевшей части журнала; "
                        : std::string("Изменение, которое он описывал, не состоялось; ")) +
           (f.DamagedCopy.empty()
                ? "убрать файл не удалось (" + f.Failure.Error + "), он оставлен как есть."
                : "файл сохранён как " + f.DamagedCopy + ".")});
      break;
    // With two puts, one in place and one lost, the change can't be undone and the remaining steps
    // are taken; with none in place and one lost, it is undone.
    case TJournalState::jsUnfinishable: {
      std::string files;
      for (const std::string& name : f.Lost) files += (files.empty() ? "" : ", ") + dataDir + name;
      result.Notes.push_back(
          {"Прерванное при прошлом запуске " + WhatText(f.Journal) +
           " не удалось завершить: нет новых данных для " + files + ". " +
           (f.Undone ? "Изменение отменено, прежние файлы оставлены."
                     : "Остальные файлы изменения записаны.") +
           (f.DamagedCopy.empty() ? std::string() : " Журнал сохранён как " + f.DamagedCopy + ".")});
      break;
    }
    case TJournalState::jsFailed:
      // A cut journal that fails returns before its fields are filled in. Parsed user numbers
      // start at 1, so the check keeps an empty description out of the message.
      result.Notes.push_back(
          {"Не удалось завершить изменение файлов пользователей, прерванное при прошлом запуске" +
           (f.Journal.User > 0 ? " (" + WhatText(f.Journal) + ")" : std::string()) + ":\n" +
           f.Failure.Path + ": " + f.Failure.Error + "\nVesko будет закрыт; файл " + journalPath +
           " оставлен, чтобы изменение завершилось при следующем запуске."});
      result.Ok = false;
      return result;
  }
  for (TFileNote& n : SettleDeletedLeftovers(ops, dataDir)) result.Notes.push_back(std::move(n));
  RemoveSaveLeftovers(ops, dataDir);
  return result;
}
