#pragma once
// The narrow interface between the program and the desktop. Two implementations:
// platform/gtk (a real window) and platform/headless (tests and benchmarks).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Types.h"

class TCanvas;

// tiSkinRest, tiResize and tiSave are the window's own: the first loads the skin's pictures the
// first screen does not show, the second composes the skin again for a new window size, the
// third writes the user's files once the screen that changed them has been drawn.
enum TTimerId {
  tiAnimation = 0,
  tiTick = 1,
  tiCountdown = 2,
  tiSkinRest = 3,
  tiResize = 4,
  tiSave = 5,
  tiCount = 6
};

enum class TMsgIcon { None, Info, Error, Question };
enum class TMsgButtons { Ok, YesNo };
enum class TMsgResult { Ok, Yes, No, Cancel };

struct TMessageBox {
  // UTF-8: a message often names a file, and a file name may hold any character.
  std::string Text;
  std::string Title;
  TMsgIcon Icon = TMsgIcon::None;
  TMsgButtons Buttons = TMsgButtons::Ok;
  TMsgResult Default = TMsgResult::Ok;
};

// A file-type filter of the picture dialog: a name and its patterns ("*.png").
struct TFileFilter {
  std::string Name;  // Windows-1251
  std::vector<std::string> Patterns;
};

// What the window sends to its owner. TfrmMain implements it.
// The sounds the program makes; the desktop's sound theme gives each its sound.
enum class TSoundEvent { Divergence, Finished, Record, Key };

class IWindowEvents {
 public:
  virtual ~IWindowEvents() = default;
  virtual void FormShow() = 0;  // shown
  // The client's size in device pixels changed: the window was resized, or its scale changed.
  // The whole client is invalid afterwards.
  virtual void FormResize() = 0;
  virtual void FormActivate() = 0;
  virtual void AppEventsRestore() = 0;  // application activated or restored
  virtual void AppEventsDeactivate() = 0;
  // Paint: `window` draws on the persistent window image, clipped to `clip`.
  virtual void FormPaint(TCanvas& window, const TRect& clip) = 0;
  virtual void FormKeyDown(TVirtualKey& key, const TShiftState& shift) = 0;
  virtual void FormKeyPress(char& key) = 0;  // Windows-1251 character
  virtual void FormClose() = 0;
  virtual void TimerFired(TTimerId id) = 0;
  // Caps Lock or another lock key changed state.
  virtual void LockKeysChanged() {}
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;

  // Invalidate without erase; invalidations accumulate until the next paint.
  virtual void Invalidate(const TRect& r) = 0;

  // Message timers: (re)starting restarts the count, like changing the interval.
  virtual void StartTimer(TTimerId id, int intervalMs) = 0;
  virtual void StopTimer(TTimerId id) = 0;
  // Milliseconds on the timers' clock, which only moves forward.
  virtual int64_t MonotonicMs() const = 0;

  // Paint what is pending now, push it to the screen, then run pending events.
  virtual void ProcessMessages() = 0;

  virtual TMsgResult ShowMessage(const TMessageBox& box) = 0;
  virtual void Minimize() = 0;
  virtual void RestoreMaximized() = 0;
  virtual void ShowCursor(bool visible) = 0;
  // Ask the window to close: FormClose runs, then the main loop ends.
  virtual void Close() = 0;
  // End the program at once with an exit code (after a fatal message).
  virtual void Terminate(int exitCode) = 0;

  // Modal dialogs; nullopt when cancelled.
  virtual std::optional<TColor> ChooseColor(TColor initial) = 0;
  virtual std::optional<std::string> ChoosePicture(const std::vector<TFileFilter>& filters) = 0;
  // A text file to type; the path as the file system names it.
  virtual std::optional<std::string> ChooseTextFile(const std::vector<TFileFilter>& filters) = 0;
  // The help window: modal, `width` x `height`, centred, showing a local HTML file with its
  // page enlarged by the program's picture scale (2 with the skins' large set), so that its
  // text matches the rest of the program.
  virtual void ShowHelp(const std::string& htmlPathUtf8, int width, int height,
                        int pictureScale) = 0;
  // The user's desktop folder (UTF-8, no trailing slash).
  virtual std::string DesktopFolder() const = 0;
  // The seed of the program's random numbers: the clock on a real desktop.
  virtual unsigned RandomSeed() const = 0;
  // Whether Caps Lock is on now.
  virtual bool CapsLockOn() const = 0;
  // Starts a sound and returns at once; without a sound device nothing happens.
  virtual void PlaySound(TSoundEvent event) = 0;
  // Today's local calendar date as the number yyyymmdd.
  virtual int32_t LocalDate() const = 0;
  // Large pictures were let go: the memory they held goes back to the system, not only to
  // the program's own heap.
  virtual void ReturnFreedMemory() = 0;
};

// The folder of the running executable, with a trailing '/'.
std::string ExecutableDir();
// The full path of the running executable.
std::string ExecutablePath();
