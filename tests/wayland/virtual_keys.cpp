// Types keys on a Wayland compositor through its virtual keyboard, for the real-window scripts
// as xdotool types them on X.
//
//   vesko_wl_keys [--delay MS] KEY...    a keyboard for these keys alone
//   vesko_wl_keys --serve IN OUT         one keyboard for a whole session: "ready" is written
//                                        to the FIFO OUT once it is in the seat; each line
//                                        read from the FIFO IN is "[--delay MS] KEY...", and
//                                        once its keys are with the compositor "ok" (or
//                                        "error: ...") is written to OUT
//
// KEY is a keysym name as xdotool takes it (f, F1, Return, BackSpace, slash, Up...), with
// modifiers before it joined by "+" (shift+f, ctrl+Return). The keys are the US layout's
// physical keys, sent as evdev codes with the standard evdev keymap: a program that reads the
// hardware codes sees the keys, whatever it makes of them. MS is the pause after each key.
//
// A session's keyboard stays in the seat from start to end. A keyboard made for each call
// comes and goes, and the focused client has to take each new one up before its keys reach it.
//
// Exit status: 0 every key sent, 1 the compositor refused or went away, 2 a bad argument.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

// A key with the modifiers held around it, as evdev codes.
struct TChord {
  std::vector<uint32_t> Modifiers;
  uint32_t Key = 0;
};

// What a line asks for: the pause after each key and the keys.
struct TRequest {
  int DelayMs = 0;
  std::vector<TChord> Chords;
};

class TVirtualKeyboard {
 public:
  ~TVirtualKeyboard();
  // Compiles the evdev keymap the keys are read and sent with. Errors go to stderr.
  bool LoadKeymap();
  // Connects to the compositor of WAYLAND_DISPLAY and adds the keyboard to its seat; the
  // keymap is with the compositor when this returns. Errors go to stderr.
  bool Connect();
  // The chord a key name stands for, or nothing with the reason in `error`.
  std::optional<TChord> Parse(const std::string& name, std::string& error) const;
  // Sends the keys and waits until the compositor has handled every one.
  bool Type(const TRequest& request);
  // Serves a session: lines from `in`, answers to `out`, until the compositor goes away.
  int Serve(const char* in, const char* out);

 private:
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version);
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  std::optional<uint32_t> CodeOf(xkb_keysym_t sym, bool& shifted) const;
  void Send(uint32_t code, bool down);
  bool Roundtrip();

  wl_display* Display_ = nullptr;
  wl_registry* Registry_ = nullptr;
  wl_seat* Seat_ = nullptr;
  zwp_virtual_keyboard_manager_v1* Manager_ = nullptr;
  zwp_virtual_keyboard_v1* Keyboard_ = nullptr;
  xkb_context* Context_ = nullptr;
  xkb_keymap* Keymap_ = nullptr;
  xkb_state* State_ = nullptr;
  uint32_t ShiftCode_ = 0;
  xkb_mod_mask_t Depressed_ = 0, Latched_ = 0, Locked_ = 0;
  xkb_layout_index_t Group_ = 0;
};

// The evdev code of a keyboard code of the keymap.
constexpr uint32_t kEvdevOffset = 8;

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TVirtualKeyboard::~TVirtualKeyboard() {
  if (Keyboard_) zwp_virtual_keyboard_v1_destroy(Keyboard_);
  if (Manager_) zwp_virtual_keyboard_manager_v1_destroy(Manager_);
  if (Seat_) wl_seat_destroy(Seat_);
  if (Registry_) wl_registry_destroy(Registry_);
  if (Display_) {
    // The keyboard leaves the seat before the connection closes.
    wl_display_roundtrip(Display_);
    wl_display_disconnect(Display_);
  }
  if (State_) xkb_state_unref(State_);
  if (Keymap_) xkb_keymap_unref(Keymap_);
  if (Context_) xkb_context_unref(Context_);
}

void TVirtualKeyboard::Global(void* data, wl_registry* registry, uint32_t name,
                              const char* interface, uint32_t /*version*/) {
  auto* self = static_cast<TVirtualKeyboard*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->Seat_)
    self->Seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    self->Manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

bool TVirtualKeyboard::Roundtrip() {
  if (wl_display_roundtrip(Display_) >= 0) return true;
  std::fprintf(stderr, "vesko_wl_keys: the compositor went away (%s)\n", std::strerror(errno));
  return false;
}

bool TVirtualKeyboard::LoadKeymap() {
  Context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  if (Context_) Keymap_ = xkb_keymap_new_from_names(Context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (Keymap_) State_ = xkb_state_new(Keymap_);
  if (!State_) {
    std::fprintf(stderr, "vesko_wl_keys: cannot compile the evdev keymap\n");
    return false;
  }
  bool shifted = false;
  ShiftCode_ = CodeOf(XKB_KEY_Shift_L, shifted).value_or(0);
  return true;
}

bool TVirtualKeyboard::Connect() {
  Display_ = wl_display_connect(nullptr);
  if (!Display_) {
    std::fprintf(stderr, "vesko_wl_keys: cannot connect to the compositor\n");
    return false;
  }
  Registry_ = wl_display_get_registry(Display_);
  static const wl_registry_listener listener = {Global, GlobalRemove};
  wl_registry_add_listener(Registry_, &listener, this);
  if (!Roundtrip()) return false;
  if (!Seat_ || !Manager_) {
    std::fprintf(stderr, "vesko_wl_keys: the compositor offers no %s\n",
                 Seat_ ? "virtual keyboard" : "seat");
    return false;
  }
  Keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(Manager_, Seat_);

  char* text = xkb_keymap_get_as_string(Keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (!text) return false;
  // The compositor maps the file and reads the text with its terminating zero.
  const size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("vesko-keymap", MFD_CLOEXEC);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < size;) {
    const ssize_t n = write(fd, text + done, size - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  std::free(text);
  if (!written) {
    std::fprintf(stderr, "vesko_wl_keys: cannot write the keymap (%s)\n", std::strerror(errno));
    if (fd >= 0) close(fd);
    return false;
  }
  zwp_virtual_keyboard_v1_keymap(Keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<uint32_t>(size));
  close(fd);
  // The compositor has the keymap before the first key; a refusal shows as an error here.
  return Roundtrip();
}

// The first key that gives the keysym on the first level of the US layout, else one that gives
// it with Shift (then `shifted` is set).
std::optional<uint32_t> TVirtualKeyboard::CodeOf(xkb_keysym_t sym, bool& shifted) const {
  for (xkb_level_index_t level : {0u, 1u}) {
    for (xkb_keycode_t code = xkb_keymap_min_keycode(Keymap_);
         code <= xkb_keymap_max_keycode(Keymap_); ++code) {
      const xkb_keysym_t* syms = nullptr;
      const int n = xkb_keymap_key_get_syms_by_level(Keymap_, code, 0, level, &syms);
      for (int i = 0; i < n; ++i)
        if (syms[i] == sym && code >= kEvdevOffset) {
          shifted = level == 1;
          return code - kEvdevOffset;
        }
    }
  }
  return std::nullopt;
}

std::optional<TChord> TVirtualKeyboard::Parse(const std::string& name, std::string& error) const {
  // xdotool's short names of the modifiers.
  static const std::pair<const char*, const char*> kModifiers[] = {
      {"shift", "Shift_L"}, {"ctrl", "Control_L"}, {"control", "Control_L"},
      {"alt", "Alt_L"},     {"super", "Super_L"},  {"meta", "Meta_L"}};
  TChord chord;
  std::stringstream parts(name);
  std::vector<std::string> words;
  for (std::string word; std::getline(parts, word, '+');) words.push_back(word);
  if (words.empty() || words.back().empty()) {
    error = "no key in '" + name + "'";
    return std::nullopt;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    for (const auto& [shortName, symName] : kModifiers)
      if (word == shortName) word = symName;
    const xkb_keysym_t sym = xkb_keysym_from_name(word.c_str(), XKB_KEYSYM_NO_FLAGS);
    bool shifted = false;
    const std::optional<uint32_t> code =
        sym == XKB_KEY_NoSymbol ? std::nullopt : CodeOf(sym, shifted);
    if (!code) {
      error = "no key gives '" + words[i] + "' on the US layout";
      return std::nullopt;
    }
    // A key that needs Shift holds it, once however often it is asked for (shift+F).
    auto hold = [&chord](uint32_t m) {
      if (std::find(chord.Modifiers.begin(), chord.Modifiers.end(), m) == chord.Modifiers.end())
        chord.Modifiers.push_back(m);
    };
    if (shifted) hold(ShiftCode_);
    if (i + 1 < words.size())
      hold(*code);
    else
      chord.Key = *code;
  }
  return chord;
}

void TVirtualKeyboard::Send(uint32_t code, bool down) {
  zwp_virtual_keyboard_v1_key(
      Keyboard_, NowMs(), code,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  // The compositor takes a virtual keyboard's modifiers from the client alone: they follow
  // each key through the keymap, as on a real keyboard.
  xkb_state_update_key(State_, code + kEvdevOffset, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  const xkb_mod_mask_t depressed = xkb_state_serialize_mods(State_, XKB_STATE_MODS_DEPRESSED);
  const xkb_mod_mask_t latched = xkb_state_serialize_mods(State_, XKB_STATE_MODS_LATCHED);
  const xkb_mod_mask_t locked = xkb_state_serialize_mods(State_, XKB_STATE_MODS_LOCKED);
  const xkb_layout_index_t group = xkb_state_serialize_layout(State_, XKB_STATE_LAYOUT_EFFECTIVE);
  if (depressed == Depressed_ && latched == Latched_ && locked == Locked_ && group == Group_)
    return;
  Depressed_ = depressed;
  Latched_ = latched;
  Locked_ = locked;
  Group_ = group;
  zwp_virtual_keyboard_v1_modifiers(Keyboard_, depressed, latched, locked, group);
}

bool TVirtualKeyboard::Type(const TRequest& request) {
  for (const TChord& chord : request.Chords) {
    for (uint32_t m : chord.Modifiers) Send(m, true);
    Send(chord.Key, true);
    Send(chord.Key, false);
    for (auto m = chord.Modifiers.rbegin(); m != chord.Modifiers.rend(); ++m) Send(*m, false);
    if (request.DelayMs > 0) {
      if (wl_display_flush(Display_) < 0) return Roundtrip();
      std::this_thread::sleep_for(std::chrono::milliseconds(request.DelayMs));
    }
  }
  return Roundtrip();
}

// The request in the words, or nothing with the reason in `error`.
std::optional<TRequest> ParseRequest(const TVirtualKeyboard& keyboard,
                                     const std::vector<std::string>& words, std::string& error) {
  TRequest request;
  size_t i = 0;
  if (i < words.size() && words[i] == "--delay") {
    char* end = nullptr;
    const long ms = i + 1 < words.size() ? std::strtol(words[i + 1].c_str(), &end, 10) : -1;
    if (ms < 0 || ms > 60000 || !end || *end) {
      error = "--delay takes milliseconds";
      return std::nullopt;
    }
    request.DelayMs = static_cast<int>(ms);
    i += 2;
  }
  for (; i < words.size(); ++i) {
    std::optional<TChord> chord = keyboard.Parse(words[i], error);
    if (!chord) return std::nullopt;
    request.Chords.push_back(*chord);
  }
  if (request.Chords.empty()) error = "no keys";
  return request.Chords.empty() ? std::nullopt : std::optional(request);
}

bool Answer(int out, const std::string& text) {
  const std::string line = text + "\n";
  return write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

int TVirtualKeyboard::Serve(const char* in, const char* out) {
  // Both ends are opened for reading and writing: neither open waits for the other side, and
  // the last writer leaving is no end of the input.
  const int inFd = open(in, O_RDWR | O_CLOEXEC);
  const int outFd = open(out, O_RDWR | O_CLOEXEC);
  if (inFd < 0 || outFd < 0) {
    std::fprintf(stderr, "vesko_wl_keys: cannot open %s and %s (%s)\n", in, out,
                 std::strerror(errno));
    return 1;
  }
  if (!Answer(outFd, "ready")) return 1;
  std::string pending;
  for (;;) {
    if (wl_display_flush(Display_) < 0 && errno != EAGAIN) return Roundtrip() ? 0 : 1;
    pollfd fds[2] = {{wl_display_get_fd(Display_), POLLIN, 0}, {inFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    // The compositor sends nothing but errors and its end.
    if (fds[0].revents && wl_display_dispatch(Display_) < 0) {
      std::fprintf(stderr, "vesko_wl_keys: the compositor went away\n");
      return 1;
    }
    if (!(fds[1].revents & POLLIN)) continue;
    char buffer[4096];
    const ssize_t n = read(inFd, buffer, sizeof buffer);
    if (n <= 0) continue;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      std::stringstream line(pending.substr(0, eol));
      pending.erase(0, eol + 1);
      std::vector<std::string> words;
      for (std::string word; line >> word;) words.push_back(word);
      std::string error;
      const std::optional<TRequest> request = ParseRequest(*this, words, error);
      if (!request) {
        Answer(outFd, "error: " + error);
        continue;
      }
      if (!Type(*request)) {
        Answer(outFd, "error: the compositor went away");
        return 1;
      }
      Answer(outFd, "ok");
    }
  }
}

int Usage() {
  std::fprintf(stderr, "usage: vesko_wl_keys [--delay MS] KEY... | --serve IN OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  TVirtualKeyboard keyboard;
  if (!keyboard.LoadKeymap()) return 1;
  if (args[0] == "--serve") {
    if (args.size() != 3) return Usage();
    if (!keyboard.Connect()) return 1;
    return keyboard.Serve(args[1].c_str(), args[2].c_str());
  }
  // The keys are read before the keyboard is made, so that a bad name sends nothing.
  std::string error;
  const std::optional<TRequest> request = ParseRequest(keyboard, args, error);
  if (!request) {
    std::fprintf(stderr, "vesko_wl_keys: %s\n", error.c_str());
    return 2;
  }
  if (!keyboard.Connect()) return 1;
  return keyboard.Type(*request) ? 0 : 1;
}
