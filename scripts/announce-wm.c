// Makes the root window announce a window manager (_NET_SUPPORTING_WM_CHECK), as every desktop
// does. On a bare X server GTK asks the server for it again on every frame it draws, which is
// not what the program costs on a desktop.
// Build: cc -O2 -o announce-wm announce-wm.c -lX11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window root = DefaultRootWindow(d);
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  XChangeProperty(d, root, check, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&root, 1);
  XChangeProperty(d, root, name, utf8, 8, PropModeReplace, (unsigned char*)"none", 4);
  XCloseDisplay(d);
  return 0;
}
