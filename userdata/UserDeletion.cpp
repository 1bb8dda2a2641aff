#include "userdata/UserDeletion.h"

#include <cerrno>
#include <vector>

#include "base/FileRead.h"
#include "base/Text.h"
#include "userdata/AsideFolder.h"
#include "userdata/Journal.h"
#include "userdata/UserListFile.h"

namespace {

// The files that belong to the user and go or move with it: its regular files, without the
// leftovers of an interrupted save (the next start removes them) or of an old deletion.
std::vector<std::string> FilesOf(const std::string& dataDir, int user) {
  std::vector<std::string> names;
  for (std::string& name : UserFilesIn(dataDir, user))
    if (!name.ends_with(DeletedSuffix) && name.find(".tmp") == std::string::npos &&
        FileExists(dataDir + name))
      names.push_back(std::move(name));
  return names;
}

std::string FailureText(const TFileError& e) { return e.Path + ": " + Sentence(e.Error); }

}  // namespace

TDeletion DeleteUser(IUserFileOps& ops, const std::string& dataDir, const TUserList& before,
                     int user, const TUserList& after) {
  const int n = before.UserCount;
  if (user < 1 || user > n) return {};
  const std::string failed = "Ошибка удаления пользователя!\n";

  TJournal journal;
  journal.Change = TChangeKind::ckDelete;
  journal.User = user;
  if (user <= static_cast<int>(before.UserNames.size()))
    journal.UserName = before.UserNames[user - 1];

  // The user's own files are only renamed aside until the list has changed, so that a
  // failure before then can give every file back.
  const std::vector<std::string> own = FilesOf(dataDir, user);
  for (const std::string& name : own) {
    const std::string aside = name + std::string(DeletedSuffix);
    if (ops.Exists(dataDir + aside))
      return {false, failed + dataDir + aside + ": " + Sentence(SystemErrorText(EEXIST))};
    journal.Steps.push_back({TJournalStepKind::jsAside, name, aside});
  }
  if (user < n)
    for (const std::string& name : FilesOf(dataDir, n))
      journal.Steps.push_back({TJournalStepKind::jsMove, name, RenumberedFileName(name, user)});

  const std::string listPath = dataDir + "config.dat";
  std::string temp;
  const std::string list = SerializeUserList(after);
  if (TResult r = ops.Stage(listPath, list, temp); !r.Ok())
    return {false, failed + FailureText({listPath, r.Error().Error})};
  journal.Steps.push_back(
      {TJournalStepKind::jsPut, temp.substr(dataDir.size()), "config.dat", ContentOf(list)});
  for (const std::string& name : own)
    journal.Steps.push_back({TJournalStepKind::jsRemove, name + std::string(DeletedSuffix), {}});

  TChangeResult r = RunChange(ops, dataDir, journal);
  if (!r.Failure) return {true, {}};
  if (!r.Committed) return {false, failed + FailureText(*r.Failure)};
  return {true,
          "Пользователь удалён, но не всё удалось довести до конца: " + FailureText(*r.Failure) +
              "\nУдаление будет завершено при следующем запуске Vesko."};
}
