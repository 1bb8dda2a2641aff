#pragma once
// The personal desktop launcher: its file name and its contents.
#include <functional>
#include <string>

// The launcher's path in `desktopDir` for a user: "<name> - <title>.desktop", with the name's
// "/" replaced so the file stays in the folder, and "(1)", "(2)"… before the extension for
// names already taken. The file is always visible (never starting with "."), and its name
// fits the file system's 255 bytes. `exists` answers whether a path is taken. Paths are UTF-8.
std::string LauncherPath(const std::string& desktopDir, const std::string& userNameUtf8,
                         const std::string& title,
                         const std::function<bool(const std::string&)>& exists);

// One argument of an Exec line, quoted by the Desktop Entry rules.
std::string QuoteExecArgument(const std::string& arg);

// Whether a path can be written into a launcher: its text must be UTF-8.
bool FitsInLauncher(const std::string& path);

// The text of a launcher that starts `exePath` with the user's number and shows the icon
// file or icon theme name `iconPath` (the installed icon's name, the app id, when it is empty).
std::string LauncherText(const std::string& exePath, int userNumber,
                         const std::string& userNameUtf8, const std::string& title,
                         const std::string& iconPath);
