/*
 * Lets a second start find a running copy through the session bus and bring it forward, but only
 * when both use the same data folder. The running copy registers an application that carries the
 * folder's real path as the state of an action. The second start registers as a launcher, reads
 * that state, compares it with its own path and sends the activation only on a match. Both sides
 * first check that a bus is there, and any failure is a plain null or false.
 */
#include "platform/gtk/GtkSessionBus.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The disabled action whose state is the data folder's real path.
constexpr const char* kFolderAction = "data-folder";
// GApplication exports its object at the application id with dots turned into slashes, so this has
// to change together with kVeskoAppId.
constexpr const char* kObjectPath = "/io/github/vesko/Vesko";
constexpr int kAnswerWaitMs = 3000;

// Resolves symlinks and relative parts so that two spellings of one folder compare equal; empty
// when the folder can't be resolved, which both callers treat as failure.
std::string RealPath(const std::string& dataDir) {
  char real[PATH_MAX];
  return ::realpath(dataDir.c_str(), real) ? std::string(real) : std::string();
}

struct TActivation {
  void (*Activated)(void*);
  void* Data;
};

void Activate(GApplication*, gpointer activation) {
  auto* a = static_cast<TActivation*>(activation);
  a->Activated(a->Data);
}

// A peer on the bus may ask to change any exported action's state; this one keeps its path.
void KeepState(GSimpleAction*, GVariant*, gpointer) {}

}  // namespace

// A set address decides alone: "unix:path=/x" gives true, "autolaunch:" false. Only when it is
// unset or empty does a socket named bus in the runtime directory count.
bool SessionBusAvailable() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return std::strncmp(address, "autolaunch:", 11) != 0;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat s {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &s) == 0 && S_ISSOCK(s.st_mode);
}

// The caller owns the returned reference, and data must stay valid as long as the application can
// be activated.
GtkApplication* RegisterOnSessionBus(const std::string& dataDir, void (*activated)(void*),
                                     void* data) {
  const std::string real = RealPath(dataDir);
  if (real.empty() || !SessionBusAvailable()) return nullptr;
  GtkApplication* app = gtk_application_new(kVeskoAppId, G_APPLICATION_DEFAULT_FLAGS);
  GSimpleAction* folder =
      g_simple_action_new_stateful(kFolderAction, nullptr, g_variant_new_string(real.c_str()));
  g_simple_action_set_enabled(folder, FALSE);
  g_signal_connect(folder, "change-state", G_CALLBACK(KeepState), nullptr);
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(folder));
  g_object_unref(folder);
  g_signal_connect_data(app, "activate", G_CALLBACK(Activate), new TActivation{activated, data},
                        [](gpointer a, GClosure*) { delete static_cast<TActivation*>(a); },
                        GConnectFlags(0));
  GError* error = nullptr;
  // Registration also succeeds when another process holds the name, leaving this one remote, so
  // that case is tested separately.
  if (!g_application_register(G_APPLICATION(app), nullptr, &error) ||
      g_application_get_is_remote(G_APPLICATION(app))) {
    if (error) g_error_free(error);
    g_object_unref(app);
    return nullptr;
  }
  return app;
}

bool ActivateOverSessionBus(const std::string& dataDir) {
  const std::string real = RealPath(dataDir);
  if (real.empty() || !SessionBusAvailable()) return false;
  // A launcher never takes the name itself: with no copy on the bus its registration fails.
  GApplication* app = g_application_new(kVeskoAppId, G_APPLICATION_IS_LAUNCHER);
  GError* error = nullptr;
  bool answered = false;
  if (g_application_register(app, nullptr, &error)) {
    GVariant* state = g_action_group_get_action_state(G_ACTION_GROUP(app), kFolderAction);
    const bool same = state && g_variant_is_of_type(state, G_VARIANT_TYPE_STRING) &&
                      real == g_variant_get_string(state, nullptr);
    if (state) g_variant_unref(state);
    GDBusConnection* bus = g_application_get_dbus_connection(app);
    if (same && bus) {
      // GApplication's own activation, waited for: the answer comes once the running copy has
      // handled it.
      GVariant* reply = g_dbus_connection_call_sync(
          bus, kVeskoAppId, kObjectPath, "org.gtk.Application", "Activate",
          g_variant_new("(a{sv})", nullptr), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
          kAnswerWaitMs, nullptr, &error);
      // An error or no answer within kAnswerWaitMs leaves reply null, so the result is false.
      answered = reply != nullptr;
      if (reply) g_variant_unref(reply);
    }
  }
  if (error) g_error_free(error);
  g_object_unref(app);
  return answered;
}
