#include "userdata/FileNotes.h"

std::string SaveFailedText(const std::string& path, const std::string& error) {
  return "Не удалось сохранить файл " + path + ":\n" + error +
         "\nПрежнее содержимое файла не изменено.";
}
