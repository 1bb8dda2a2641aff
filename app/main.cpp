#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "platform/RunFolders.h"
#include "platform/gtk/GtkPlatform.h"

// The way from the installed program's folder to what it ships, set by the build from the
// install's folder names.
#ifndef VESKO_SHARED_FROM_BINARY
#define VESKO_SHARED_FROM_BINARY "../share/vesko"
#endif

namespace {

// The program speaks Russian whatever the desktop's language, and so should the texts that
// GTK puts on its own dialogs (the colour chooser, the file dialog). Messages only: numbers,
// dates and the rest keep the user's settings. gettext ignores LANGUAGE under the plain C
// locale, so that one is swapped for its UTF-8 twin.
void SpeakRussian() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0))
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", "ru", 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  SpeakRussian();
  TGtkPlatform platform;
  if (!platform.Init(&argc, &argv)) {
    std::fprintf(stderr, "vesko: cannot open the display\n");
    return 1;
  }
  TfrmMain frm(platform, std::vector<std::string>(argv + 1, argv + argc),
               DecideRunFolders(ExecutableDir(), VESKO_SHARED_FROM_BINARY, SystemEnvironment));
  platform.Attach(frm);
  frm.FormCreate();
  platform.Show();
  int status = platform.Run();
  frm.FormDestroy();
  return status;
}
