#include "platform/gtk/GtkPlatform.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <signal.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/HandlerFailure.h"
#include "platform/KeyCodes.h"
#include "platform/KeyDispatch.h"
#include "platform/gtk/GtkDisplay.h"
#include "platform/gtk/GtkSessionBus.h"
#include "platform/gtk/GtkWayland.h"

namespace {

constexpr const char* kAppId = kVeskoAppId;

// VESKO_TRACE_STARTUP=1 prints the wall clock (seconds since the epoch) and the CPU time
// used so far at each start-up step to stderr, for timing the start from outside.
bool TraceStartup() {
  static const bool on = [] {
    const char* v = std::getenv("VESKO_TRACE_STARTUP");
    return v && *v && *v != '0';
  }();
  return on;
}

void TraceStep(const char* step) {
  if (!TraceStartup()) return;
  timespec t{}, cpu{};
  clock_gettime(CLOCK_REALTIME, &t);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::fprintf(stderr, "vesko-startup %s %lld.%06ld cpu %.1f ms\n", step,
               static_cast<long long>(t.tv_sec), t.tv_nsec / 1000,
               cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
}

}  // namespace

// GTK's signal handlers, with access to the platform's private handlers.
struct TGtkSignals {
  // An exception must not unwind through GLib: the failure is reported once, and the window
  // saves and closes.
  template <class TPlatformPtr, class THandler>
  static void Guarded(TPlatformPtr self, THandler&& handler) {
    auto* p = static_cast<TGtkPlatform*>(self);
    GuardHandler(std::forward<THandler>(handler),
                 [p](const std::string& what) { p->HandlerFailed(what); });
  }
  template <class TPlatformPtr, class THandler>
  static gboolean Guarded(TPlatformPtr self, gboolean fallback, THandler&& handler) {
    auto* p = static_cast<TGtkPlatform*>(self);
    return GuardHandler(
        std::forward<THandler>(handler), [p](const std::string& what) { p->HandlerFailed(what); },
        fallback);
  }
  static void LockKeys(GdkKeymap* /*keymap*/, gpointer self) {
    Guarded(self, [&] {
      auto* p = static_cast<TGtkPlatform*>(self);
      if (p->Events_ && !p->Failed()) p->Events_->LockKeysChanged();
    });
  }
  static gboolean Draw(GtkWidget* w, cairo_t* cr, gpointer self) {
    return Guarded(self, TRUE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      // The image replaces what it covers; only a larger window needs black around it.
      if (p->Image_.Width() < gtk_widget_get_allocated_width(w) * p->Scale_ ||
          p->Image_.Height() < gtk_widget_get_allocated_height(w) * p->Scale_) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
      }
      if (!p->Image_.Empty()) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        p->SetImageSource(cr);
        cairo_paint(cr);
      }
      if (p->Painted_ && !p->DrawnPainted_) {
        p->DrawnPainted_ = true;
        TraceStep("first-screen-drawn");
      }
      // GTK's first frame of the window on Wayland: the compositor has configured it, and the
      // program's first paint, waiting for it, may go (in an idle, after this frame's commit).
      if (!p->GtkDrawnOnce_) {
        p->GtkDrawnOnce_ = true;
        if (p->FrameClock_) p->SchedulePaint();
      }
      return TRUE;
    });
  }
  static gboolean Map(GtkWidget*, GdkEvent*, gpointer) {
    TraceStep("mapped");
    return FALSE;
  }
  static void SizeAllocate(GtkWidget*, GdkRectangle* a, gpointer self) {
    Guarded(self, [&] { static_cast<TGtkPlatform*>(self)->Resized(a->width, a->height); });
  }
  static void ScaleFactor(GObject*, GParamSpec*, gpointer self) {
    Guarded(self, [&] { static_cast<TGtkPlatform*>(self)->ScaleChanged(); });
  }
  static void Realize(GtkWidget*, gpointer self) {
    Guarded(self, [&] { static_cast<TGtkPlatform*>(self)->ApplyCursor(); });
  }
  static gboolean KeyPress(GtkWidget*, GdkEventKey* e, gpointer self) {
    return Guarded(self, TRUE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->KeyPressed(e);
      return TRUE;
    });
  }
  static gboolean KeyRelease(GtkWidget*, GdkEventKey* e, gpointer self) {
    return Guarded(self, TRUE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->KeyReleased(e);
      return TRUE;
    });
  }
  static gboolean FocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
    return Guarded(self, FALSE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->FocusIn();
      return FALSE;
    });
  }
  static gboolean FocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
    return Guarded(self, FALSE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->FocusOut();
      return FALSE;
    });
  }
  static gboolean WindowState(GtkWidget*, GdkEventWindowState* e, gpointer self) {
    return Guarded(self, FALSE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      if (e->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) {
        p->Fullscreen_ = e->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
        if (p->Fullscreen_) p->WasFullscreen_ = true;
      }
      if ((e->changed_mask & GDK_WINDOW_STATE_ICONIFIED) &&
          !(e->new_window_state & GDK_WINDOW_STATE_ICONIFIED))
        p->Deiconified();
      return FALSE;
    });
  }
  static gboolean Delete(GtkWidget*, GdkEvent*, gpointer self) {
    return Guarded(self, TRUE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->RequestClose(false);
      return TRUE;  // the window goes when the platform does
    });
  }
  // Ending the session or a kill closes the window like its close button, so nothing is lost.
  static gboolean EndSignal(gpointer self) {
    return Guarded(self, G_SOURCE_CONTINUE, [&]() -> gboolean {
      static_cast<TGtkPlatform*>(self)->RequestClose(true);
      return G_SOURCE_CONTINUE;
    });
  }
  // Another start on the same data folder asks this window to come forward instead.
  static gboolean ComeForward(gint, GIOCondition, gpointer self) {
    return Guarded(self, G_SOURCE_CONTINUE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      if (p->TakeComeForward_ && p->TakeComeForward_()) p->ComeForward();
      return G_SOURCE_CONTINUE;
    });
  }
  // The same request through the application's activation on the session bus.
  static void Activated(void* self) {
    Guarded(self, [&] { static_cast<TGtkPlatform*>(self)->ComeForward(); });
  }
  static gboolean CloseIdle(gpointer self) {
    return Guarded(self, G_SOURCE_REMOVE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      p->CloseSource_ = 0;
      // Inside a later nested loop of the same handler: its end schedules this again.
      if (!p->Nested()) p->Close();
      return G_SOURCE_REMOVE;
    });
  }
  // Once: on Wayland presenting a window that is being mapped maps it again.
  static gboolean PresentOnMap(GtkWidget* window, GdkEvent*, gpointer) {
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(PresentOnMap), nullptr);
    gtk_window_present(GTK_WINDOW(window));
    return FALSE;
  }
  // The compositor's pace: the pieces invalidated since the last frame are painted as the
  // frame begins and go out with it.
  static void FrameUpdate(GdkFrameClock*, gpointer self) {
    Guarded(self, [&] {
      auto* p = static_cast<TGtkPlatform*>(self);
      // Painting waits until the compositor can take the frame (WaylandReady asks again).
      if (p->Wayland_ && p->GtkDrawnOnce_ && !p->Wayland_->CanPresent()) return;
      if (p->PaintSource_) {
        g_source_remove(p->PaintSource_);
        p->PaintSource_ = 0;
      }
      p->PaintPending();
    });
  }
  static void WaylandReady(void* self) {
    Guarded(self, [&] {
      auto* p = static_cast<TGtkPlatform*>(self);
      p->SendUnsent();
      if (!p->Invalid_.Empty()) p->SchedulePaint();
    });
  }
  static gboolean SetFlag(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  }
  static gboolean IconifyIdle(gpointer self) {
    return Guarded(self, G_SOURCE_REMOVE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      p->IconifySource_ = 0;
      if (p->Window_) gtk_window_iconify(GTK_WINDOW(p->Window_));
      return G_SOURCE_REMOVE;
    });
  }
  static void DisplayLost(void* self) {
    Guarded(self, [&] { static_cast<TGtkPlatform*>(self)->DisplayLost(); });
  }
  static gboolean PaintIdle(gpointer self) {
    return Guarded(self, G_SOURCE_REMOVE, [&]() -> gboolean {
      auto* p = static_cast<TGtkPlatform*>(self);
      p->PaintSource_ = 0;
      p->PaintPending();
      return G_SOURCE_REMOVE;
    });
  }
  static gboolean Timer(gpointer data) {
    // A failed step keeps its source, which the timer's stop removes.
    return Guarded(static_cast<TGtkPlatform::TTimerSlot*>(data)->Owner, G_SOURCE_CONTINUE,
                   [&]() -> gboolean {
                     auto* slot = static_cast<TGtkPlatform::TTimerSlot*>(data);
                     TGtkPlatform* p = slot->Owner;
                     const guint source = slot->Source;
                     if (p->Events_ && !p->Failed()) p->Events_->TimerFired(slot->Id);
                     // An animation step paints at once rather than in one more turn of the main
                     // loop; on Wayland it waits for the compositor's next frame.
                     if (p->PaintSource_ && !p->Paced()) {
                       g_source_remove(p->PaintSource_);
                       p->PaintSource_ = 0;
                       p->PaintPending();
                     }
                     // The handler may have stopped or restarted this timer; a restart owns a new
                     // source.
                     return slot->Source == source ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
                   });
  }
};

TGtkPlatform::TGtkPlatform() = default;

TGtkPlatform::~TGtkPlatform() {
  for (auto& t : Timers_)
    if (t.Source) g_source_remove(t.Source);
  if (PaintSource_) g_source_remove(PaintSource_);
  if (CloseSource_) g_source_remove(CloseSource_);
  if (IconifySource_) g_source_remove(IconifySource_);
  if (ComeForwardSource_) g_source_remove(ComeForwardSource_);
  if (FrameClock_) g_signal_handlers_disconnect_by_data(FrameClock_, this);
  Wayland_.reset();
  // The keymap belongs to the display and outlives this window.
  if (GdkDisplay* display = gdk_display_get_default())
    if (GdkKeymap* keymap = gdk_keymap_get_for_display(display))
      g_signal_handlers_disconnect_by_data(keymap, this);
  if (Window_) gtk_widget_destroy(Window_);
  if (App_) g_object_unref(App_);
  if (Loop_) g_main_loop_unref(Loop_);
}

bool TGtkPlatform::Init(int* argc, char*** argv) {
  // GTK would otherwise probe OpenGL at start, loading a software renderer for nothing.
  setenv("GDK_GL", "disable", 1);
  TraceStep("init");
  g_set_prgname(kAppId);
  // GTK would make the X11 class from the program's name with its first letter capitalised;
  // its own option sets it as the display opens. The arguments GTK leaves go back to the caller.
  static std::string classOption = std::string("--class=") + kAppId;
  std::vector<char*> args;
  if (*argc > 0) args.push_back((*argv)[0]);
  args.push_back(classOption.data());
  for (int i = 1; i < *argc; ++i) args.push_back((*argv)[i]);
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;
  char** given = args.data();
  const bool opened = gtk_init_check(&count, &given);
  for (int i = 0; i < count; ++i) (*argv)[i] = given[i];
  (*argv)[count] = nullptr;
  *argc = count;
  if (!opened) return false;
  // After GDK has opened the display: it sets an X error handler of its own then.
  OnDisplayLost(TGtkSignals::DisplayLost, this);
  TraceStep("gtk-ready");
  g_set_application_name("Vesko");

  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor_at_point(display, 0, 0);
  GdkRectangle geometry{0, 0, 1024, 768};
  if (monitor) gdk_monitor_get_geometry(monitor, &geometry);
  Scale_ = monitor ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
  ScreenW_ = ClientW_ = std::max(geometry.width, 1) * Scale_;
  ScreenH_ = ClientH_ = std::max(geometry.height, 1) * Scale_;

  for (int i = 0; i < tiCount; ++i) Timers_[i] = {this, static_cast<TTimerId>(i), 0};

  Window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(Window_);
  gtk_window_set_title(w, "Vesko");
  gtk_window_set_decorated(w, FALSE);
  gtk_widget_set_app_paintable(Window_, TRUE);
  // On X11 the draw handler puts the finished image with one copy: GTK's extra buffer adds
  // nothing. On Wayland only GTK's buffered paint commits the window's pixels.
  if (IsX11Display(display)) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(Window_, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  gtk_widget_set_can_focus(Window_, TRUE);
  gtk_window_set_default_size(w, std::max(geometry.width, 1), std::max(geometry.height, 1));
  gtk_window_move(w, geometry.x, geometry.y);
  gtk_widget_add_events(Window_, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                     GDK_STRUCTURE_MASK);
  g_signal_connect(Window_, "draw", G_CALLBACK(TGtkSignals::Draw), this);
  g_signal_connect(Window_, "size-allocate", G_CALLBACK(TGtkSignals::SizeAllocate), this);
  g_signal_connect(Window_, "notify::scale-factor", G_CALLBACK(TGtkSignals::ScaleFactor), this);
  g_signal_connect(Window_, "realize", G_CALLBACK(TGtkSignals::Realize), this);
  g_signal_connect(Window_, "key-press-event", G_CALLBACK(TGtkSignals::KeyPress), this);
  g_signal_connect(Window_, "key-release-event", G_CALLBACK(TGtkSignals::KeyRelease), this);
  g_signal_connect(Window_, "focus-in-event", G_CALLBACK(TGtkSignals::FocusIn), this);
  g_signal_connect(Window_, "focus-out-event", G_CALLBACK(TGtkSignals::FocusOut), this);
  g_signal_connect(Window_, "window-state-event", G_CALLBACK(TGtkSignals::WindowState), this);
  if (TraceStartup()) g_signal_connect(Window_, "map-event", G_CALLBACK(TGtkSignals::Map), this);
  g_signal_connect(Window_, "delete-event", G_CALLBACK(TGtkSignals::Delete), this);
  if (GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(Window_)))
    g_signal_connect(keymap, "state-changed", G_CALLBACK(TGtkSignals::LockKeys), this);
  gtk_widget_realize(Window_);
  TraceStep("window-created");
  Loop_ = g_main_loop_new(nullptr, FALSE);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(sig, TGtkSignals::EndSignal, this);
  return true;
}

void TGtkPlatform::Show() {
  // Made once, here: an image made while the window is realised would be made again.
  if (Image_.Empty()) Image_ = CreateImage(ClientW_, ClientH_);
  TraceStep("image-created");
  gtk_widget_show(Window_);
  if (!IsX11Window(gtk_widget_get_window(Window_))) {
    FrameClock_ = gtk_widget_get_frame_clock(Window_);
    if (FrameClock_)
      g_signal_connect(FrameClock_, "update", G_CALLBACK(TGtkSignals::FrameUpdate), this);
    Wayland_ =
        TWaylandPresenter::Create(gtk_widget_get_window(Window_), TGtkSignals::WaylandReady, this);
  }
  gtk_window_fullscreen(GTK_WINDOW(Window_));
  gtk_window_present(GTK_WINDOW(Window_));
  // The window goes up now, before the first paint with all its loading.
  gdk_display_flush(gtk_widget_get_display(Window_));
  TraceStep("shown");
  if (Events_) Events_->FormShow();
  Invalidate({0, 0, ClientW_, ClientH_});
}

void TGtkPlatform::ListenForComeForward(int fd, std::function<bool()> takeRequest) {
  TakeComeForward_ = std::move(takeRequest);
  if (fd >= 0) ComeForwardSource_ = g_unix_fd_add(fd, G_IO_IN, TGtkSignals::ComeForward, this);
}

bool TGtkPlatform::ListenOnSessionBus(const std::string& dataDir) {
  if (App_ || !Window_) return false;
  TraceStep("bus");
  App_ = RegisterOnSessionBus(dataDir, TGtkSignals::Activated, this);
  TraceStep("bus-registered");
  if (!App_) return false;
  gtk_application_add_window(App_, GTK_WINDOW(Window_));
  return true;
}

void TGtkPlatform::ComeForward() {
  if (Window_ && gtk_widget_get_visible(Window_) && !DisplayLost_) RestoreMaximized();
}

int TGtkPlatform::Run() {
  if (!QuitRequested_) g_main_loop_run(Loop_);
  return ExitCode_;
}

void TGtkPlatform::QuitLoop() {
  QuitRequested_ = true;
  if (g_main_loop_is_running(Loop_)) g_main_loop_quit(Loop_);
}

// ---- painting ----

void TGtkPlatform::Invalidate(const TRect& r) {
  if (Painting_ || r.IsEmpty()) return;
  Invalid_.Add(r);
  SchedulePaint();
}

bool TGtkPlatform::Paced() const { return FrameClock_ && Painted_; }

void TGtkPlatform::SchedulePaint() {
  if (Paced()) {
    gdk_frame_clock_request_phase(FrameClock_, GDK_FRAME_CLOCK_PHASE_UPDATE);
    return;
  }
  // Before GTK's own redraw, so that one frame carries the new pixels.
  if (!PaintSource_)
    PaintSource_ =
        g_idle_add_full(G_PRIORITY_HIGH_IDLE + 15, TGtkSignals::PaintIdle, this, nullptr);
}

void TGtkPlatform::PaintPending() {
  if (Painting_ || !Events_ || Image_.Empty() || Failed()) return;
  // On Wayland the first paint, which may open message boxes, waits until the compositor
  // has the window: a box mapped before its parent would lose the keyboard to it.
  if (FrameClock_ && !GtkDrawnOnce_) return;
  const TRect client{0, 0, ClientW_, ClientH_};
  const TRect clip = IntersectRect(Invalid_.Bounds(), client);
  const std::vector<TRect> pieces = Invalid_.Within(client);
  Invalid_.Clear();
  if (clip.IsEmpty()) return;
  Painting_ = true;
  {
    TCanvas canvas(Image_);
    canvas.SetClip(clip, pieces);
    Events_->FormPaint(canvas, clip);
  }
  cairo_surface_flush(Image_.Surface());
  Painting_ = false;
  if (!Painted_) {
    TraceStep("first-paint-done");
    // The first paint loads everything; what loading freed goes back to the system.
    malloc_trim(0);
  }
  Painted_ = true;
  Present(pieces);
}

// New pixels go to an X window at once, from the shared image straight to the server: going
// through GTK's frame clock costs several more turns of the main loop for every animation
// step. Elsewhere (Wayland, a window not on screen) GTK's redraw carries them. Only the
// pieces that were painted go, not the rectangle around them: the server's share of a
// keystroke follows the keys and lines it changed, not the window's size.
void TGtkPlatform::Present(const std::vector<TRect>& pieces) {
  if (!Window_) return;
  GdkWindow* gw = gtk_widget_get_realized(Window_) ? gtk_widget_get_window(Window_) : nullptr;
  if (gw && IsX11Window(gw) && gdk_window_is_viewable(gw)) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* cr = gdk_cairo_create(gw);
    G_GNUC_END_IGNORE_DEPRECATIONS
    SetImageSource(cr);
    for (const TRect& p : pieces) cairo_rectangle(cr, p.Left, p.Top, p.Width(), p.Height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // An image the server cannot share (no shared memory on this display; such an image
    // belongs to no display) goes through Cairo's own copy of the window, which only a flush
    // sends.
    if (!cairo_surface_get_device(Image_.Surface())) cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
    gdk_display_flush(gdk_window_get_display(gw));
    if (!DrawnPainted_) {
      DrawnPainted_ = true;
      TraceStep("first-screen-drawn");
    }
    return;
  }
  if (Wayland_ && GtkDrawnOnce_) {
    for (const TRect& p : pieces) Unsent_.Add(p);
    SendUnsent();
    return;
  }
  // GTK's units: the rectangles that cover every device pixel of the pieces.
  const int s = Scale_;
  for (const TRect& p : pieces) {
    const int left = p.Left / s, top = p.Top / s;
    gtk_widget_queue_draw_area(Window_, left, top, (p.Right + s - 1) / s - left,
                               (p.Bottom + s - 1) / s - top);
  }
}

void TGtkPlatform::SendUnsent() {
  if (Unsent_.Empty() || Image_.Empty()) return;
  if (!Wayland_->Present(Image_, Unsent_.Within({0, 0, ClientW_, ClientH_}), Scale_)) return;
  Unsent_.Clear();
  if (Painted_ && !DrawnPainted_) {
    DrawnPainted_ = true;
    TraceStep("first-screen-drawn");
  }
}

// One pixel of the image on one device pixel of the window: cairo's user space on the window
// is in GTK's units, so with a scale it is undone for the image, which then goes unresampled.
void TGtkPlatform::SetImageSource(cairo_t* cr) const {
  if (Scale_ > 1) cairo_scale(cr, 1.0 / Scale_, 1.0 / Scale_);
  cairo_set_source_surface(cr, Image_.Surface(), 0, 0);
  if (Scale_ > 1) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
}

// The window's pixels in memory that the X server shares where it can: sending them (by
// `Present` or by the draw handler) then needs no second client-side copy for the upload.
// A new image starts black.
TBitmap TGtkPlatform::CreateImage(int width, int height) const {
  GdkWindow* gw =
      Window_ && gtk_widget_get_realized(Window_) ? gtk_widget_get_window(Window_) : nullptr;
  if (gw) {
    TBitmap shared = TBitmap::Adopt(
        gdk_window_create_similar_image_surface(gw, CAIRO_FORMAT_RGB24, width, height, 1));
    if (!shared.Empty()) return shared;
  }
  return TBitmap::Create(width, height, false);
}

void TGtkPlatform::ScaleChanged() {
  const int scale = std::max(gtk_widget_get_scale_factor(Window_), 1);
  if (scale == Scale_) return;
  ScreenW_ = ScreenW_ / Scale_ * scale;
  ScreenH_ = ScreenH_ / Scale_ * scale;
  const int before = Scale_;
  Scale_ = scale;
  // Before the window has its image the sizes are all there is to change. After, the client
  // keeps its old size in device pixels until Resized makes the image at the new one.
  if (Image_.Empty()) {
    ClientW_ = ClientW_ / before * scale;
    ClientH_ = ClientH_ / before * scale;
    return;
  }
  Resized(gtk_widget_get_allocated_width(Window_), gtk_widget_get_allocated_height(Window_));
}

void TGtkPlatform::Resized(int width, int height) {
  width = std::max(width, 1) * Scale_;
  height = std::max(height, 1) * Scale_;
  if (width == ClientW_ && height == ClientH_ && !Image_.Empty()) return;
  if (Image_.Empty() && !gtk_widget_get_realized(Window_)) {
    // Allocated while it is being realised: the image, shared with the server, comes with
    // the window's showing.
    ClientW_ = width;
    ClientH_ = height;
    return;
  }
  // Pixels that nobody repaints keep what they showed.
  TBitmap image = CreateImage(width, height);
  // A new segment starts black; one that held an earlier image may not.
  TCanvas(image).Clear(0xFF000000u);
  if (!Image_.Empty()) {
    TCanvas c(image);
    c.DrawImage(Image_, 0, 0);
  }
  Image_ = image;
  ClientW_ = width;
  ClientH_ = height;
  if (Events_) Events_->FormResize();
  Invalidate({0, 0, ClientW_, ClientH_});
}

void TGtkPlatform::ProcessMessages() {
  if (DisplayLost_) return;
  // A request to close that arrives meanwhile waits until the caller has finished its work
  // (entering a user saves nothing before the user's files are loaded).
  ++ProcessingMessages_;
  if (PaintSource_) {
    g_source_remove(PaintSource_);
    PaintSource_ = 0;
  }
  PaintPending();
  if (Wayland_ && GtkDrawnOnce_) {
    // The image may have changed inside the paint that calls us (the splash).
    if (Painting_) Unsent_.Add({0, 0, ClientW_, ClientH_});
    SendUnsent();
    // What the caller is about to do holds the main loop: the frame goes now, or as soon as
    // the compositor has shown the one before, within a tenth of a second.
    bool late = false;
    const guint deadline = g_timeout_add(100, TGtkSignals::SetFlag, &late);
    while (!Unsent_.Empty() && !late && !DisplayLost_) gtk_main_iteration_do(TRUE);
    if (!late) g_source_remove(deadline);
  } else if (Window_ && gtk_widget_get_realized(Window_)) {
    // The image may have changed inside the paint that calls us (the splash).
    gtk_widget_queue_draw(Window_);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(gtk_widget_get_window(Window_), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(gtk_widget_get_display(Window_));
  }
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  --ProcessingMessages_;
  LeftNested();
}

// ---- timers ----

void TGtkPlatform::StartTimer(TTimerId id, int intervalMs) {
  TTimerSlot& t = Timers_[id];
  if (t.Source) g_source_remove(t.Source);
  t.Source = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max(intervalMs, 1)),
                                TGtkSignals::Timer, &t, nullptr);
}

int64_t TGtkPlatform::MonotonicMs() const { return g_get_monotonic_time() / 1000; }

void TGtkPlatform::StopTimer(TTimerId id) {
  TTimerSlot& t = Timers_[id];
  if (t.Source) g_source_remove(t.Source);
  t.Source = 0;
}

// ---- keys ----

void TGtkPlatform::KeyPressed(const GdkEventKey* e) {
  TVirtualKey key = VirtualKeyFromKeycode(e->hardware_keycode);
  if (key == vk::Capital) CapsHeld_ = true;
  if (!Events_ || key == 0 || Failed()) return;
  TShiftState s;
  // The event's state is from before this key went down; a modifier counts as held.
  s.Shift = (e->state & GDK_SHIFT_MASK) || key == vk::LShift || key == vk::RShift;
  s.Ctrl = (e->state & GDK_CONTROL_MASK) || key == vk::LControl || key == vk::RControl;
  s.Alt = (e->state & GDK_MOD1_MASK) || key == vk::LMenu || key == vk::RMenu;
  s.CapsLock = (e->state & GDK_LOCK_MASK) || CapsHeld_;
  SendKeyPress(*Events_, key, s);
}

void TGtkPlatform::KeyReleased(const GdkEventKey* e) {
  if (VirtualKeyFromKeycode(e->hardware_keycode) == vk::Capital) CapsHeld_ = false;
}

// ---- activation ----

void TGtkPlatform::FocusIn() {
  // Coming back from one of our own dialogs is not an activation of the application.
  if (ModalDepth_ > 0 || AppActive_ || Failed()) return;
  AppActive_ = true;
  Iconified_ = false;
  CapsHeld_ = false;
  // A compositor that tiles the window while another one has the keyboard lets it go back
  // to full screen only when asked.
  if (WasFullscreen_ && !Fullscreen_ && Window_) gtk_window_fullscreen(GTK_WINDOW(Window_));
  if (!Events_) return;
  Events_->FormActivate();
  Events_->AppEventsRestore();
}

void TGtkPlatform::FocusOut() {
  if (ModalDepth_ > 0 || !AppActive_ || Failed()) return;
  AppActive_ = false;
  if (Events_) Events_->AppEventsDeactivate();
}

void TGtkPlatform::Deiconified() {
  Iconified_ = false;
  if (Events_) Events_->AppEventsRestore();
}

void TGtkPlatform::Minimize() {
  if (!Window_) return;
  Iconified_ = true;
  if (IsX11Window(gtk_widget_get_window(Window_))) {
    gtk_window_iconify(GTK_WINDOW(Window_));
    return;
  }
  // On Wayland a window of ours that opens next is a transient of this one, which every
  // compositor shows above its full-screen parent, while a minimised parent may take it out
  // of sight; so the window is minimised only if no such window follows in this turn.
  if (!IconifySource_) IconifySource_ = g_idle_add(TGtkSignals::IconifyIdle, this);
}

// Window managers hide the dialogs of an iconified window with it, and a window that was never
// shown can parent nothing.
GtkWidget* TGtkPlatform::DialogParent() const {
  return Iconified_ || !Window_ || !gtk_widget_get_visible(Window_) ? nullptr : Window_;
}

void TGtkPlatform::RestoreMaximized() {
  if (!Window_) return;
  Iconified_ = false;
  gtk_window_deiconify(GTK_WINDOW(Window_));
  gtk_window_fullscreen(GTK_WINDOW(Window_));
  gtk_window_present(GTK_WINDOW(Window_));
}

void TGtkPlatform::ShowCursor(bool visible) {
  CursorVisible_ = visible;
  ApplyCursor();
}

void TGtkPlatform::ApplyCursor() {
  if (DisplayLost_ || !Window_ || !gtk_widget_get_realized(Window_)) return;
  GdkWindow* gw = gtk_widget_get_window(Window_);
  if (CursorVisible_) {
    gdk_window_set_cursor(gw, nullptr);
    return;
  }
  GdkCursor* blank = gdk_cursor_new_for_display(gdk_window_get_display(gw), GDK_BLANK_CURSOR);
  gdk_window_set_cursor(gw, blank);
  g_object_unref(blank);
}

bool TGtkPlatform::CapsLockOn() const {
  GdkDisplay* display = gdk_display_get_default();
  GdkKeymap* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
  return keymap && gdk_keymap_get_caps_lock_state(keymap);
}

void TGtkPlatform::ReturnFreedMemory() { malloc_trim(0); }

int32_t TGtkPlatform::LocalDate() const {
  const time_t now = time(nullptr);
  struct tm local {};
  if (!localtime_r(&now, &local)) return 0;
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

unsigned TGtkPlatform::RandomSeed() const {
  return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
}

// ---- ending ----

void TGtkPlatform::Close() {
  if (Closing_) return;
  Closing_ = true;
  // The close's own failure: what it saved before stays; the message below says so.
  if (Events_)
    GuardHandler([this] { Events_->FormClose(); },
                 [this](const std::string& text) {
                   if (Failed_) return;
                   Failed_ = true;
                   Failure_ = text;
                 });
  // A save that failed while nobody could be asked is at least told by the exit status.
  ExitCode_ = UnshownError_ || Failed() ? 1 : 0;
  if (Failed()) ShowFailure();
  QuitLoop();
}

void TGtkPlatform::HandlerFailed(const std::string& what) noexcept {
  try {
    std::fprintf(stderr, "vesko: внутренняя ошибка: %s\n", what.c_str());
    if (Failed()) {
      // A failure while the first one is being dealt with: end without more.
      ExitCode_ = 1;
      QuitLoop();
      return;
    }
    Failed_ = true;
    Failure_ = what;
    // Inside the close itself: the files are as far as it got.
    if (Closing_) {
      ExitCode_ = 1;
      if (!DisplayLost_) ShowFailure();
      QuitLoop();
      return;
    }
    // Our windows close, and once no handler of ours is still running the window saves what
    // the user has and closes (at once when none is).
    RequestClose(false);
  } catch (...) {
    ExitCode_ = 1;
    QuitLoop();
  }
}

void TGtkPlatform::ShowFailure() {
  if (DisplayLost_ || !Window_) return;
  TMessageBox box;
  gchar* valid = g_utf8_make_valid(Failure_.c_str(), -1);
  box.Text = HandlerFailureMessage(valid);
  g_free(valid);
  box.Title = "Vesko";
  box.Icon = TMsgIcon::Error;
  // The window's keys and timers stay with the window, which no longer answers them.
  ShowMessage(box);
}

void TGtkPlatform::RequestClose(bool bySignal) {
  CloseRequested_ = true;
  SignalClose_ = SignalClose_ || bySignal;
  for (TModal* m = Innermost_; m; m = m->Outer_) m->Dismiss();
  // Already closing (a message of the saving was open): it goes on without waiting for one.
  if (Closing_) return;
  // From the main loop itself the window closes now; inside a nested loop, the handler that
  // runs it finishes first (see LeftNested).
  if (!Nested()) Close();
}

// The end of a modal window or of ProcessMessages: a request to close that came meanwhile
// runs as soon as the handler around it has returned to the main loop.
void TGtkPlatform::LeftNested() {
  if (!CloseRequested_ || Closing_ || Nested() || CloseSource_) return;
  CloseSource_ = g_idle_add_full(G_PRIORITY_HIGH, TGtkSignals::CloseIdle, this, nullptr);
}

void TGtkPlatform::DisplayLost() {
  DisplayLost_ = true;
  if (Closing_) return;
  Closing_ = true;
  if (Events_) Events_->FormClose();
}

void TGtkPlatform::Terminate(int exitCode) {
  ExitCode_ = exitCode;
  if (Window_) {
    gtk_widget_hide(Window_);
    gdk_display_flush(gtk_widget_get_display(Window_));
  }
  std::exit(exitCode);
}

TGtkPlatform::TModal::TModal(TGtkPlatform& p)
    : P_(p), CursorWas_(p.CursorVisible_), Outer_(p.Innermost_) {
  ++P_.ModalDepth_;
  P_.Innermost_ = this;
  if (P_.IconifySource_) {
    g_source_remove(P_.IconifySource_);
    P_.IconifySource_ = 0;
    P_.Iconified_ = false;
  }
  P_.ShowCursor(true);
}

TGtkPlatform::TModal::~TModal() {
  if (Window_)
    g_object_remove_weak_pointer(G_OBJECT(Window_), reinterpret_cast<gpointer*>(&Window_));
  // Without a window manager the keyboard would stay with the closed window.
  if (Tracked_ && !Outer_ && !P_.Iconified_ && !P_.DisplayLost_ && P_.Window_ &&
      gtk_widget_get_visible(P_.Window_))
    gtk_window_present(GTK_WINDOW(P_.Window_));
  P_.Innermost_ = Outer_;
  --P_.ModalDepth_;
  P_.ShowCursor(CursorWas_);
  P_.LeftNested();
}

void TGtkPlatform::TModal::Track(GtkWidget* window) {
  Window_ = window;
  Tracked_ = true;
  // Without a window manager a new window gets the keyboard only when it asks for it.
  g_signal_connect(window, "map-event", G_CALLBACK(TGtkSignals::PresentOnMap), nullptr);
  // The window may go before the modal ends (the help closes itself).
  g_object_add_weak_pointer(G_OBJECT(Window_), reinterpret_cast<gpointer*>(&Window_));
}

void TGtkPlatform::TModal::Dismiss() {
  if (!Window_) return;
  if (GTK_IS_DIALOG(Window_))
    gtk_dialog_response(GTK_DIALOG(Window_), GTK_RESPONSE_DELETE_EVENT);
  else
    gtk_widget_destroy(Window_);
}
