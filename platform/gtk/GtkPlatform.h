#pragma once
// The real window: one undecorated full-screen GTK 3 window whose pixels live in a
// persistent Cairo image, painted by the program and sent to the window as it changes.
#include <string>

#include "platform/Platform.h"
#include "render/Canvas.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GMainLoop GMainLoop;
typedef struct _GdkEventKey GdkEventKey;

class TGtkPlatform : public IPlatform {
 public:
  TGtkPlatform() = default;
  ~TGtkPlatform() override;
  TGtkPlatform(const TGtkPlatform&) = delete;
  TGtkPlatform& operator=(const TGtkPlatform&) = delete;

  // Opens the display and creates the (hidden) window; false when there is no display.
  bool Init(int* argc, char*** argv);
  void Attach(IWindowEvents& events) { Events_ = &events; }
  void Show();
  // Runs the main loop until the window closes; the exit status.
  int Run();

  int ScreenWidth() const override { return ScreenW_; }
  int ScreenHeight() const override { return ScreenH_; }
  int ClientWidth() const override { return ClientW_; }
  int ClientHeight() const override { return ClientH_; }
  void Invalidate(const TRect& r) override;
  void StartTimer(TTimerId id, int intervalMs) override;
  void StopTimer(TTimerId id) override;
  void ProcessMessages() override;
  TMsgResult ShowMessage(const TMessageBox& box) override;
  void Minimize() override;
  void RestoreMaximized() override;
  void ShowCursor(bool visible) override;
  void Close() override;
  void Terminate(int exitCode) override;
  std::optional<TColor> ChooseColor(TColor initial) override;
  std::optional<std::string> ChoosePicture(const std::vector<TFileFilter>& filters) override;
  void ShowHelp(const std::string& htmlPathUtf8, int width, int height) override;
  std::string DesktopFolder() const override;
  unsigned RandomSeed() const override;

 private:
  struct TTimerSlot {
    TGtkPlatform* Owner = nullptr;
    TTimerId Id = tiAnimation;
    unsigned Source = 0;
  };

  // Our own modal windows take the focus without the application losing it.
  class TModal {
   public:
    explicit TModal(TGtkPlatform& p);
    ~TModal();

   private:
    TGtkPlatform& P_;
    bool CursorWas_;
  };

  TBitmap CreateImage(int width, int height) const;
  void PaintPending();
  void Present(const TRect& clip);
  GtkWidget* DialogParent() const;
  void SchedulePaint();
  void ApplyCursor();
  void Resized(int width, int height);
  void KeyPressed(const GdkEventKey* e);
  void KeyReleased(const GdkEventKey* e);
  void FocusIn();
  void FocusOut();
  void Deiconified();
  void QuitLoop();

  friend struct TGtkSignals;

  IWindowEvents* Events_ = nullptr;
  GtkWidget* Window_ = nullptr;
  GMainLoop* Loop_ = nullptr;
  TBitmap Image_;
  int ScreenW_ = 0, ScreenH_ = 0, ClientW_ = 0, ClientH_ = 0;
  TRect Invalid_;
  unsigned PaintSource_ = 0;
  bool Painting_ = false;
  bool Painted_ = false;   // the program has painted the image at least once
  bool DrawnPainted_ = false;  // the window has shown the painted image
  TTimerSlot Timers_[tiCount];
  bool CursorVisible_ = false;
  bool CapsHeld_ = false;
  bool AppActive_ = false;
  bool Iconified_ = false;
  int ModalDepth_ = 0;
  bool Closing_ = false;
  bool QuitRequested_ = false;
  int ExitCode_ = 0;
};
