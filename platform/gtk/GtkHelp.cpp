#include <gtk/gtk.h>
#ifdef VESKO_HAVE_WEBKIT
#include <webkit2/webkit2.h>
#endif

#include <algorithm>

#include "platform/gtk/GtkPlatform.h"

namespace {

gboolean HelpKeyPress(GtkWidget* window, GdkEventKey* e, gpointer) {
  if (e->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_destroy(window);
  return TRUE;
}

void HelpDestroyed(GtkWidget*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

}  // namespace

void TGtkPlatform::ShowHelp(const std::string& htmlPathUtf8, int width, int height) {
  TModal modal(*this);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Помощь");
  gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(DialogParent()));
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(window), std::max(width, 1), std::max(height, 1));
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER_ON_PARENT);

  gchar* uri = g_filename_to_uri(htmlPathUtf8.c_str(), nullptr, nullptr);
#ifdef VESKO_HAVE_WEBKIT
  GtkWidget* view = webkit_web_view_new();
  // A static page needs no GPU; not asking for one also spares the OpenGL probe.
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (uri) webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
#else
  GtkWidget* view = gtk_label_new(uri ? uri : htmlPathUtf8.c_str());
  gtk_label_set_selectable(GTK_LABEL(view), TRUE);
#endif
  g_free(uri);
  gtk_container_add(GTK_CONTAINER(window), view);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Esc reaches the window before the page sees it.
  g_signal_connect(window, "key-press-event", G_CALLBACK(HelpKeyPress), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(HelpDestroyed), loop);
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
}
