// Never run: linked against the web engine only so that dpkg-shlibdeps can tell which version
// of it the package needs. The program itself loads the engine when the help is first opened,
// and these are the functions it takes from it.
extern "C" {
void* webkit_web_view_new();
void webkit_web_view_load_uri(void*, const char*);
void* webkit_web_view_get_settings(void*);
void webkit_settings_set_hardware_acceleration_policy(void*, int);
void webkit_web_view_set_zoom_level(void*, double);
}

int main(int argc, char**) {
  if (argc > 1000) {
    void* view = webkit_web_view_new();
    webkit_web_view_load_uri(view, "");
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view), 2);
    webkit_web_view_set_zoom_level(view, 1.0);
  }
  return 0;
}
