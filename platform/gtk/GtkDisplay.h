#pragma once
// The few questions of the GTK platform that depend on the display system (X11 or Wayland),
// kept apart because the X headers define macros (None, Success, KeyPress…) that clash with
// ordinary names.
#include <gdk/gdk.h>

// True when the window lives on an X server (not Wayland or another GDK backend).
bool IsX11Window(GdkWindow* window);
bool IsX11Display(GdkDisplay* display);

// When the connection to the display is lost (the X server or the Wayland compositor went
// away), `handler` runs and the program then ends with status 1; the handler must not touch
// the display. Set once the display is open.
void OnDisplayLost(void (*handler)(void*), void* data);
