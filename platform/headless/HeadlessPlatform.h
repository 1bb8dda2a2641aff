#pragma once
// The window without a screen: a persistent image painted by the real drawing code, a
// virtual clock for the timers, scripted keys and scripted answers for dialogs.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/Damage.h"
#include "platform/Platform.h"

class THeadlessPlatform : public IPlatform {
 public:
  explicit THeadlessPlatform(int width = 1280, int height = 800);

  void Attach(IWindowEvents& events) { Events_ = &events; }

  // ---- driving the window ----
  // Shown: FormShow, the whole client invalid, activation, then the first paint.
  void Show();
  // Resized, as a window is by the desktop: FormResize, the whole client invalid, then a paint.
  // What the program does a turn of the main loop later waits for the clock (Advance).
  void SetClientSize(int width, int height);
  // Runs FormPaint for what is invalid; false when nothing was.
  bool PaintPending();
  // Whether every event is followed by a paint, as in a real main loop. A test that looks at
  // what happens between an event and its paint switches it off and calls PaintPending.
  bool PaintAfterEvents = true;
  void PressKey(TVirtualKey key, const TShiftState& shift = {});
  // Presses the keys that type a text; false if some character has no key.
  bool TypeText(T1251View text);
  void Deactivate();  // another application got the focus
  void Activate();    // the window got the focus back (restored)

  // ---- the virtual clock ----
  // Moves the clock, firing due timers in time order, each firing followed by a paint.
  void Advance(int ms);
  // Fires one running timer now (its count restarts); false if it is not running.
  bool Tick(TTimerId id);
  int64_t Now() const { return Now_; }
  bool TimerRunning(TTimerId id) const { return Timers_[id].Running; }
  int TimerInterval(TTimerId id) const { return Timers_[id].Interval; }

  // ---- what the program did ----
  TBitmap& Window() { return Window_; }
  uint32_t Pixel(int x, int y) const { return Window_.GetPixel(x, y); }
  TRect InvalidRect() const { return Invalid_.Bounds(); }
  int PaintCount() const { return PaintCount_; }
  TRect LastPaintClip() const { return LastClip_; }
  // The pieces the last paint was clipped to, within LastPaintClip.
  const std::vector<TRect>& LastPaintPieces() const { return LastPieces_; }

  std::deque<TMsgResult> MessageAnswers;                   // empty: the box's default button
  std::vector<TMessageBox> Messages;                       // every box shown
  std::deque<std::optional<TColor>> ColorAnswers;          // empty: cancelled
  std::vector<TColor> ColorDialogs;                        // the initial colour of each
  std::deque<std::optional<std::string>> PictureAnswers;   // empty: cancelled
  std::vector<std::vector<TFileFilter>> PictureDialogs;    // the filters of each dialog
  std::deque<std::optional<std::string>> TextFileAnswers;  // empty: cancelled
  int TextFileDialogs = 0;
  struct THelpCall {
    std::string Path;
    int Width = 0, Height = 0;
    int PictureScale = 1;
  };
  std::vector<THelpCall> HelpCalls;
  bool Minimized = false;
  bool CursorVisible = true;
  bool Closed = false;
  bool Terminated = false;
  int ExitCode = 0;
  int ProcessMessagesCalls = 0;
  // Runs inside ProcessMessages, as events that arrive while the program is busy would.
  std::function<void()> WhileProcessingMessages;

  // ---- IPlatform ----
  int ScreenWidth() const override { return Width_; }
  int ScreenHeight() const override { return Height_; }
  int ClientWidth() const override { return Width_; }
  int ClientHeight() const override { return Height_; }
  void Invalidate(const TRect& r) override;
  void StartTimer(TTimerId id, int intervalMs) override;
  void StopTimer(TTimerId id) override;
  int64_t MonotonicMs() const override { return Now_; }
  void ProcessMessages() override;
  TMsgResult ShowMessage(const TMessageBox& box) override;
  void Minimize() override { Minimized = true; }
  void RestoreMaximized() override { Minimized = false; }
  void ShowCursor(bool visible) override { CursorVisible = visible; }
  void Close() override;
  void Terminate(int exitCode) override;
  std::optional<TColor> ChooseColor(TColor initial) override;
  std::optional<std::string> ChoosePicture(const std::vector<TFileFilter>& filters) override;
  std::optional<std::string> ChooseTextFile(const std::vector<TFileFilter>& filters) override;
  void ShowHelp(const std::string& htmlPathUtf8, int width, int height, int pictureScale) override;
  std::string DesktopFolder() const override { return DesktopPath; }
  std::string DesktopPath;  // tests that write shortcuts set a folder of their own
  unsigned RandomSeed() const override { return Seed; }
  bool CapsLockOn() const override { return CapsLock; }
  bool CapsLock = false;  // tests switch it and call LockKeysChanged
  int32_t LocalDate() const override { return Date; }
  void PlaySound(TSoundEvent event) override { Sounds.push_back(event); }
  void ReturnFreedMemory() override {}
  std::vector<TSoundEvent> Sounds;  // every sound asked for, in order
  int32_t Date = 20261201;          // a fixed day, so that a replayed run writes the same files
  // The clock unless a test replays a run.
  unsigned Seed =
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());

 private:
  struct TTimer {
    bool Running = false;
    int Interval = 0;
    int64_t Due = 0;
  };
  void Fire(TTimerId id);
  void PaintAfterEvent() {
    if (PaintAfterEvents) PaintPending();
  }

  IWindowEvents* Events_ = nullptr;
  int Width_, Height_;
  TBitmap Window_;
  TDamage Invalid_;
  bool Painting_ = false;
  bool Closing_ = false;
  int PaintCount_ = 0;
  TRect LastClip_;
  std::vector<TRect> LastPieces_;
  TTimer Timers_[tiCount];
  int64_t Now_ = 0;
};
