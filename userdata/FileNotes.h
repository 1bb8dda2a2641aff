#pragma once
// What the loading and saving of user files must tell the user: nothing here shows anything;
// the window shows the notes in the order they arose.
#include <string>
#include <vector>

struct TFileNote {
  std::string Text;   // UTF-8
  bool Info = false;  // an information, not an error
};
using TFileNotes = std::vector<TFileNote>;

// "Не удалось сохранить файл <path>: …" with the system's reason, the old content kept.
std::string SaveFailedText(const std::string& path, const std::string& error);
