// F1 and F10 of the ready screen: the help window and the personal desktop launcher.
#include <sys/stat.h>

#include <filesystem>

#include "base/FileRead.h"
#include "base/Text.h"
#include "screens/Launcher.h"
#include "screens/ReadyScreen.h"
#include "userdata/AtomicFile.h"

namespace {

const char* const kTitle = "Vesko";

}  // namespace

void TReadyScreen::ShowHelp() {
  C.Platform.Minimize();
  int width = static_cast<int>(RoundHalfEven(C.Platform.ScreenWidth() * 0.75));
  int height = static_cast<int>(RoundHalfEven(C.Platform.ScreenHeight() * 0.75));
  C.Platform.ShowHelp(C.Folders.Help + "main.html", width, height, C.Skin.PictureScale);
  // Closing the help brings the main window back maximised; its activation repaints it.
  C.Platform.RestoreMaximized();
}

void TReadyScreen::CreateShortcut() {
  int user = C.Users.SelectedUser;
  if (user < 1 || user > C.Users.UserCount) return;
  std::string desktop = C.Platform.DesktopFolder();
  std::error_code ec;
  std::filesystem::create_directories(desktop, ec);  // a fresh account may have none yet
  std::string exe = ExecutablePath();
  if (!FitsInLauncher(exe)) {
    // A launcher is UTF-8 text; a path in another encoding cannot be written into it, and a
    // launcher that cannot start is worse than none.
    C.Host.ErrorMessage(
        "Не удалось создать ярлык: в пути к программе " + exe +
        " есть символы не в кодировке UTF-8, а рабочий стол принимает в ярлыке только "
        "её. Переместите программу в папку с другим именем.");
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  // A portable copy names the icon file beside it, which shows wherever it runs from; an
  // installed copy names its icon in the desktop's theme.
  std::string icon = C.Folders.LauncherIcon;
  if (icon.find('/') != std::string::npos && (!FileExists(icon) || !FitsInLauncher(icon)))
    icon.clear();
  std::string nameUtf8 = Cp1251ToUtf8(C.Users.UserNames[static_cast<size_t>(user - 1)]);
  std::string path = LauncherPath(desktop, nameUtf8, kTitle, [](const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
  });
  // Desktops start only executable launchers.
  const TResult written =
      WriteNewFile(path, LauncherText(exe, user, nameUtf8, kTitle, icon), 0755);
  if (written.Ok()) {
    C.Host.Message(
        {"Ваш ярлык успешно создан", kTitle, TMsgIcon::None, TMsgButtons::Ok, TMsgResult::Ok});
  } else {
    C.Host.ErrorMessage("Не удалось создать ярлык " + path + ":\n" + Sentence(written.Error().Error));
  }
  C.Host.Invalidate(C.Layout.ClientRegion);
}
