// The user list, statistics and options files of the main window: disk access and the
// messages around the pure formats of userdata/.
#include <string>

#include "app/frmMain.h"
#include "base/Text.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"
#include "userdata/AsideFolder.h"
#include "userdata/AtomicFile.h"
#include "userdata/Ini.h"
#include "userdata/OptionsFile.h"
#include "userdata/StatsFile.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserListFile.h"

namespace {

std::string ReadFailedText(const std::string& path, const std::string& error) {
  return "Не удалось прочитать файл " + path + ":\n" + error;
}

std::string SaveFailedText(const std::string& path, const std::string& error) {
  return "Не удалось сохранить файл " + path + ":\n" + error +
         "\nПрежнее содержимое файла не изменено.";
}

// Puts a damaged or unreadable file out of the way of the next save, so that saving never
// costs the data it still holds. A copy where possible; a move when copying fails.
// Returns the text that tells the user where it went; kept is false when it stayed put.
std::string SetAside(const std::string& path, bool move, bool& kept) {
  std::string error;
  std::string aside = move ? std::string() : KeepDamagedCopy(path, false, &error);
  if (aside.empty()) aside = KeepDamagedCopy(path, true, &error);
  kept = !aside.empty();
  if (kept) return "\nФайл сохранён как " + aside + ".";
  return "\nСохранить копию файла не удалось: " + error;
}

std::string DamagedText(const std::string& path, const std::string& reason) {
  return "Файл " + path + " повреждён: " + reason + ".";
}

std::string UserListDamage(TUserListDamage d) {
  switch (d) {
    case TUserListDamage::udBadUserCount: return "в первой строке нет числа пользователей";
    case TUserListDamage::udBadSelectedUser:
      return "во второй строке нет номера выбранного пользователя (список сохранён, "
             "выбор сброшен)";
    case TUserListDamage::udTooManyUsers: return "число пользователей невероятно велико";
    case TUserListDamage::udNone: break;
  }
  return {};
}

std::string StatsDamage(TStatsDamage d) {
  switch (d) {
    case TStatsDamage::sdNegativeCount: return "отрицательное число упражнений";
    case TStatsDamage::sdCountTooLarge:
      return "упражнений намного больше, чем записей о них в файле";
    case TStatsDamage::sdPartialEntry: return "файл обрывается посреди записи";
    case TStatsDamage::sdTooLarge: return "файл слишком велик";
    case TStatsDamage::sdBadMode: return "неизвестный режим упражнений";
    case TStatsDamage::sdNegativeTime: return "отрицательное общее время";
    case TStatsDamage::sdNone: break;
  }
  return {};
}

// The message for a file that exists but was not read. The file is moved out of the way of
// the next save; kept is false when that failed. A folder in its place stays where it is.
std::string UnreadFile(const std::string& path, const TReadResult& r, bool& kept) {
  std::string text = r.Status == TReadStatus::rsTooLarge
                         ? DamagedText(path, "файл слишком велик")
                         : ReadFailedText(path, r.Error);
  kept = true;
  if (!DirectoryExists(path)) text += SetAside(path, true, kept);
  return text;
}

// Moves a damaged or unreadable user list out of the way together with every user file in
// the data folder: without the list nobody knows whose they are, and a new user must not
// inherit them. Returns the text that says where they went; kept is false when the list
// itself stayed in place.
std::string SetListAside(const std::string& dataDir, bool& kept) {
  std::vector<std::string> names = {"config.dat"};
  for (std::string& name : UserFilesIn(dataDir, 0)) names.push_back(std::move(name));
  TAsideResult r = MoveFilesAside(dataDir, names, LocalTimeNow());
  kept = !r.Moved.empty() && r.Moved.front() == "config.dat";
  if (!kept) return "\nСохранить копию файла не удалось: " + r.Error;
  std::string text = r.Moved.size() > 1
                         ? "\nСписок пользователей и все файлы пользователей перенесены в папку "
                         : "\nСписок пользователей перенесён в папку ";
  text += r.Folder + ".";
  if (!r.Ok())
    text += "\nНе удалось перенести файл " + r.FailedName + ": " + r.Error;
  return text;
}

}  // namespace

// Anything that refers to this pulls the file into a static link, so that its methods win
// over the weak placeholders.
void UserFilesLinkAnchor() {}

std::string TfrmMain::StatsPath(int user) const { return ExeDir + "data/" + StatsFileName(user); }

std::string TfrmMain::OptionsPath(int user) const {
  return ExeDir + "data/" + OptionsFileName(user);
}

void TfrmMain::LoadUserList() {
  const std::string dataDir = ExeDir + "data/";
  const std::string path = dataDir + "config.dat";
  RemoveSaveLeftovers(dataDir);
  Users = DefaultUserList();
  UserListLoaded = true;
  TReadResult r = ReadFileBytes(path, MaxUserListBytes);
  if (r.Status == TReadStatus::rsMissing) return;
  TUserListParse parsed;
  if (r.Ok()) {
    parsed = ParseUserList(r.Bytes);
    Users = std::move(parsed.List);
    if (parsed.Damage == TUserListDamage::udNone) return;
  }
  std::string text = r.Ok()                                ? DamagedText(path, UserListDamage(parsed.Damage))
                     : r.Status == TReadStatus::rsTooLarge ? DamagedText(path, "файл слишком велик")
                                                           : ReadFailedText(path, r.Error);
  bool kept = true;
  if (DirectoryExists(path)) {
    // A folder in its place stays; saving into it fails and says so.
  } else if (!r.Ok() || parsed.Damage == TUserListDamage::udBadUserCount) {
    text += SetListAside(dataDir, kept);
  } else {
    // The users survived the damage; the damaged file is only copied for reference.
    text += SetAside(path, false, kept);
  }
  // A file that could be neither read nor moved away is never written over.
  UserListLoaded = kept;
  ErrorMessage(text);
}

void TfrmMain::SaveUserList() {
  if (!UserListLoaded) return;
  const std::string path = ExeDir + "data/config.dat";
  TSaveResult r = WriteFileAtomic(path, SerializeUserList(Users));
  if (!r.Ok) ErrorMessage(SaveFailedText(path, r.Error));
}

void TfrmMain::LoadStats() {
  Stats = TUserStats{};
  Mode = emSyllables;
  StatsWritable = true;
  if (Users.SelectedUser < 1) return;
  const std::string path = StatsPath(Users.SelectedUser);
  TReadResult r = ReadFileBytes(path, MaxStatsFileBytes);
  if (r.Status == TReadStatus::rsMissing) return;
  if (!r.Ok()) {
    bool kept = true;
    ErrorMessage(UnreadFile(path, r, kept));
    StatsWritable = kept;
    return;
  }
  TStatsParse parsed = ParseStats(r.Bytes, Stats, Mode);
  if (parsed.Damage != TStatsDamage::sdNone) {
    bool kept = false;
    std::string text = DamagedText(path, StatsDamage(parsed.Damage));
    text += SetAside(path, false, kept);
    StatsWritable = kept;
    ErrorMessage(text);
  }
}

void TfrmMain::SaveStats() {
  if (Users.SelectedUser < 1) return;
  const std::string path = StatsPath(Users.SelectedUser);
  if (!StatsWritable) {
    ErrorMessage("Файл " + path +
                 " не перезаписан: его прежнее содержимое не удалось сохранить.");
    return;
  }
  TSaveResult r = WriteFileAtomic(path, SerializeStats(Stats, Mode));
  if (!r.Ok) ErrorMessage(SaveFailedText(path, r.Error));
}

bool TfrmMain::KeepStatsBackup() {
  // Zeroing statistics that are already zero keeps the backup of the last real ones.
  const TUserStats zero;
  if (Users.SelectedUser < 1 ||
      (Stats.ExerciseCount == zero.ExerciseCount && Stats.RecordSpeed == zero.RecordSpeed &&
       Stats.AverageSpeed == zero.AverageSpeed && Stats.AverageErrors == zero.AverageErrors &&
       Stats.TotalSeconds == zero.TotalSeconds))
    return true;
  const std::string path = ExeDir + "data/" + StatsBackupFileName(Users.SelectedUser);
  TSaveResult r = WriteFileAtomic(path, SerializeStats(Stats, Mode));
  if (r.Ok) return true;
  ErrorMessage(SaveFailedText(path, r.Error) + "\nСтатистика не обнулена.");
  return false;
}

bool TfrmMain::FreeUserNumber(int user) {
  const std::string dataDir = ExeDir + "data/";
  std::vector<std::string> names = UserFilesIn(dataDir, user);
  if (names.empty()) return true;
  TAsideResult r = MoveFilesAside(dataDir, names, LocalTimeNow());
  const std::string number = std::to_string(user);
  if (!r.Ok()) {
    ErrorMessage("Файл " + dataDir + r.FailedName + " с номером " + number +
                 " остался от прежнего пользователя, и убрать его не удалось: " +
                 r.Error + "\nНовый пользователь не создан.");
    return false;
  }
  Message({"Файлы с номером " + number +
               ", оставшиеся от прежнего пользователя, перенесены в папку " +
               r.Folder + ". Новый пользователь начнёт с чистого листа.",
           "Vesko", TMsgIcon::Info, TMsgButtons::Ok, TMsgResult::Ok});
  return true;
}

void TfrmMain::LoadOptions() {
  Options = TOptions{};
  const std::string path = OptionsPath(Users.SelectedUser);
  TReadResult r = Users.SelectedUser >= 1 ? ReadFileBytes(path, MaxOptionsFileBytes)
                                          : TReadResult{TReadStatus::rsMissing, {}, {}};
  if (r.Ok()) {
    TOptionNames names;
    names.SkinExists = [this](const std::string& name) { return SkinFolderExists(name); };
    names.PictureExists = [](const std::string& path) { return FileExists(path); };
    Options = ReadOptions(TIniFile::Parse(r.Bytes), names);
  } else {
    if (r.Status != TReadStatus::rsMissing) {
      bool kept = true;
      ErrorMessage(UnreadFile(path, r, kept));
    }
    // No options yet: the standard skin with its own background.
    Options.SkinName = StandardSkinFolder;
    Options.ShowKeyboard = true;
    Options.Lighting = true;
    std::string folder = SkinFolderPath(Options.SkinName);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    TSkinBasics basics = ReadSkinOptions(folder, true, nullptr, nullptr, nullptr);
    std::string picture = SkinPicturePath(folder, basics.PictureName);
    Options.Background = FileExists(picture);
    Options.BackColor = basics.Colour;
    Options.BackImage = picture;
  }
  UserOptionsLoaded = true;
  LoadSkin(Options.SkinName);
}

void TfrmMain::SaveOptions() {
  if (Users.SelectedUser < 1) return;
  const std::string path = OptionsPath(Users.SelectedUser);
  // Other sections and keys of the file survive, so it is read first; a file that exists
  // but cannot be read is not replaced by one that would lack them.
  TReadResult r = ReadFileBytes(path, MaxOptionsFileBytes);
  if (!r.Ok() && r.Status != TReadStatus::rsMissing) {
    ErrorMessage(SaveFailedText(path, r.Error));
    return;
  }
  TIniFile ini = TIniFile::Parse(r.Bytes);
  WriteOptions(ini, Options);
  TSaveResult w = WriteFileAtomic(path, ini.Serialize());
  if (!w.Ok) ErrorMessage(SaveFailedText(path, w.Error));
}
