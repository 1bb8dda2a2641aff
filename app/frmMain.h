#pragma once
// The main window: its events, which screen is current, the timers, start-up and closing.
// It owns the records the screens share and hands each screen the events of its states.
#include <random>
#include <string>
#include <vector>

#include "app/UserFiles.h"
#include "base/Types.h"
#include "content/Corpora.h"
#include "content/OwnText.h"
#include "exercise/KeyRecord.h"
#include "layout/Layout.h"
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

class TfrmMain : public IWindowEvents, private IScreenHost {
 public:
  // args: the command line without the program name.
  TfrmMain(IPlatform& platform, std::vector<std::string> args, TRunFolders folders);
  // The portable layout: everything beside the program in exeDir.
  TfrmMain(IPlatform& platform, std::vector<std::string> args, const std::string& exeDir)
      : TfrmMain(platform, std::move(args), PortableFolders(exeDir)) {}
  ~TfrmMain() override;

  // ---- window events ----
  void FormCreate();
  void FormShow() override;
  void FormResize() override;
  void FormActivate() override;
  void AppEventsRestore() override;
  void AppEventsDeactivate() override;
  void FormPaint(TCanvas& window, const TRect& clip) override;
  void FormKeyDown(TVirtualKey& key, const TShiftState& shift) override;
  void FormKeyPress(char& key) override;
  void FormClose() override;
  void FormDestroy();
  void TimerFired(TTimerId id) override;
  void LockKeysChanged() override;

  // ---- what tests and benchmarks look at ----
  uint8_t ViewState() const { return Current_->State(); }
  int ClientWidth() const { return Platform_.ClientWidth(); }
  int ClientHeight() const { return Platform_.ClientHeight(); }
  const TLayout& Layout() const { return Layout_; }
  const TSkin& Skin() const { return Skin_; }
  const TPainter& Painter() const { return Painter_; }
  const TUserList& Users() const { return Users_; }
  const TCorpora& Corpora() const { return Corpora_; }
  const TUserStats& Stats() const { return Stats_; }
  const TOptions& Options() const { return Options_; }
  const TKeyRecord& KeyRecord() const { return KeyRecord_; }
  const TDayRecord& Days() const { return Days_; }
  TExerciseMode Mode() const { return Mode_; }
  const TExercise& Exercise() const { return ExerciseScreen_.Exercise(); }
  const TExerciseScreen& ExerciseScreen() const { return ExerciseScreen_; }
  const TReadyScreen& ReadyScreen() const { return ReadyScreen_; }
  const TStatisticsScreen& StatisticsScreen() const { return StatisticsScreen_; }
  const TSettingsScreen& SettingsScreen() const { return SettingsScreen_; }
  const TUserListScreen& UserListScreen() const { return UserListScreen_; }
  // The current user's records, for tests that set up what the files would hold.
  struct TUserRecords {
    TExerciseMode& Mode;
    TUserStats& Stats;
    TKeyRecord& KeyRecord;
    TDayRecord& Days;
    TOptions& Options;
    TUserList& Users;
    bool& UserOptionsLoaded;
  };
  TUserRecords UserRecordsForTest() {
    return {Mode_, Stats_, KeyRecord_, Days_, Options_, Users_, UserOptionsLoaded_};
  }
  // What the screens ask of the window, for tests that ask it directly.
  IScreenHost& HostForTest() { return *this; }
  bool Started() const { return Initialised_; }
  bool StartedForUser() const { return StartedForUser_; }
  bool UserListLoaded() const { return UserListLoaded_; }
  // How many times a skin has been loaded since the start.
  int SkinLoads() const { return SkinLoads_; }
  const TBusyScreen& BusyScreen() const { return BusyScreen_; }

  // ---- the user's files: read and written with their messages ----
  void LoadUserList();
  void LoadStats();
  void LoadOptions();
  // The user's statistics, record per key and options, written as one change.
  void SaveUser();

 private:
  // ---- IScreenHost ----
  void SetViewState(uint8_t state) override;
  void ComputeLayout(uint8_t state) override;
  void Invalidate(const TRect& r) override { Platform_.Invalidate(r); }
  void StartTimer(TTimerId id, int intervalMs) override;
  void StopTimer(TTimerId id) override;
  bool TimerRunning(TTimerId id) const override { return TimerEnabled_[id]; }
  int Random(int n) override;
  int64_t ExerciseClockMs() const override;
  void HoldExercise(bool hold) override;
  TMsgResult Message(const TMessageBox& box) override;
  void ErrorMessage(const std::string& text) override;
  void ShowBusy(const std::string& text) override;
  void OpenSelectedUser() override;
  void CloseUser() override;
  void SaveUserList() override;
  bool UserListWritable() const override { return UserListLoaded_; }
  bool FreeUserNumber(int user) override;
  bool KeepStatsBackup() override;
  bool LoadSkin(const std::string& skinName) override;
  // firstScreenFirst: only what the user list shows now, the rest between its frames.
  bool LoadSkin(const std::string& skinName, bool firstScreenFirst);
  // sizeOnly: the skin on show again, for a new window size. Within its picture set only what
  // is made for the size is made again, and what the set's files were found to lack, told at
  // its first load, is not told again.
  bool LoadSkin(const std::string& skinName, bool firstScreenFirst, bool sizeOnly);
  // The skin made whole: in one go before a screen that needs it, else one part per tick.
  void LoadSkinRest(bool all);
  std::string SkinFolderPath(const std::string& skinName) const override;

  // ---- screens and timers ----
  // Runs an event that the current screen answers (see frmMain.cpp).
  template <class TEvent>
  void Route(TEvent&& event);
  TClientSize ClientSize() const { return {ClientWidth(), ClientHeight()}; }
  // Whether the window's size differs from the one the skin, the logo and the layout were
  // made for.
  bool SizeStale() const { return Initialised_ && !(AppliedSize_ == ClientSize()); }
  // The skin, the logo, the layout and the current screen made for the window's size.
  void ApplyClientSize();
  IScreen& ScreenOf(uint8_t state);
  void StartUp(TCanvas& window);
  void PaintScreen(TCanvas& window, const TRect& clip);
  // While the window is away the exercise and its countdown stand still.
  void PauseExercise();
  void ResumeExercise();

  // ---- user files ----
  void LoadUser();
  void ShowNotes(const TFileNotes& notes);

  IPlatform& Platform_;
  std::vector<std::string> Args_;
  TRunFolders Folders_;  // decided at start, never changed

  bool Initialised_ = false;
  bool StartedForUser_ = false;
  bool UserListLoaded_ = false;
  bool EnteringUser_ = false;  // from Enter on a user until its files are loaded
  bool Closed_ = false;
  int Routing_ = 0;  // events being answered, one inside the other through a nested main loop
  bool TimerEnabled_[tiCount] = {};
  int TimerInterval_[tiCount] = {};
  int64_t TimerCountFrom_[tiCount] = {};  // the platform clock when each count began
  // A timer resumed with what was left of its count goes back to this interval at its tick.
  int TimerResumeInterval_[tiCount] = {};
  IScreen* TimerOwner_[tiCount] = {};  // the screen that started each timer
  bool ExercisePaused_ = false;
  bool ExerciseHeld_ = false;  // paused by the learner's key: only that key resumes
  int64_t PausedMs_ = 0;       // time away from the window before the current pause
  int64_t PausedAt_ = 0;
  std::mt19937 Rng_;

  // The records the screens share.
  TLayout Layout_;
  TCorpora Corpora_;
  TExerciseMode Mode_ = emSyllables;
  TUserList Users_;
  TUserStats Stats_;
  TKeyRecord KeyRecord_;
  bool KeysWritable_ = true;  // as StatsWritable_, for the record per key
  TDayRecord Days_;
  TOwnTextCache OwnText_;
  bool DaysWritable_ = true;   // as StatsWritable_, for the record by day
  bool StatsWritable_ = true;  // false: a damaged file could not be set aside and stays as is
  TOptions Options_;
  bool UserOptionsLoaded_ = false;
  TSkin Skin_;
  // What a skin loaded for the first screen has to tell once it is whole.
  std::string SkinRestName_;
  std::vector<std::string> SkinRestErrors_;
  bool SkinRestQuiet_ = false;  // its set's faults were told at an earlier load
  std::string SkinSetLoaded_;   // the size set folder of the skin on show
  int SkinLoads_ = 0;
  TBitmap Logo_;  // the splash's and the busy screen's
  // The client sizes the skin and the logo were loaded for, and the one the layout and the
  // current screen were last made for.
  TClientSize SkinSize_, LogoSize_, AppliedSize_;
  TPainter Painter_;

  // The screens, and the one on show.
  TUserListScreen UserListScreen_;
  TBusyScreen BusyScreen_;
  TReadyScreen ReadyScreen_;
  TStatisticsScreen StatisticsScreen_;
  TSettingsScreen SettingsScreen_;
  TExerciseScreen ExerciseScreen_;
  IScreen* Current_ = &UserListScreen_;
};
