#pragma once
// A screen is a room of the window: it owns what only it uses, paints itself and answers the
// keys and timers the window routes to it. What it shares with the other screens comes in as
// plain records by reference (TScreenContext); what it asks of the window goes through
// IScreenHost. No screen knows another screen or the window itself.
#include <cstdint>
#include <string>

#include "app/Layout.h"
#include "base/Types.h"
#include "content/Corpora.h"
#include "exercise/Exercise.h"
#include "exercise/KeyRecord.h"
#include "platform/Platform.h"
#include "platform/RunFolders.h"
#include "render/Painter.h"
#include "skin/Skin.h"
#include "userdata/UserList.h"

// What a screen may ask of the window.
class IScreenHost {
 public:
  virtual ~IScreenHost() = default;

  // ---- the window ----
  virtual uint8_t CurrentState() const = 0;
  virtual void SetViewState(uint8_t state) = 0;
  // Recomputes the regions of a screen (vsCurrent: the current one).
  virtual void ComputeLayout(uint8_t state) = 0;
  virtual void Invalidate(const TRect& r) = 0;
  virtual void StartTimer(TTimerId id, int intervalMs) = 0;
  virtual void StopTimer(TTimerId id) = 0;
  virtual bool TimerRunning(TTimerId id) const = 0;
  virtual int Random(int n) = 0;  // uniform 0..n-1
  // Milliseconds of the window on screen: the time the learner could type.
  virtual int64_t ExerciseClockMs() const = 0;
  // A message box owned by the window; the cursor shows while it is open. UTF-8.
  virtual TMsgResult Message(const TMessageBox& box) = 0;
  virtual void ErrorMessage(const std::string& text) = 0;
  // The busy screen with the text (Windows-1251), put on the screen at once.
  virtual void ShowBusy(const std::string& text) = 0;

  // ---- the user's files and the skin ----
  // Opens the selected user of the list: files, skin, then the ready screen.
  virtual void OpenSelectedUser() = 0;
  // Leaves the ready screen: back to the list with the user's files written, or, for a run
  // started for one user, the window closes.
  virtual void CloseUser() = 0;
  virtual void SaveUserList() = 0;
  // Sets aside files left under the number a new user is about to take; false: they stayed.
  virtual bool FreeUserNumber(int user) = 0;
  // Writes the statistics about to be zeroed beside the file; false: not kept (reported).
  virtual bool KeepStatsBackup() = 0;
  virtual bool LoadSkin(const std::string& skinName) = 0;  // false: the program is ending
  // The size set folder of a skin for the window's size.
  virtual std::string SkinFolderPath(const std::string& skinName) const = 0;
};

// The records the screens share. The window owns them.
struct TScreenContext {
  IScreenHost& Host;
  IPlatform& Platform;  // the desktop's dialogs and the window's size
  TPainter& Painter;
  const TRunFolders& Folders;  // what ships and where the person's files are
  const TSkin& Skin;
  const TLayout& Layout;
  const TCorpora& Corpora;
  TUserList& Users;
  TUserStats& Stats;
  TExerciseMode& Mode;
  TOptions& Options;
  TExercise& Ex;
  TKeyRecord& KeyRecord;  // the current user's record per key
};

class IScreen {
 public:
  virtual ~IScreen() = default;
  // The window has switched to one of this screen's states from a state of another screen.
  virtual void Enter(uint8_t /*previous*/) {}
  // Paints the current state; the painter holds the window's canvas and the clip.
  virtual void Paint(const TRect& clip) = 0;
  virtual void KeyDown(TVirtualKey /*key*/, const TShiftState& /*shift*/) {}
  // A character (Windows-1251); set to 0 once handled.
  virtual void KeyPress(char& /*key*/) {}
  virtual void TimerStep(TTimerId /*id*/) {}
  virtual void LockKeysChanged() {}
  virtual void Leave() {}
};
