#include "userdata/UserFiles.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/FileRead.h"
#include "base/Text.h"
#include "userdata/AsideFolder.h"
#include "userdata/AtomicFile.h"
#include "userdata/DaysFile.h"
#include "userdata/Ini.h"
#include "userdata/KeysFile.h"
#include "userdata/OptionsFile.h"
#include "userdata/PairsFile.h"
#include "userdata/StatsFile.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserListFile.h"

namespace {

std::string ReadFailedText(const std::string& path, const std::string& error) {
  return "Не удалось прочитать файл " + path + ":\n" + Sentence(error);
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
  return "\nСохранить копию файла не удалось: " + Sentence(error);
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
    case TUserListDamage::udMissingNames:
      return "имён в нём меньше, чем пользователей (у кого имени нет, назван по номеру)";
    case TUserListDamage::udLongName: return "имя пользователя невероятно длинное (оно укорочено)";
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
    case TStatsDamage::sdShortHead: return "файл короче своего заголовка";
    case TStatsDamage::sdNone: break;
  }
  return {};
}

std::string KeysDamage(TKeysDamage d) {
  switch (d) {
    case TKeysDamage::kdTooLarge: return "файл слишком велик";
    case TKeysDamage::kdNoHeader: return "в первой строке нет заголовка";
    case TKeysDamage::kdUnknownVersion: return "неизвестная версия файла";
    case TKeysDamage::kdBadLevel: return "нет уровня уроков";
    case TKeysDamage::kdBadLine: return "нечитаемая строка";
    case TKeysDamage::kdNegative: return "отрицательное число";
    case TKeysDamage::kdOutOfRange: return "число вне допустимых пределов";
    case TKeysDamage::kdInconsistent: return "итоги по символу противоречат друг другу";
    case TKeysDamage::kdDuplicateKey: return "символ записан дважды";
    case TKeysDamage::kdTooManyRecent: return "слишком много последних нажатий символа";
    case TKeysDamage::kdTruncated: return "файл обрывается до конца записей";
    case TKeysDamage::kdNone: break;
  }
  return {};
}

// The message for a file that exists but was not read. The file is moved out of the way of
// the next save, a folder in its place too (every save of the user would fail on it); kept is
// false when that failed.
std::string UnreadFile(const std::string& path, const TReadResult& r, bool& kept) {
  std::string text = r.Status == TReadStatus::rsTooLarge ? DamagedText(path, "файл слишком велик")
                                                         : ReadFailedText(path, r.Error);
  kept = true;
  text += SetAside(path, true, kept);
  return text;
}

// A user file that is missing leaves nothing to say; one that could not be read is said once,
// and writable tells whether its copy was kept. Nothing when the bytes are there to parse.
std::optional<TFileNotes> UnreadUserFile(const std::string& path, const TReadResult& r,
                                         bool& writable) {
  if (r.Status == TReadStatus::rsMissing) return TFileNotes{};
  if (r.Ok()) return std::nullopt;
  bool kept = true;
  std::string text = UnreadFile(path, r, kept);
  writable = kept;
  return TFileNotes{{text}};
}

// Moves a damaged or unreadable user list out of the way together with every user file in
// the data folder: without the list nobody knows whose they are, and a new user must not
// inherit them. Returns the text that says where they went; kept is false when the list
// itself stayed in place.
std::string SetListAside(IUserFileOps& ops, const std::string& dataDir, bool& kept) {
  std::vector<std::string> names = {"config.dat"};
  for (std::string& name : UserFilesIn(dataDir, 0)) names.push_back(std::move(name));
  TAsideResult r = MoveFilesAside(ops, dataDir, names, LocalTimeNow());
  kept = !r.Moved.empty() && r.Moved.front() == "config.dat";
  if (!kept) return "\nСохранить копию файла не удалось: " + Sentence(r.Error);
  std::string text = r.Moved.size() > 1
                         ? "\nСписок пользователей и все файлы пользователей перенесены в папку "
                         : "\nСписок пользователей перенесён в папку ";
  text += r.Folder + ".";
  if (!r.Ok()) text += "\nНе удалось перенести файл " + r.FailedName + ": " + Sentence(r.Error);
  return text;
}

}  // namespace

TFileNotes LoadUserListFile(IUserFileOps& ops, const std::string& dataDir, TUserList& users,
                            bool& loaded) {
  const std::string path = dataDir + "config.dat";
  RemoveSaveLeftovers(ops, dataDir);
  users = DefaultUserList();
  loaded = true;
  TReadResult r = ReadFileBytes(path, MaxUserListBytes);
  if (r.Status == TReadStatus::rsMissing) return {};
  TUserListParse parsed;
  if (r.Ok()) {
    parsed = ParseUserList(r.Bytes);
    users = std::move(parsed.List);
    if (parsed.Damage == TUserListDamage::udNone) return {};
  }
  std::string text = r.Ok() ? DamagedText(path, UserListDamage(parsed.Damage))
                     : r.Status == TReadStatus::rsTooLarge ? DamagedText(path, "файл слишком велик")
                                                           : ReadFailedText(path, r.Error);
  bool kept = true;
  if (DirectoryExists(path)) {
    // A folder in its place stays; saving into it fails and says so.
  } else if (!r.Ok() || parsed.Damage == TUserListDamage::udBadUserCount) {
    text += SetListAside(ops, dataDir, kept);
  } else {
    // The users survived the damage; the damaged file is only copied for reference.
    text += SetAside(path, false, kept);
  }
  // A file that could be neither read nor moved away is never written over.
  loaded = kept;
  return {{text}};
}

TFileNotes SaveUserListFile(const std::string& dataDir, const TUserList& users) {
  const std::string path = dataDir + "config.dat";
  TResult r = WriteFileAtomic(path, SerializeUserList(users));
  if (!r.Ok()) return {{SaveFailedText(path, r.Error().Error)}};
  return {};
}

TFileNotes LoadStatsFile(const std::string& path, TUserStats& stats, TExerciseMode& mode,
                         bool& writable) {
  TReadResult r = ReadFileBytes(path, MaxStatsFileBytes);
  if (std::optional<TFileNotes> unread = UnreadUserFile(path, r, writable)) return *unread;
  TStatsParse parsed = ParseStats(r.Bytes, stats, mode);
  if (parsed.Damage == TStatsDamage::sdNone) return {};
  bool kept = false;
  std::string text = DamagedText(path, StatsDamage(parsed.Damage));
  text += SetAside(path, false, kept);
  writable = kept;
  return {{text}};
}

TFileNotes LoadKeysFile(const std::string& path, int lessonGroups, TKeyRecord& record,
                        bool& writable) {
  record = TKeyRecord{};
  writable = true;
  TReadResult r = ReadFileBytes(path, MaxKeysFileBytes);
  if (std::optional<TFileNotes> unread = UnreadUserFile(path, r, writable)) return *unread;
  int32_t level = 1;
  TKeysDamage damage = ParseKeyRecord(r.Bytes, record, &level);
  if (damage == TKeysDamage::kdNone) {
    // A level past the lessons there are, either way, is brought within them; the record of
    // the keys is sound and stays.
    const int within = std::clamp(level, 1, lessonGroups);
    if (within == level) return {};
    record.LessonLevel = within;
    return {{"В файле " + path + " записан уровень уроков " + std::to_string(level) +
                 ", а уровни идут от 1 до " + std::to_string(lessonGroups) +
                 ". Взят уровень " + std::to_string(within) + ", статистика по клавишам сохранена.",
             true}};
  }
  // What a damaged file still holds stays in its copy; the learner starts afresh rather than
  // from a part of a record whose lesson level may no longer match its keys.
  record = TKeyRecord{};
  bool kept = false;
  std::string text = DamagedText(path, KeysDamage(damage));
  text += SetAside(path, false, kept);
  text += "\nСтатистика по клавишам начата заново.";
  writable = kept;
  return {{text}};
}

namespace {

std::string DaysDamage(TDaysDamage d) {
  switch (d) {
    case TDaysDamage::ddTooLarge: return "файл слишком велик";
    case TDaysDamage::ddNoHeader: return "в первой строке нет заголовка";
    case TDaysDamage::ddUnknownVersion: return "неизвестная версия файла";
    case TDaysDamage::ddBadLine: return "нечитаемая строка";
    case TDaysDamage::ddBadDate: return "несуществующая дата";
    case TDaysDamage::ddOutOfRange: return "число вне допустимых пределов";
    case TDaysDamage::ddInconsistent: return "итоги дня противоречат друг другу";
    case TDaysDamage::ddOrder: return "дни записаны не по порядку";
    case TDaysDamage::ddTruncated: return "файл обрывается до конца записей";
    case TDaysDamage::ddNone: break;
  }
  return {};
}

}  // namespace

TFileNotes LoadDaysFile(const std::string& path, TDayRecord& record, bool& writable) {
  record = TDayRecord{};
  writable = true;
  TReadResult r = ReadFileBytes(path, MaxDaysFileBytes);
  if (std::optional<TFileNotes> unread = UnreadUserFile(path, r, writable)) return *unread;
  TDaysDamage damage = ParseDayRecord(r.Bytes, record);
  if (damage == TDaysDamage::ddNone) return {};
  // The days read before the damage stay: each day stands on its own, and the damaged file
  // keeps the rest in its copy.
  bool kept = false;
  std::string text = DamagedText(path, DaysDamage(damage));
  text += SetAside(path, false, kept);
  text += record.Days.empty() ? "\nСтатистика по дням начата заново."
                              : "\nДни до повреждения сохранены.";
  writable = kept;
  return {{text}};
}

namespace {

std::string PairsDamage(TPairsDamage d) {
  switch (d) {
    case TPairsDamage::pdTooLarge: return "файл слишком велик";
    case TPairsDamage::pdNoHeader: return "в первой строке нет заголовка";
    case TPairsDamage::pdUnknownVersion: return "неизвестная версия файла";
    case TPairsDamage::pdBadLine: return "нечитаемая строка";
    case TPairsDamage::pdNegative: return "отрицательное число";
    case TPairsDamage::pdOutOfRange: return "число вне допустимых пределов";
    case TPairsDamage::pdInconsistent:
      return "итоги по паре букв или по дню противоречат друг другу";
    case TPairsDamage::pdBadDate: return "несуществующая дата";
    case TPairsDamage::pdDuplicate: return "пара букв или день записаны дважды";
    case TPairsDamage::pdTooManyRecent: return "слишком много последних нажатий пары букв";
    case TPairsDamage::pdTruncated: return "файл обрывается до конца записей";
    case TPairsDamage::pdNone: break;
  }
  return {};
}

}  // namespace

TFileNotes LoadPairsFile(const std::string& path, TPairRecord& record, bool& writable) {
  record = TPairRecord{};
  writable = true;
  TReadResult r = ReadFileBytes(path, MaxPairsFileBytes);
  if (std::optional<TFileNotes> unread = UnreadUserFile(path, r, writable)) return *unread;
  const TPairsDamage damage = ParsePairRecord(r.Bytes, record);
  if (damage == TPairsDamage::pdNone) return {};
  // As with the keys, the learner starts afresh: the damaged file keeps what it held in its
  // copy.
  record = TPairRecord{};
  bool kept = false;
  std::string text = DamagedText(path, PairsDamage(damage));
  text += SetAside(path, false, kept);
  text += "\nСтатистика по парам букв начата заново.";
  writable = kept;
  return {{text}};
}

TFileNotes FreeUserNumberFiles(IUserFileOps& ops, const std::string& dataDir, int user,
                               bool& freed) {
  freed = true;
  std::vector<std::string> names = UserFilesIn(dataDir, user);
  if (names.empty()) return {};
  TAsideResult r = MoveFilesAside(ops, dataDir, names, LocalTimeNow());
  const std::string number = std::to_string(user);
  if (!r.Ok()) {
    freed = false;
    return {{"Файл " + dataDir + r.FailedName + " с номером " + number +
             " остался от прежнего пользователя, и убрать его не удалось: " + Sentence(r.Error) +
             "\nНовый пользователь не создан."}};
  }
  return {{"Файлы с номером " + number +
               ", оставшиеся от прежнего пользователя, перенесены в папку " + r.Folder +
               ". Новый пользователь начнёт с чистого листа.",
           true}};
}

TFileNotes LoadOptionsFile(const std::string& path, const std::vector<std::string>& skinFolders,
                           TOptions& options, bool& read) {
  TReadResult r = ReadFileBytes(path, MaxOptionsFileBytes);
  read = r.Ok();
  if (r.Ok()) {
    TOptionNames names;
    names.SkinExists = [&skinFolders](const std::string& name) {
      return std::any_of(skinFolders.begin(), skinFolders.end(),
                         [&name](const std::string& f) { return DirectoryExists(f + name); });
    };
    names.PictureExists = [](const std::string& picture) { return FileExists(picture); };
    options = ReadOptions(TIniFile::Parse(r.Bytes), names);
    return {};
  }
  if (r.Status == TReadStatus::rsMissing) return {};
  bool kept = true;
  return {{UnreadFile(path, r, kept)}};
}
