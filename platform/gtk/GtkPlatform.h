#pragma once
// The real window: one undecorated full-screen GTK 3 window whose pixels live in a
// persistent Cairo image, painted by the program and sent to the window as it changes.
// With a desktop scale above 1 the image has the screen's device pixels, and every size the
// program sees (client, screen, help window) is in them: it draws sharp, never upscaled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/Damage.h"
#include "platform/Platform.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GMainLoop GMainLoop;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkFrameClock GdkFrameClock;
typedef struct _GtkApplication GtkApplication;
class TWaylandPresenter;

class TGtkPlatform : public IPlatform {
 public:
  TGtkPlatform();
  ~TGtkPlatform() override;
  TGtkPlatform(const TGtkPlatform&) = delete;
  TGtkPlatform& operator=(const TGtkPlatform&) = delete;

  // Opens the display and creates the (hidden) window; false when there is no display.
  bool Init(int* argc, char*** argv);
  void Attach(IWindowEvents& events) { Events_ = &events; }
  void Show();
  // Another start asks this one to come forward by making fd readable; takeRequest takes the
  // request and says whether to heed it.
  void ListenForComeForward(int fd, std::function<bool()> takeRequest);
  // Registers the window's application on the session bus for dataDir, which this process has
  // locked: a second start's activation there brings the window forward too. False when the
  // bus cannot be used or another copy is registered there.
  bool ListenOnSessionBus(const std::string& dataDir);
  // Runs the main loop until the window closes; the exit status.
  int Run();

  int ScreenWidth() const override { return ScreenW_; }
  int ScreenHeight() const override { return ScreenH_; }
  int ClientWidth() const override { return ClientW_; }
  int ClientHeight() const override { return ClientH_; }
  void Invalidate(const TRect& r) override;
  void StartTimer(TTimerId id, int intervalMs) override;
  void StopTimer(TTimerId id) override;
  int64_t MonotonicMs() const override;
  void ProcessMessages() override;
  TMsgResult ShowMessage(const TMessageBox& box) override;
  void Minimize() override;
  void RestoreMaximized() override;
  void ShowCursor(bool visible) override;
  void Close() override;
  void Terminate(int exitCode) override;
  std::optional<TColor> ChooseColor(TColor initial) override;
  std::optional<std::string> ChoosePicture(const std::vector<TFileFilter>& filters) override;
  std::optional<std::string> ChooseTextFile(const std::vector<TFileFilter>& filters) override;
  void ShowHelp(const std::string& htmlPathUtf8, int width, int height, int pictureScale) override;
  std::string DesktopFolder() const override;
  unsigned RandomSeed() const override;
  bool CapsLockOn() const override;
  int32_t LocalDate() const override;
  void PlaySound(TSoundEvent event) override;
  void ReturnFreedMemory() override;

 private:
  // The open dialog both choosers share, starting in one of the user's folders.
  std::optional<std::string> ChooseFile(const std::vector<TFileFilter>& filters, int userDir);
  struct TTimerSlot {
    TGtkPlatform* Owner = nullptr;
    TTimerId Id = tiAnimation;
    unsigned Source = 0;
  };

  // Our own modal windows take the focus without the application losing it. A request to
  // close the program closes them.
  class TModal {
   public:
    explicit TModal(TGtkPlatform& p);
    ~TModal();
    TModal(const TModal&) = delete;
    TModal& operator=(const TModal&) = delete;
    // The modal window, closed on a request to close the program.
    void Track(GtkWidget* window);
    void Dismiss();

   private:
    friend class TGtkPlatform;
    TGtkPlatform& P_;
    bool CursorWas_;
    TModal* Outer_;
    GtkWidget* Window_ = nullptr;
    bool Tracked_ = false;
  };

  TBitmap CreateImage(int width, int height) const;
  void SetImageSource(cairo_t* cr) const;
  void PaintPending();
  void Present(const std::vector<TRect>& pieces);
  // Wayland: the pieces not yet committed go out if the compositor can take them.
  void SendUnsent();
  GtkWidget* DialogParent() const;
  void SchedulePaint();
  // Painting follows the compositor's frames (Wayland) rather than the program's own turns.
  bool Paced() const;
  void ApplyCursor();
  // The window's new size in GTK's units.
  void Resized(int width, int height);
  void ScaleChanged();
  void KeyPressed(const GdkEventKey* e);
  void KeyReleased(const GdkEventKey* e);
  void FocusIn();
  void FocusOut();
  void Deiconified();
  void QuitLoop();
  // A second start asked for the window: it comes forward if it is up.
  void ComeForward();
  // A signal or the window's close button: our modal windows close, and once no nested loop
  // runs the window closes like Close().
  // bySignal: the session is ending or the process was told to stop; nobody may be there to
  // answer a message.
  void RequestClose(bool bySignal);
  void LeftNested();
  bool Nested() const { return ModalDepth_ > 0 || ProcessingMessages_ > 0; }
  // The X server went away: save what the program holds; nothing may touch the display.
  void DisplayLost();
  // A handler of ours threw: the window saves and closes once, and the user is told why.
  void HandlerFailed(const std::string& what) noexcept;
  bool Failed() const { return Failed_; }
  void ShowFailure();

  friend struct TGtkSignals;

  IWindowEvents* Events_ = nullptr;
  GtkWidget* Window_ = nullptr;
  GMainLoop* Loop_ = nullptr;
  TBitmap Image_;
  int ScreenW_ = 0, ScreenH_ = 0, ClientW_ = 0, ClientH_ = 0;  // device pixels
  int Scale_ = 1;  // device pixels to one of GTK's units
  TDamage Invalid_;
  unsigned PaintSource_ = 0;
  GdkFrameClock* FrameClock_ = nullptr;  // Wayland only
  std::unique_ptr<TWaylandPresenter> Wayland_;
  TDamage Unsent_;             // painted, not yet committed (Wayland)
  bool GtkDrawnOnce_ = false;  // the compositor has configured the window and GTK drawn it
  unsigned IconifySource_ = 0;
  unsigned ComeForwardSource_ = 0;
  std::function<bool()> TakeComeForward_;
  GtkApplication* App_ = nullptr;  // registered on the session bus
  bool Fullscreen_ = false;
  bool WasFullscreen_ = false;
  bool Painting_ = false;
  bool Painted_ = false;       // the program has painted the image at least once
  bool DrawnPainted_ = false;  // the window has shown the painted image
  TTimerSlot Timers_[tiCount];
  bool CursorVisible_ = false;
  bool CapsHeld_ = false;
  bool AppActive_ = false;
  bool Iconified_ = false;
  int ModalDepth_ = 0;
  TModal* Innermost_ = nullptr;
  int ProcessingMessages_ = 0;
  bool CloseRequested_ = false;
  bool SignalClose_ = false;
  bool UnshownError_ = false;  // an error that only went to stderr
  unsigned CloseSource_ = 0;
  bool DisplayLost_ = false;
  bool Closing_ = false;
  bool Failed_ = false;  // a handler threw: the window no longer answers events
  std::string Failure_;  // what it threw, in words
  bool QuitRequested_ = false;
  int ExitCode_ = 0;
};
