/*
 * Builds the notice for a failed save that left the old file intact.
 */
#include "userdata/FileNotes.h"

#include "base/Text.h"

std::string SaveFailedText(const std::string& path, const std::string& error) {
  return "Не удалось сохранить файл " + path + ":\n" + Sentence(error) +
         "\nПрежнее содержимое файла не изменено.";
}
