#pragma once
// The few X11-only questions of the GTK platform, kept apart because the X headers define
// macros (None, Success, KeyPress…) that clash with ordinary names.
#include <gdk/gdk.h>

// True when the window lives on an X server (not Wayland or another GDK backend).
bool IsX11Window(GdkWindow* window);

// When the connection to the X server is lost, `handler` runs and the program then ends with
// status 1; the handler must not touch the display.
void OnDisplayLost(void (*handler)(void*), void* data);
