// Sounds through the desktop's event-sound service (libcanberra with the freedesktop sound
// theme), which honours the desktop's own switch for event sounds. The library is loaded with
// dlopen, so that the program runs without it, silently. A worker thread of its own plays the
// sounds: a keystroke or a paint only puts an event in its queue.
#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/RunFolders.h"
#include "platform/gtk/GtkPlatform.h"

namespace {

struct TCanberra {
  using TCreate = int (*)(void**);
  using TChangeProps = int (*)(void*, ...);
  using TPlay = int (*)(void*, uint32_t, ...);
  TCreate Create = nullptr;
  TChangeProps ChangeProps = nullptr;
  TPlay Play = nullptr;
  bool Loaded() const { return Create && ChangeProps && Play; }
};

TCanberra LoadCanberra() {
  TCanberra c;
  void* lib = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return c;
  c.Create = reinterpret_cast<TCanberra::TCreate>(dlsym(lib, "ca_context_create"));
  c.ChangeProps = reinterpret_cast<TCanberra::TChangeProps>(dlsym(lib, "ca_context_change_props"));
  c.Play = reinterpret_cast<TCanberra::TPlay>(dlsym(lib, "ca_context_play"));
  return c;
}

// The freedesktop sound theme's names.
const char* EventId(TSoundEvent e) {
  switch (e) {
    case TSoundEvent::Divergence: return "dialog-warning";
    case TSoundEvent::Finished: return "complete";
    case TSoundEvent::Record: return "message-new-instant";
    case TSoundEvent::Key: return "audio-volume-change";
  }
  return "bell";
}

class TSoundPlayer {
 public:
  static TSoundPlayer& Instance() {
    // Never destroyed: the worker may still be inside the library when the program ends.
    static TSoundPlayer* player = new TSoundPlayer;
    return *player;
  }

  void Post(TSoundEvent e) {
    {
      std::lock_guard<std::mutex> lock(Mutex_);
      if (!Started_) {
        Started_ = true;
        // A worker that cannot start leaves the program silent, not ended.
        try {
          std::thread([this] { Run(); }).detach();
          Running_ = true;
        } catch (const std::system_error&) {
        }
      }
      if (!Running_) return;
      // A queue that does not drain (no sound service) stays short; clicks give way first.
      if (Queue_.size() >= 8) return;
      Queue_.push_back(e);
    }
    Ready_.notify_one();
  }

 private:
  void Run() {
    const TCanberra ca = LoadCanberra();
    void* context = nullptr;
    if (ca.Loaded() && ca.Create(&context) == 0)
      ca.ChangeProps(context, "application.name", "Vesko", "application.id", kAppId,
                     static_cast<const char*>(nullptr));
    for (;;) {
      TSoundEvent e;
      {
        std::unique_lock<std::mutex> lock(Mutex_);
        Ready_.wait(lock, [this] { return !Queue_.empty(); });
        e = Queue_.front();
        Queue_.pop_front();
      }
      if (!context) continue;
      ca.Play(context, 0, "event.id", EventId(e), "canberra.cache-control", "permanent",
              static_cast<const char*>(nullptr));
    }
  }

  std::mutex Mutex_;
  std::condition_variable Ready_;
  std::deque<TSoundEvent> Queue_;
  bool Started_ = false;
  bool Running_ = false;
};

}  // namespace

void TGtkPlatform::PlaySound(TSoundEvent event) { TSoundPlayer::Instance().Post(event); }
