#pragma once
// The desktop's own way for a second start to reach the running copy: the installed program
// registers as the unique GtkApplication of its desktop id on the session bus, and a second
// start activates it there. The bus name is one for the person, not one for a data folder, so
// the running copy also shows its data folder's real path (as the state of a disabled action),
// and a second start activates it only when that is its own folder.
#include <string>

typedef struct _GtkApplication GtkApplication;

// The desktop entry's id: the application's id on the bus, the Wayland app id and the X11
// class, so that docks and window switchers tie the window to its entry and icon.
inline constexpr const char* kVeskoAppId = "io.github.vesko.Vesko";

// True when a session bus can be reached without starting one: GDBus would otherwise run
// dbus-launch on an X display, which makes a bus that outlives the program.
bool SessionBusAvailable();

// Registers the application for dataDir (which this process has locked) as the one on the bus;
// activated(data) runs in the main loop at each activation. Null when the bus cannot be used
// or another copy (of another data folder) is registered already.
GtkApplication* RegisterOnSessionBus(const std::string& dataDir, void (*activated)(void*),
                                     void* data);

// Activates the copy registered on the bus if it holds dataDir; true once it has answered.
bool ActivateOverSessionBus(const std::string& dataDir);
