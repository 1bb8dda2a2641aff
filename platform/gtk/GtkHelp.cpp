#include <dlfcn.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "platform/gtk/GtkPlatform.h"

namespace {

gboolean HelpKeyPress(GtkWidget* window, GdkEventKey* e, gpointer) {
  if (e->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_destroy(window);
  return TRUE;
}

void HelpDestroyed(GtkWidget*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

// The window comes up once its page has been laid out, so that it never stands there blank
// while the web engine starts; a page that never says so shows after a while all the same.
constexpr guint kShowAnywayMs = 8000;

struct THelpShow {
  GtkWidget* Window = nullptr;
  guint Timeout = 0;
  bool Shown = false;
};

void ShowHelpWindow(THelpShow& show) {
  if (show.Shown || !show.Window) return;
  show.Shown = true;
  gtk_widget_show(show.Window);
  gtk_window_present(GTK_WINDOW(show.Window));
}

// WEBKIT_LOAD_FINISHED, which also ends a load that failed.
constexpr int kLoadFinished = 3;

void HelpLoadChanged(GtkWidget*, int event, gpointer show) {
  if (event == kLoadFinished) ShowHelpWindow(*static_cast<THelpShow*>(show));
}

gboolean HelpShowAnyway(gpointer show) {
  auto& s = *static_cast<THelpShow*>(show);
  s.Timeout = 0;
  ShowHelpWindow(s);
  return G_SOURCE_REMOVE;
}

// The web engine is loaded the first time the help is opened, so a run that never asks for
// help does not carry its libraries in memory.
struct TWebKit {
  GtkWidget* (*NewView)() = nullptr;
  void* (*NewEphemeralContext)() = nullptr;
  GtkWidget* (*NewViewWithContext)(void*) = nullptr;
  void (*LoadUri)(GtkWidget*, const char*) = nullptr;
  void* (*GetSettings)(GtkWidget*) = nullptr;
  void (*SetAccelerationPolicy)(void*, int) = nullptr;
  void (*SetZoomLevel)(GtkWidget*, double) = nullptr;
  bool Loaded = false;
};

const TWebKit& WebKit() {
  static TWebKit api = [] {
    TWebKit w;
    void* lib = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return w;
    w.NewView = reinterpret_cast<GtkWidget* (*)()>(dlsym(lib, "webkit_web_view_new"));
    w.NewEphemeralContext =
        reinterpret_cast<void* (*)()>(dlsym(lib, "webkit_web_context_new_ephemeral"));
    w.NewViewWithContext = reinterpret_cast<GtkWidget* (*)(void*)>(
        dlsym(lib, "webkit_web_view_new_with_context"));
    w.LoadUri =
        reinterpret_cast<void (*)(GtkWidget*, const char*)>(dlsym(lib, "webkit_web_view_load_uri"));
    w.GetSettings =
        reinterpret_cast<void* (*)(GtkWidget*)>(dlsym(lib, "webkit_web_view_get_settings"));
    w.SetAccelerationPolicy = reinterpret_cast<void (*)(void*, int)>(
        dlsym(lib, "webkit_settings_set_hardware_acceleration_policy"));
    w.SetZoomLevel = reinterpret_cast<void (*)(GtkWidget*, double)>(
        dlsym(lib, "webkit_web_view_set_zoom_level"));
    w.Loaded = w.NewView && w.LoadUri;
    return w;
  }();
  return api;
}

// WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER
constexpr int kAccelerationNever = 2;

}  // namespace

void TGtkPlatform::ShowHelp(const std::string& htmlPathUtf8, int width, int height,
                            int pictureScale) {
  if (CloseRequested_ || DisplayLost_) return;
  TModal modal(*this);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Помощь");
  gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(DialogParent()));
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
  // The size comes in the program's device pixels; GTK sizes its windows in its own units.
  gtk_window_set_default_size(GTK_WINDOW(window), std::max(width / Scale_, 1),
                              std::max(height / Scale_, 1));
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);

  gchar* uri = g_filename_to_uri(htmlPathUtf8.c_str(), nullptr, nullptr);
  const TWebKit& webkit = WebKit();
  THelpShow show;
  show.Window = window;
  bool waitForPage = false;
  GtkWidget* view;
  if (webkit.Loaded) {
    // A static page of our own needs no cookies, cache or storage: an ephemeral context keeps
    // them in memory, so the web engine writes nothing into the user's folders.
    if (webkit.NewEphemeralContext && webkit.NewViewWithContext) {
      void* context = webkit.NewEphemeralContext();
      view = webkit.NewViewWithContext(context);
      g_object_unref(context);
    } else {
      view = webkit.NewView();
    }
    // A static page needs no GPU; not asking for one also spares the OpenGL probe.
    if (webkit.GetSettings && webkit.SetAccelerationPolicy)
      webkit.SetAccelerationPolicy(webkit.GetSettings(view), kAccelerationNever);
    // The page is enlarged as the program's own pictures are, over what the desktop's scale
    // already gives it, and never made smaller than the desktop's size.
    const double zoom = std::max(1.0, static_cast<double>(pictureScale) / Scale_);
    if (webkit.SetZoomLevel && zoom != 1.0) webkit.SetZoomLevel(view, zoom);
    if (uri) {
      g_signal_connect(view, "load-changed", G_CALLBACK(HelpLoadChanged), &show);
      webkit.LoadUri(view, uri);
      waitForPage = true;
    }
  } else {
    // Without the web engine, at least say where the page is.
    std::string text = "Страница помощи: " + htmlPathUtf8;
    view = gtk_label_new(text.c_str());
    gtk_label_set_selectable(GTK_LABEL(view), TRUE);
  }
  g_free(uri);
  gtk_container_add(GTK_CONTAINER(window), view);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Esc reaches the window before the page sees it.
  g_signal_connect(window, "key-press-event", G_CALLBACK(HelpKeyPress), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(HelpDestroyed), loop);
  modal.Track(window);
  gtk_widget_show_all(view);
  if (waitForPage)
    show.Timeout = g_timeout_add(kShowAnywayMs, HelpShowAnyway, &show);
  else
    ShowHelpWindow(show);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  if (show.Timeout) g_source_remove(show.Timeout);
}
