#pragma once
// A screen is a room of the window: it owns its states and what only it uses, paints itself
// and answers the keys and timers the window routes to it. It is given at construction the
// records it reads (const) and those it may change, nothing else; what it asks of the window
// goes through IScreenHost. No screen knows another screen or the window itself.
#include <cstdint>
#include <string>

#include "base/Text.h"
#include "base/Types.h"
#include "layout/Layout.h"
#include "platform/Platform.h"
#include "platform/RunFolders.h"
#include "render/Painter.h"
#include "skin/Skin.h"

// The animation timer's intervals: the menus' Enter prompt, and the gliding line with the
// result that follows it.
constexpr int MenuAnimationMs = 16;
constexpr int LineAnimationMs = 12;
// The exercise's seconds and its countdown.
constexpr int SecondMs = 1000;

// What a screen may ask of the window.
class IScreenHost {
 public:
  virtual ~IScreenHost() = default;

  // ---- the window ----
  // Shows another screen at one of its states. A screen moves between its own states itself.
  virtual void SetViewState(uint8_t state) = 0;
  // Recomputes the shared layout's regions of one of the caller's states.
  virtual void ComputeLayout(uint8_t state) = 0;
  virtual void Invalidate(const TRect& r) = 0;
  // A timer's ticks go to the screen that started it; the animation timer's go to the screen
  // on show.
  virtual void StartTimer(TTimerId id, int intervalMs) = 0;
  virtual void StopTimer(TTimerId id) = 0;
  virtual bool TimerRunning(TTimerId id) const = 0;
  virtual int Random(int n) = 0;  // uniform 0..n-1
  // Milliseconds of the window on screen: the time the learner could type.
  virtual int64_t ExerciseClockMs() const = 0;
  // The learner's own pause: the timers of the exercise stand still as they do while the
  // window is away, the time held counts nowhere, and only another call lets them go on
  // (a key or the window's return does not).
  virtual void HoldExercise(bool hold) = 0;
  // A message box owned by the window; the cursor shows while it is open. UTF-8.
  virtual TMsgResult Message(const TMessageBox& box) = 0;
  virtual void ErrorMessage(const std::string& text) = 0;
  // The busy screen with the text, put on the screen at once.
  virtual void ShowBusy(const T1251String& text) = 0;

  // ---- the user's files and the skin ----
  // Opens the selected user of the list: files, skin, then the ready screen.
  virtual void OpenSelectedUser() = 0;
  // Leaves the ready screen: back to the list with the user's files written, or, for a run
  // started for one user, the window closes.
  virtual void CloseUser() = 0;
  // false: the list could not be written (reported).
  virtual bool SaveUserList() = 0;
  // false: the list file was neither read nor moved away at the start and must stay as it is.
  virtual bool UserListWritable() const = 0;
  // Sets aside files left under the number a new user is about to take; false: they stayed.
  virtual bool FreeUserNumber(int user) = 0;
  // The user's records or options changed (an exercise joined them, a setting, the mode): they
  // are written soon, as one change, once the screen on show has been drawn.
  virtual void UserChanged() = 0;
  // Keeps the user's records as their backups and zeroes them, every record the user has;
  // false: the backups could not be written (reported) and nothing was zeroed.
  virtual bool ZeroUserRecords() = 0;
  virtual bool LoadSkin(const std::string& skinName) = 0;  // false: the program is ending
  // The size set folder of a skin for the window's size.
  virtual std::string SkinFolderPath(const std::string& skinName) const = 0;
};

// What every screen draws with and asks through.
struct TScreenTools {
  IScreenHost& Host;
  TPainter& Painter;
  const TSkin& Skin;
  const TLayout& Layout;

  // Esc on the menus and the exercise: the ready screen, drawn whole.
  void BackToReady() const {
    Host.SetViewState(vsReady);
    Host.Invalidate(Layout.ClientRegion);
  }
};

class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual uint8_t State() const = 0;
  // Moves to one of the screen's own states: its layout and its animation interval.
  virtual void SetState(uint8_t state) = 0;
  // The window has switched to this screen (already at its new state) from a state of
  // another screen.
  virtual void Enter(uint8_t /*previous*/) {}
  // Paints the current state; the painter holds the window's canvas and the clip.
  virtual void Paint(const TRect& clip) = 0;
  virtual void KeyDown(TVirtualKey /*key*/, const TShiftState& /*shift*/) {}
  // A character (Windows-1251); set to 0 once handled.
  virtual void KeyPress(char& /*key*/) {}
  virtual void TimerStep(TTimerId /*id*/) {}
  virtual void LockKeysChanged() {}
  // The window's size is about to change, and the skin with it: the screen notes what it
  // keeps measured in the skin on show.
  virtual void Resizing() {}
  // The skin, the client size and the layout of the screen's state are the new ones: the
  // screen places anew what it keeps and composes again what it made for the old size. The
  // whole window is redrawn afterwards.
  virtual void Resized() {}
  virtual void Leave() {}
  // Whether the screen's timers measure the learner now: they stand still while the window
  // is away.
  virtual bool MeasuresTime() const { return false; }
};

// The state a screen is in, and the change of state every screen makes the same way: the
// layout of the new state, then the animation interval the screen gives it.
class TScreen : public IScreen {
 public:
  TScreen(IScreenHost& host, uint8_t state) : Host_(host), State_(state) {}
  uint8_t State() const override { return State_; }
  void SetState(uint8_t state) override;

 protected:
  // The animation timer's interval in a state: 0 stops it, kKeepAnimation leaves it alone.
  static constexpr int kKeepAnimation = -1;
  virtual int AnimationInterval(uint8_t state) const = 0;

 private:
  IScreenHost& Host_;
  uint8_t State_;
};
