#include <signal.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "platform/RunFolders.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/GtkSessionBus.h"
#include "userdata/ComeForward.h"
#include "userdata/FolderLock.h"
#include "userdata/UserFilesOps.h"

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

// Another run holds the data folder: its window is asked to come forward, or, when that run
// does not answer, the user is told. No second main window opens either way. An installed
// copy is asked on the session bus first, where the desktop expects it; the socket reaches a
// copy that runs without the bus.
int AnotherRunIsThere(const TRunFolders& folders, int* argc, char*** argv) {
  if (folders.Installed && ActivateOverSessionBus(folders.Data)) return 0;
  if (AskToComeForward(folders.Data)) return 0;
  const char* text = "Vesko уже запущен";
  std::fprintf(stderr, "vesko: %s\n", text);
  TGtkPlatform platform;
  if (platform.Init(argc, argv))
    platform.ShowMessage({text, "Vesko", TMsgIcon::Info, TMsgButtons::Ok, TMsgResult::Ok});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  SpeakRussian();
  const TRunFolders folders =
      DecideRunFolders(ExecutableDir(), VESKO_SHARED_FROM_BINARY, SystemEnvironment);
  const std::string& dataDir = folders.Data;
  // An installed copy's first run makes the person's data folder, which the lock lives in;
  // when it cannot, the window says so.
  if (folders.Installed) {
    std::string error;
    MakePrivateFolder(dataDir, error);
  }
  // An earlier version's second start asked with SIGUSR1; such a request must not end this one.
  ::signal(SIGUSR1, SIG_IGN);
  TFolderLock lock;
  std::string lockError;
  switch (lock.Take(dataDir, &lockError)) {
    case TLockState::lsTaken: break;
    case TLockState::lsHeld: return AnotherRunIsThere(folders, &argc, &argv);
    case TLockState::lsBlocked: {
      // Two runs on one folder would write over each other's files.
      const std::string text = "Папку данных " + dataDir +
                               " нельзя закрепить за одной копией Vesko: " + lockError +
                               ". Vesko будет закрыт.";
      std::fprintf(stderr, "vesko: %s\n", text.c_str());
      TGtkPlatform platform;
      if (platform.Init(&argc, &argv))
        platform.ShowMessage({text, "Vesko", TMsgIcon::Error, TMsgButtons::Ok, TMsgResult::Ok});
      return 1;
    }
    case TLockState::lsUnavailable:
      // Nothing can be saved in such a folder either; the program says so when it tries.
      std::fprintf(stderr, "vesko: cannot lock the data folder %s: %s\n", dataDir.c_str(),
                   lockError.c_str());
      break;
  }
  TGtkPlatform platform;
  if (!platform.Init(&argc, &argv)) {
    std::fprintf(stderr, "vesko: cannot open the display\n");
    return 1;
  }
  // Listening from here on: a second start that comes before the window shows finds this run.
  // The installed layout's data folder is the person's own, like the bus name; a portable copy
  // stays off the bus, so that copies of other folders all run.
  if (folders.Installed && lock.Held()) platform.ListenOnSessionBus(dataDir);
  TComeForwardListener comeForward;
  if (lock.Held()) comeForward.Listen(dataDir);
  platform.ListenForComeForward(comeForward.Fd(),
                                [&comeForward] { return comeForward.TakeRequest(); });
  // Every change of the user files goes to the disk through these. VESKO_KILL_AT_FILE_STEP=k
  // makes the program kill itself (SIGKILL) in place of the k-th step, for the real-window
  // tests of a change interrupted at every step.
  TDiskFileOps disk;
  const char* killAt = std::getenv("VESKO_KILL_AT_FILE_STEP");
  const long killStep = killAt ? std::atol(killAt) : 0;
  TCountedFileOps killing(disk, [killStep](long step, const std::string&) {
    if (step == killStep) ::raise(SIGKILL);
    return TResult{};
  });
  IUserFileOps* fileOps = &disk;
  if (killStep > 0) fileOps = &killing;
  TfrmMain frm(platform, *fileOps, std::vector<std::string>(argv + 1, argv + argc), folders);
  // VESKO_TRACE_SCREEN=1 prints the texts of the screen that real-window tests read.
  if (const char* trace = std::getenv("VESKO_TRACE_SCREEN"); trace && *trace && *trace != '0')
    frm.TraceScreen([](const std::string& line) {
      std::fprintf(stderr, "vesko-screen %s\n", line.c_str());
      std::fflush(stderr);
    });
  platform.Attach(frm);
  frm.FormCreate();
  platform.Show();
  int status = platform.Run();
  frm.FormDestroy();
  return status;
}
