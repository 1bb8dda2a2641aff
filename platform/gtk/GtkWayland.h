#pragma once
// The window's pixels sent to a Wayland compositor from shared-memory buffers of our own.
//
// GTK 3 keeps one buffer for a window and reuses it only when the compositor has let go of
// it before the next paint; a compositor that reads the client's buffer in place (any that
// draws with the CPU) keeps it until the next one arrives, so GTK then makes a whole new
// buffer for every frame and copies the rest of the window into it. Here the pixels go on a
// subsurface of our own over GTK's, where a few buffers take turns, each brought up to date only
// where the window changed since it was last on screen, so a frame costs what changed, as on X11.
#include <gdk/gdk.h>

#include <memory>
#include <vector>

#include "base/Types.h"
#include "canvas/Canvas.h"

class TWaylandPresenter {
 public:
  // Null when the window is not on Wayland or the compositor lacks shared memory or subsurfaces.
  // `ready` is called when the compositor can take the next frame.
  static std::unique_ptr<TWaylandPresenter> Create(GdkWindow* window, void (*ready)(void*),
                                                   void* data);
  ~TWaylandPresenter();
  TWaylandPresenter(const TWaylandPresenter&) = delete;
  TWaylandPresenter& operator=(const TWaylandPresenter&) = delete;

  // The compositor has shown the last frame and a buffer is free for the next; when not,
  // `ready` is called once it is.
  bool CanPresent();
  // Commits the image (device pixels, the window's size) with the pieces as the surface's
  // damage. False when it could not go now; `ready` is then called once it can, and the
  // caller sends the pieces again.
  // `scale`: device pixels to one of the surface's units.
  bool Present(const TBitmap& image, const std::vector<TRect>& pieces, int scale);

  struct TImpl;

 private:
  explicit TWaylandPresenter(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> Impl_;
};
