#include "platform/gtk/GtkX11.h"

#include <unistd.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

void (*LostHandler)(void*) = nullptr;
void* LostData = nullptr;

#ifdef GDK_WINDOWING_X11
// Xlib ends the process after this returns; ending it here skips exit handlers that would
// talk to the dead server.
int DisplayIoError(Display*) {
  if (LostHandler) LostHandler(LostData);
  _exit(1);
}
#endif

}  // namespace

void OnDisplayLost(void (*handler)(void*), void* data) {
  LostHandler = handler;
  LostData = data;
#ifdef GDK_WINDOWING_X11
  XSetIOErrorHandler(DisplayIoError);
#endif
}

bool IsX11Window(GdkWindow* window) {
#ifdef GDK_WINDOWING_X11
  return window && GDK_IS_X11_WINDOW(window);
#else
  (void)window;
  return false;
#endif
}
