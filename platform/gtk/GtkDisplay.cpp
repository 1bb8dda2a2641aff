#include "platform/gtk/GtkDisplay.h"

#include <unistd.h>

#include <cstring>
#include <string>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

void (*LostHandler)(void*) = nullptr;
void* LostData = nullptr;

void RunLostHandler() {
  void (*handler)(void*) = LostHandler;
  LostHandler = nullptr;
  if (handler) handler(LostData);
}

#ifdef GDK_WINDOWING_X11
// Xlib ends the process after this returns; ending it here skips exit handlers that would
// talk to the dead server.
int DisplayIoError(Display*) {
  RunLostHandler();
  _exit(1);
}
#endif

// GDK's Wayland backend has no hook for a lost compositor: it logs a message ("Error flushing
// display: Broken pipe", "Error reading events from display…", "Error 71 (Protocol error)
// dispatching to Wayland display.") and calls _exit at once. The message is the last moment
// the program still runs, so the handler runs from the log writer, before the message goes out.
bool IsLostConnection(const char* domain, const char* message) {
  if (!domain || !message || std::strcmp(domain, "Gdk") != 0) return false;
  const bool error =
      std::strncmp(message, "Error", 5) == 0 || std::strstr(message, "Lost connection");
  return error && (std::strstr(message, "display") || std::strstr(message, "Wayland") ||
                   std::strstr(message, "compositor"));
}

GLogWriterOutput LogWriter(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  // Called from C: nothing may be thrown out of it, and a message that cannot be looked at
  // still goes out.
  try {
    std::string domain, message;
    for (gsize i = 0; i < count; ++i) {
      std::string* to = std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 ? &domain
                        : std::strcmp(fields[i].key, "MESSAGE") == 0   ? &message
                                                                       : nullptr;
      if (!to || !fields[i].value) continue;
      const char* text = static_cast<const char*>(fields[i].value);
      // A length of -1 marks a string that ends with a zero byte.
      *to = fields[i].length < 0 ? std::string(text) : std::string(text, fields[i].length);
    }
    if (LostHandler && IsLostConnection(domain.c_str(), message.c_str())) RunLostHandler();
  } catch (...) {
  }
  return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

void OnDisplayLost(void (*handler)(void*), void* data) {
  LostHandler = handler;
  LostData = data;
#ifdef GDK_WINDOWING_X11
  XSetIOErrorHandler(DisplayIoError);
#endif
  static bool writerSet = false;
  if (!writerSet) {
    writerSet = true;
    g_log_set_writer_func(LogWriter, nullptr, nullptr);
  }
}

bool IsX11Window(GdkWindow* window) {
#ifdef GDK_WINDOWING_X11
  return window && GDK_IS_X11_WINDOW(window);
#else
  (void)window;
  return false;
#endif
}

bool IsX11Display(GdkDisplay* display) {
#ifdef GDK_WINDOWING_X11
  return display && GDK_IS_X11_DISPLAY(display);
#else
  (void)display;
  return false;
#endif
}
