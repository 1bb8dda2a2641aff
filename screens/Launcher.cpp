#include "screens/Launcher.h"

namespace {

const std::string kExtension = ".desktop";

// A value of a Desktop Entry string key: backslashes and control characters escaped.
std::string EscapeValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string LauncherPath(const std::string& desktopDir, const std::string& userNameUtf8,
                         const std::string& title,
                         const std::function<bool(const std::string&)>& exists) {
  std::string name = userNameUtf8;
  for (char& c : name)
    if (c == '/') c = '_';
  std::string base = name + " - " + title;
  // Everything from the last full stop of the file name on gives way to the extension.
  auto dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  std::string folder = desktopDir.empty() || desktopDir.back() == '/' ? desktopDir : desktopDir + "/";
  std::string path = folder + base + kExtension;
  for (int n = 1; exists(path); ++n) path = folder + base + "(" + std::to_string(n) + ")" + kExtension;
  return path;
}

std::string QuoteExecArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';  // a literal percent sign is written twice
    out += c;
  }
  out += '"';
  return out;
}

std::string LauncherText(const std::string& exePath, int userNumber,
                         const std::string& userNameUtf8, const std::string& title) {
  std::string exec = QuoteExecArgument(exePath) + " " + std::to_string(userNumber);
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=" + EscapeValue(userNameUtf8 + " - " + title) + "\n";
  text += "Exec=" + EscapeValue(exec) + "\n";
  text += "Icon=vesko\n";
  text += "Terminal=false\n";
  text += "Categories=Education;\n";
  return text;
}
