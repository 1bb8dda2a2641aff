#include "platform/gtk/GtkX11.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

bool IsX11Window(GdkWindow* window) {
#ifdef GDK_WINDOWING_X11
  return window && GDK_IS_X11_WINDOW(window);
#else
  (void)window;
  return false;
#endif
}
