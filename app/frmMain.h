#pragma once
// The main window: its events, the current screen and the switch between screens, the timers,
// start-up and closing. It owns the records the screens share and hands each screen the
// events of its states.
#include <random>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "app/UserFiles.h"
#include "base/Types.h"
#include "content/Corpora.h"
#include "exercise/Exercise.h"
#include "platform/Platform.h"
#include "platform/RunFolders.h"
#include "render/Painter.h"
#include "screens/BusyScreen.h"
#include "screens/ExerciseScreen.h"
#include "screens/ReadyScreen.h"
#include "screens/Screen.h"
#include "screens/SettingsScreen.h"
#include "screens/StatisticsScreen.h"
#include "screens/UserListScreen.h"
#include "skin/Skin.h"
#include "userdata/UserList.h"

class TfrmMain : public IWindowEvents, public IScreenHost {
 public:
  // args: the command line without the program name.
  TfrmMain(IPlatform& platform, std::vector<std::string> args, TRunFolders folders);
  ~TfrmMain() override;

  // ---- window events ----
  void FormCreate();
  void FormShow() override;
  void FormActivate() override;
  void AppEventsRestore() override;
  void AppEventsDeactivate() override;
  void FormPaint(TCanvas& window, const TRect& clip) override;
  void FormKeyDown(TVirtualKey& key, const TShiftState& shift) override;
  void FormKeyPress(char& key) override;
  void FormClose() override;
  void FormDestroy();
  void PaintScreen(TCanvas& window, const TRect& clip);
  void TimerFired(TTimerId id) override;
  void LockKeysChanged() override;

  // ---- screens ----
  uint8_t CurrentState() const override { return ViewState; }
  void SetViewState(uint8_t state) override;
  IScreen& ScreenOf(uint8_t state);
  void ComputeLayout(uint8_t state) override;
  void Invalidate(const TRect& r) override { Platform.Invalidate(r); }
  void StartTimer(TTimerId id, int intervalMs) override;
  void StopTimer(TTimerId id) override;
  bool TimerRunning(TTimerId id) const override { return TimerEnabled[id]; }
  // While the window is away the exercise and its countdown stand still.
  void PauseExercise();
  void ResumeExercise();
  int Random(int n) override;
  int64_t ExerciseClockMs() const override;
  int ClientWidth() const { return Platform.ClientWidth(); }
  int ClientHeight() const { return Platform.ClientHeight(); }
  TMsgResult Message(const TMessageBox& box) override;
  void ErrorMessage(const std::string& text) override;
  void ShowBusy(const std::string& text) override;

  // ---- user files and the skin ----
  void OpenSelectedUser() override;
  void CloseUser() override;
  void LoadUserList();
  void SaveUserList() override;
  void LoadStats();
  void SaveStats();
  void LoadOptions();
  void SaveOptions();
  std::string StatsPath(int user) const;
  std::string OptionsPath(int user) const;
  std::string KeysPath(int user) const;
  bool FreeUserNumber(int user) override;
  bool KeepStatsBackup() override;
  bool LoadSkin(const std::string& skinName) override;
  std::string SkinFolderPath(const std::string& skinName) const override;
  void ShowNotes(const TFileNotes& notes);

  // ---- state ----
  IPlatform& Platform;
  std::vector<std::string> Args;

  uint8_t ViewState = vsUserList;
  bool Initialised = false;
  bool StartedForUser = false;
  bool UserListLoaded = false;
  TRunFolders Folders;        // decided at start, never changed
  bool EnteringUser = false;  // from Enter on a user until its files are loaded
  bool TimerEnabled[tiCount] = {};
  int TimerInterval[tiCount] = {};
  int64_t TimerCountFrom[tiCount] = {};  // the platform clock when each count began
  // A timer resumed with what was left of its count goes back to this interval at its tick.
  int TimerResumeInterval[tiCount] = {};
  bool ExercisePaused = false;
  int64_t PausedMs = 0;  // time away from the window before the current pause
  int64_t PausedAt = 0;
  std::mt19937 Rng;
  bool Closed = false;

  // The records the screens share.
  TLayout Layout;
  TCorpora Corpora;
  TExerciseMode Mode = emSyllables;
  TExercise Ex;
  TUserList Users;
  TUserStats Stats;
  TKeyRecord KeyRecord;
  bool KeysWritable = true;  // as StatsWritable, for the record per key
  bool StatsWritable = true;  // false: a damaged file could not be set aside and stays as is
  TOptions Options;
  bool UserOptionsLoaded = false;
  TSkin Skin;
  TPainter Painter;

  // The screens.
  TUserListScreen UserListScreen;
  TBusyScreen BusyScreen;
  TReadyScreen ReadyScreen;
  TStatisticsScreen StatisticsScreen;
  TSettingsScreen SettingsScreen;
  TExerciseScreen ExerciseScreen;

 private:
  TScreenContext Context();
};
