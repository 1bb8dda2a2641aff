#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "platform/gtk/GtkPlatform.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  TGtkPlatform platform;
  if (!platform.Init(&argc, &argv)) {
    std::fprintf(stderr, "vesko: cannot open the display\n");
    return 1;
  }
  TfrmMain frm(platform, std::vector<std::string>(argv + 1, argv + argc), ExecutableDir());
  platform.Attach(frm);
  frm.FormCreate();
  platform.Show();
  int status = platform.Run();
  frm.FormDestroy();
  return status;
}
