#include "platform/gtk/GtkWayland.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/Damage.h"
#endif

#ifdef GDK_WINDOWING_WAYLAND

namespace {

// Two would do if the compositor let go of a buffer as soon as the next arrives; a third
// keeps a frame from waiting on one that is late.
constexpr size_t kMaxBuffers = 3;

struct TGlobals {
  wl_shm* Shm = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_subcompositor* Subcompositor = nullptr;
};

}  // namespace

struct TWaylandPresenter::TImpl {
  struct TBuffer {
    TImpl* Owner = nullptr;
    wl_buffer* Buffer = nullptr;
    uint8_t* Data = nullptr;
    size_t Size = 0;
    bool Busy = false;  // the compositor holds it
    TDamage Stale;      // where it differs from the window's image
  };

  wl_display* Display = nullptr;
  TGlobals Globals;
  wl_surface* Surface = nullptr;  // ours, above GTK's
  wl_subsurface* Subsurface = nullptr;
  wl_callback* Frame = nullptr;
  std::vector<std::unique_ptr<TBuffer>> Buffers;
  int Width = 0, Height = 0;
  bool Waiting = false;  // a frame could not go and waits for the compositor
  void (*ReadyCallback)(void*) = nullptr;
  void* ReadyData = nullptr;

  ~TImpl() {
    DropBuffers();
    if (Frame) wl_callback_destroy(Frame);
    if (Subsurface) wl_subsurface_destroy(Subsurface);
    if (Surface) wl_surface_destroy(Surface);
    if (Globals.Subcompositor) wl_subcompositor_destroy(Globals.Subcompositor);
    if (Globals.Compositor) wl_compositor_destroy(Globals.Compositor);
    if (Globals.Shm) wl_shm_destroy(Globals.Shm);
  }

  void DropBuffers() {
    for (auto& b : Buffers) {
      wl_buffer_destroy(b->Buffer);
      munmap(b->Data, b->Size);
    }
    Buffers.clear();
  }

  void TellReady() {
    if (!Waiting || Frame) return;
    Waiting = false;
    if (ReadyCallback) ReadyCallback(ReadyData);
  }

  TBuffer* FreeBuffer() {
    for (auto& b : Buffers)
      if (!b->Busy) return b.get();
    return Buffers.size() < kMaxBuffers ? NewBuffer() : nullptr;
  }

  TBuffer* NewBuffer();
};

namespace {

void BufferReleased(void* data, wl_buffer*) {
  auto* buffer = static_cast<TWaylandPresenter::TImpl::TBuffer*>(data);
  buffer->Busy = false;
  buffer->Owner->TellReady();
}

void FrameDone(void* data, wl_callback* callback, uint32_t) {
  auto* impl = static_cast<TWaylandPresenter::TImpl*>(data);
  wl_callback_destroy(callback);
  impl->Frame = nullptr;
  impl->TellReady();
}

const wl_callback_listener kFrameListener = {FrameDone};
const wl_buffer_listener kBufferListener = {BufferReleased};

void RegistryGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                    uint32_t version) {
  auto& g = *static_cast<TGlobals*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0)
    g.Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    // Version 4 damages in buffer pixels.
    g.Compositor = static_cast<wl_compositor*>(
        wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
  else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
    g.Subcompositor = static_cast<wl_subcompositor*>(
        wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
}

void RegistryGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

// The compositor's globals, bound on a queue of our own so that GDK's events are not
// dispatched from here; the proxies then move to the default queue, which GDK dispatches.
TGlobals BindGlobals(wl_display* display) {
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  TGlobals g;
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapper);
  for (void* proxy : {static_cast<void*>(g.Shm), static_cast<void*>(g.Compositor),
                      static_cast<void*>(g.Subcompositor)})
    if (proxy) wl_proxy_set_queue(static_cast<wl_proxy*>(proxy), nullptr);
  wl_event_queue_destroy(queue);
  return g;
}

}  // namespace

TWaylandPresenter::TImpl::TBuffer* TWaylandPresenter::TImpl::NewBuffer() {
  const int stride = Width * 4;
  const size_t size = static_cast<size_t>(stride) * Height;
  const int fd = memfd_create("vesko-window", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return nullptr;
  }
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(Globals.Shm, fd, static_cast<int32_t>(size));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, Width, Height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  auto b = std::make_unique<TBuffer>();
  b->Owner = this;
  b->Buffer = buffer;
  b->Data = static_cast<uint8_t*>(data);
  b->Size = size;
  b->Stale.Add({0, 0, Width, Height});
  wl_buffer_add_listener(buffer, &kBufferListener, b.get());
  Buffers.push_back(std::move(b));
  return Buffers.back().get();
}

std::unique_ptr<TWaylandPresenter> TWaylandPresenter::Create(GdkWindow* window,
                                                             void (*ready)(void*), void* data) {
  if (!window || !GDK_IS_WAYLAND_WINDOW(window)) return nullptr;
  GdkDisplay* gdisplay = gdk_window_get_display(window);
  wl_display* display = gdk_wayland_display_get_wl_display(gdisplay);
  wl_surface* parent = gdk_wayland_window_get_wl_surface(window);
  if (!display || !parent) return nullptr;
  auto impl = std::make_unique<TImpl>();
  impl->Display = display;
  impl->Globals = BindGlobals(display);
  if (!impl->Globals.Shm || !impl->Globals.Compositor || !impl->Globals.Subcompositor)
    return nullptr;
  // The window's pixels go on a surface of our own laid over GTK's at its origin, committed
  // on its own (desynchronised): GTK's buffers, which it still paints now and then (a new
  // size, a change of focus), stay beneath and never mix with ours.
  impl->Surface = wl_compositor_create_surface(impl->Globals.Compositor);
  impl->Subsurface =
      wl_subcompositor_get_subsurface(impl->Globals.Subcompositor, impl->Surface, parent);
  wl_subsurface_set_desync(impl->Subsurface);
  // The pointer goes through to GTK's surface, which hides it.
  wl_region* none = wl_compositor_create_region(impl->Globals.Compositor);
  wl_surface_set_input_region(impl->Surface, none);
  wl_region_destroy(none);
  impl->ReadyCallback = ready;
  impl->ReadyData = data;
  return std::unique_ptr<TWaylandPresenter>(new TWaylandPresenter(std::move(impl)));
}

TWaylandPresenter::TWaylandPresenter(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}

TWaylandPresenter::~TWaylandPresenter() = default;

bool TWaylandPresenter::CanPresent() {
  TImpl& m = *Impl_;
  bool free = m.Buffers.size() < kMaxBuffers;
  for (auto& b : m.Buffers) free = free || !b->Busy;
  const bool can = free && !m.Frame;
  if (!can) m.Waiting = true;
  return can;
}

bool TWaylandPresenter::Present(const TBitmap& image, const std::vector<TRect>& pieces, int scale) {
  TImpl& m = *Impl_;
  if (image.Empty()) return true;
  if (image.Width() != m.Width || image.Height() != m.Height) {
    // The compositor keeps its own mapping of a buffer it still shows.
    m.DropBuffers();
    m.Width = image.Width();
    m.Height = image.Height();
  }
  const TRect whole{0, 0, m.Width, m.Height};
  for (auto& b : m.Buffers)
    for (const TRect& p : pieces) b->Stale.Add(IntersectRect(p, whole));
  TImpl::TBuffer* buffer = m.Frame ? nullptr : m.FreeBuffer();
  if (!buffer) {
    m.Waiting = true;
    return false;
  }

  cairo_surface_t* surface = image.Surface();
  cairo_surface_flush(surface);
  const uint8_t* source = cairo_image_surface_get_data(surface);
  const int sourceStride = cairo_image_surface_get_stride(surface);
  const int stride = m.Width * 4;
  for (const TRect& r : buffer->Stale.Within(whole)) {
    const size_t left = static_cast<size_t>(r.Left) * 4;
    const size_t bytes = static_cast<size_t>(r.Width()) * 4;
    for (int y = r.Top; y < r.Bottom; ++y)
      std::memcpy(buffer->Data + static_cast<size_t>(y) * stride + left,
                  source + static_cast<size_t>(y) * sourceStride + left, bytes);
  }
  buffer->Stale.Clear();

  wl_surface_attach(m.Surface, buffer->Buffer, 0, 0);
  // GTK sets the scale with its own buffers; a buffer of ours that goes first after a change
  // of scale must not show at twice the size.
  wl_surface_set_buffer_scale(m.Surface, std::max(scale, 1));
  // Damage in buffer pixels where the surface takes it; an older one is damaged whole.
  const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(m.Surface)) >=
                            WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  if (!bufferDamage) wl_surface_damage(m.Surface, 0, 0, INT32_MAX, INT32_MAX);
  for (const TRect& p : pieces) {
    const TRect r = IntersectRect(p, whole);
    if (bufferDamage && !r.IsEmpty())
      wl_surface_damage_buffer(m.Surface, r.Left, r.Top, r.Width(), r.Height());
  }
  m.Frame = wl_surface_frame(m.Surface);
  wl_callback_add_listener(m.Frame, &kFrameListener, &m);
  wl_surface_commit(m.Surface);
  wl_display_flush(m.Display);
  buffer->Busy = true;
  return true;
}

#else  // no Wayland in this GTK

struct TWaylandPresenter::TImpl {};

std::unique_ptr<TWaylandPresenter> TWaylandPresenter::Create(GdkWindow*, void (*)(void*), void*) {
  return nullptr;
}
TWaylandPresenter::TWaylandPresenter(std::unique_ptr<TImpl> impl) : Impl_(std::move(impl)) {}
TWaylandPresenter::~TWaylandPresenter() = default;
bool TWaylandPresenter::CanPresent() { return true; }
bool TWaylandPresenter::Present(const TBitmap&, const std::vector<TRect>&, int) { return true; }

#endif
