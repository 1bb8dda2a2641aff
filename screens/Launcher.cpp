#include "screens/Launcher.h"

#include "base/FileNames.h"
#include "platform/RunFolders.h"

namespace {

const std::string kExtension = ".desktop";
// The longest file name most Linux file systems take, in bytes.
const size_t kMaxNameBytes = 255;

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

// `s` cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& s, size_t bytes) {
  if (s.size() <= bytes) return s;
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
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
  // A launcher the user cannot see is no use: no hidden name, and never ".desktop" alone.
  if (base.empty()) base = title;
  if (!base.empty() && base[0] == '.') base[0] = '_';
  std::string folder =
      desktopDir.empty() || desktopDir.back() == '/' ? desktopDir : desktopDir + "/";
  auto candidate = [&](const std::string& suffix) {
    return folder + CutUtf8(base, kMaxNameBytes - suffix.size()) + suffix;
  };
  std::string path = candidate(kExtension);
  for (int n = 1; exists(path); ++n)
    path = candidate(std::string("(").append(std::to_string(n)).append(")").append(kExtension));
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

bool FitsInLauncher(const std::string& path) { return IsValidUtf8(path); }

std::string LauncherText(const std::string& exePath, int userNumber,
                         const std::string& userNameUtf8, const std::string& title,
                         const std::string& iconPath) {
  std::string number = std::to_string(userNumber);
  std::string exec = QuoteExecArgument(exePath) + " " + number;
  // Desktops look for the program itself before they expand "%%", so a path with a percent
  // sign is handed to the shell, which runs it as given.
  if (exePath.find('%') != std::string::npos)
    exec = "/bin/sh -c " + QuoteExecArgument("exec \"$0\" \"$@\"") + " " +
           QuoteExecArgument(exePath) + " " + number;
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=" + EscapeValue(userNameUtf8 + " - " + title) + "\n";
  text += "Exec=" + EscapeValue(exec) + "\n";
  text += "Icon=" + EscapeValue(iconPath.empty() ? std::string(kAppId) : iconPath) + "\n";
  text += "Terminal=false\n";
  text += "Categories=Education;\n";
  return text;
}
