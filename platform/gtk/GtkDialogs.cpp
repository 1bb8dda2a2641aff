#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Text.h"
#include "platform/AnyCasePattern.h"
#include "platform/KeyCodes.h"
#include "platform/gtk/GtkPlatform.h"

namespace {

GtkMessageType MessageType(TMsgIcon icon) {
  switch (icon) {
    case TMsgIcon::Info: return GTK_MESSAGE_INFO;
    case TMsgIcon::Error: return GTK_MESSAGE_ERROR;
    case TMsgIcon::Question: return GTK_MESSAGE_QUESTION;
    case TMsgIcon::None: break;
  }
  return GTK_MESSAGE_OTHER;
}

const char* IconName(TMsgIcon icon) {
  switch (icon) {
    case TMsgIcon::Info: return "dialog-information";
    case TMsgIcon::Error: return "dialog-error";
    case TMsgIcon::Question: return "dialog-question";
    case TMsgIcon::None: break;
  }
  return nullptr;
}

// Д and Н answer a question, by the letter or by its key on the Russian layout (L and Y),
// whatever layout the desktop has active.
gboolean QuestionKeyPress(GtkWidget* dialog, GdkEventKey* e, gpointer) {
  if (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
  const TVirtualKey key = VirtualKeyFromKeycode(e->hardware_keycode);
  const guint letter = gdk_keyval_to_lower(e->keyval);
  if (key == 'L' || letter == GDK_KEY_Cyrillic_de) {
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
    return TRUE;
  }
  if (key == 'Y' || letter == GDK_KEY_Cyrillic_en) {
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
    return TRUE;
  }
  return FALSE;
}

// Long words (a long user name, a path) break anywhere rather than widen the box past the
// screen; `chars` is the widest line in average characters.
void WrapMessage(GtkWidget* dialog, int chars) {
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* c = children; c; c = c->next) {
    if (!GTK_IS_LABEL(c->data)) continue;
    GtkLabel* label = GTK_LABEL(c->data);
    gtk_label_set_line_wrap(label, TRUE);
    gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(label, chars);
  }
  g_list_free(children);
}

// A file name in a message may hold bytes that are not UTF-8; GTK draws only valid text.
std::string ValidUtf8(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  std::string out(valid);
  g_free(valid);
  return out;
}

int ResponseOf(TMsgResult r) {
  switch (r) {
    case TMsgResult::Ok: return GTK_RESPONSE_OK;
    case TMsgResult::Yes: return GTK_RESPONSE_YES;
    case TMsgResult::No: return GTK_RESPONSE_NO;
    case TMsgResult::Cancel: break;
  }
  return GTK_RESPONSE_CANCEL;
}

}  // namespace

TMsgResult TGtkPlatform::ShowMessage(const TMessageBox& box) {
  // Closed without a button: a plain box counts as acknowledged, a question as declined.
  const TMsgResult unanswered = box.Buttons == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Ok;
  if (DisplayLost_ || SignalClose_) {
    // Nowhere to show it, or nobody to answer while the session ends: whoever started the
    // program may still read it, and a failed save shows in the exit status.
    std::fprintf(stderr, "vesko: %s\n", box.Text.c_str());
    if (box.Icon == TMsgIcon::Error) UnshownError_ = true;
    return unanswered;
  }
  TModal modal(*this);
  GtkWidget* dialog = gtk_message_dialog_new(
      GTK_WINDOW(DialogParent()),
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      MessageType(box.Icon), GTK_BUTTONS_NONE, "%s", ValidUtf8(box.Text).c_str());
  // Russian like the question above them, whatever the desktop's language.
  if (box.Buttons == TMsgButtons::YesNo)
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Нет", GTK_RESPONSE_NO, "Да", GTK_RESPONSE_YES,
                           nullptr);
  else
    gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_OK);
  gtk_window_set_title(GTK_WINDOW(dialog), ValidUtf8(box.Title).c_str());
  gtk_window_set_position(GTK_WINDOW(dialog),
                          DialogParent() ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), ResponseOf(box.Default));
  // About 10 px a character of the dialog font, with room for the icon and the margins.
  WrapMessage(dialog, std::clamp((ScreenW_ - 160) / 10, 20, 60));
  if (const char* icon = IconName(box.Icon)) {
    // GTK 3 no longer draws the icon of the message type by itself.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
    gtk_widget_set_valign(image, GTK_ALIGN_START);
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
  }
  if (box.Buttons == TMsgButtons::YesNo)
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(QuestionKeyPress), nullptr);
  modal.Track(dialog);
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  switch (response) {
    case GTK_RESPONSE_YES: return TMsgResult::Yes;
    case GTK_RESPONSE_NO: return TMsgResult::No;
    case GTK_RESPONSE_OK: return TMsgResult::Ok;
    default: break;
  }
  return unanswered;
}

std::optional<TColor> TGtkPlatform::ChooseColor(TColor initial) {
  if (CloseRequested_ || DisplayLost_) return std::nullopt;
  TModal modal(*this);
  GtkWidget* dialog = gtk_color_chooser_dialog_new("Цвет", GTK_WINDOW(DialogParent()));
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
  // The same words as on the picture dialog's buttons.
  if (GtkWidget* b = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL))
    gtk_button_set_label(GTK_BUTTON(b), "Отмена");
  if (GtkWidget* b = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
    gtk_button_set_label(GTK_BUTTON(b), "Выбрать");
  GdkRGBA rgba{((initial >> 16) & 0xFF) / 255.0, ((initial >> 8) & 0xFF) / 255.0,
               (initial & 0xFF) / 255.0, 1.0};
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
  modal.Track(dialog);
  std::optional<TColor> result;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
    auto channel = [](double v) {
      return static_cast<TColor>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    result =
        0xFF000000u | (channel(rgba.red) << 16) | (channel(rgba.green) << 8) | channel(rgba.blue);
  }
  gtk_widget_destroy(dialog);
  return result;
}

std::optional<std::string> TGtkPlatform::ChoosePicture(const std::vector<TFileFilter>& filters) {
  return ChooseFile(filters, G_USER_DIRECTORY_PICTURES);
}

std::optional<std::string> TGtkPlatform::ChooseTextFile(const std::vector<TFileFilter>& filters) {
  return ChooseFile(filters, G_USER_DIRECTORY_DOCUMENTS);
}

std::optional<std::string> TGtkPlatform::ChooseFile(const std::vector<TFileFilter>& filters,
                                                    int userDir) {
  if (CloseRequested_ || DisplayLost_) return std::nullopt;
  TModal modal(*this);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      "Открыть", GTK_WINDOW(DialogParent()), GTK_FILE_CHOOSER_ACTION_OPEN, "_Отмена",
      GTK_RESPONSE_CANCEL, "_Открыть", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_default_size(GTK_WINDOW(dialog), std::min(900, ScreenW_ * 4 / 5),
                              std::min(600, ScreenH_ * 4 / 5));
  // The chooser resizes itself when shown, from the font size, and outgrew a 1024x768 screen,
  // its buttons below the bottom edge. A maximum size holds it in.
  GdkGeometry most{};
  most.max_width = ScreenW_ * 4 / 5;
  most.max_height = ScreenH_ * 4 / 5;
  gtk_window_set_geometry_hints(GTK_WINDOW(dialog), nullptr, &most, GDK_HINT_MAX_SIZE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // Start among the user's pictures or documents rather than in an empty list of recent files.
  const char* start = g_get_user_special_dir(static_cast<GUserDirectory>(userDir));
  gtk_file_chooser_set_current_folder(
      GTK_FILE_CHOOSER(dialog),
      start && g_file_test(start, G_FILE_TEST_IS_DIR) ? start : g_get_home_dir());
  for (const TFileFilter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, Cp1251ToUtf8(f.Name).c_str());
    // GTK matches patterns case-sensitively; pictures are often named IMG_0001.JPG.
    for (const std::string& pattern : f.Patterns)
      gtk_file_filter_add_pattern(filter, AnyCasePattern(pattern).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
  }
  modal.Track(dialog);
  std::optional<std::string> result;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      // File names are UTF-8 here; a name in another encoding is passed on as it is.
      result = std::string(name);
      g_free(name);
    }
  }
  gtk_widget_destroy(dialog);
  return result;
}

std::string TGtkPlatform::DesktopFolder() const {
  std::string folder;
  if (const char* d = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP)) folder = d;
  if (folder.empty()) folder = std::string(g_get_home_dir()) + "/Desktop";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
