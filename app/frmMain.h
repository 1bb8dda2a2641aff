#pragma once
// The main window: its events, which screen is current, start-up and closing. It owns the
// records the screens share and hands each screen the events of its states.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/SkinLoading.h"
#include "app/Timers.h"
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
#include "screens/HandsScreen.h"
#include "screens/ReadyScreen.h"
#include "screens/Screen.h"
#include "screens/SettingsScreen.h"
#include "screens/StatisticsScreen.h"
#include "screens/UserListScreen.h"
#include "skin/Skin.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserList.h"
#include "userdata/UserSession.h"

class TfrmMain : public IWindowEvents, private IScreenHost {
 public:
  // fileOps: every change of the user files goes through them. args: the command line without
  // the program name.
  TfrmMain(IPlatform& platform, IUserFileOps& fileOps, std::vector<std::string> args,
           TRunFolders folders);
  // The portable layout: everything beside the program in exeDir.
  TfrmMain(IPlatform& platform, IUserFileOps& fileOps, std::vector<std::string> args,
           const std::string& exeDir)
      : TfrmMain(platform, fileOps, std::move(args), PortableFolders(exeDir)) {}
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
  // After each paint that shows other texts than the one before, sink gets the lines of
  // ShownTexts (app/ScreenTrace.h).
  void TraceScreen(std::function<void(const std::string&)> sink) { ScreenTrace_ = std::move(sink); }
  uint8_t ViewState() const { return Current_->State(); }
  int ClientWidth() const { return Platform_.ClientWidth(); }
  int ClientHeight() const { return Platform_.ClientHeight(); }
  const TLayout& Layout() const { return Layout_; }
  const TSkin& Skin() const { return Skin_; }
  const TPainter& Painter() const { return Painter_; }
  const TUserList& Users() const { return Users_; }
  const TCorpora& Corpora() const { return Corpora_; }
  const TUserStats& Stats() const { return Session_.Stats; }
  const TOptions& Options() const { return Session_.Options; }
  const TKeyRecord& KeyRecord() const { return Session_.Keys; }
  const TDayRecord& Days() const { return Session_.Days; }
  TExerciseMode Mode() const { return Session_.Mode; }
  const TUserSession& Session() const { return Session_; }
  const TExercise& Exercise() const { return ExerciseScreen_.Exercise(); }
  const TExerciseScreen& ExerciseScreen() const { return ExerciseScreen_; }
  const TReadyScreen& ReadyScreen() const { return ReadyScreen_; }
  const TStatisticsScreen& StatisticsScreen() const { return StatisticsScreen_; }
  const TSettingsScreen& SettingsScreen() const { return SettingsScreen_; }
  const TUserListScreen& UserListScreen() const { return UserListScreen_; }
  const THandsScreen& HandsScreen() const { return HandsScreen_; }
  // The current user's records, for tests that set up what the files would hold.
  struct TUserRecords {
    TExerciseMode& Mode;
    TUserStats& Stats;
    TKeyRecord& KeyRecord;
    TDayRecord& Days;
    TOptions& Options;
    TUserList& Users;
    bool& UserOptionsLoaded;
    TPairRecord& Pairs;
  };
  TUserRecords UserRecordsForTest() {
    return {Session_.Mode,    Session_.Stats, Session_.Keys,          Session_.Days,
            Session_.Options, Users_,         Session_.OptionsLoaded, Session_.Pairs};
  }
  // What the screens ask of the window, for tests that ask it directly.
  IScreenHost& HostForTest() { return *this; }
  bool Started() const { return Initialised_; }
  bool StartedForUser() const { return StartedForUser_; }
  bool UserListLoaded() const { return UserListLoaded_; }
  // How many times a skin has been loaded since the start.
  int SkinLoads() const { return SkinLoading_.Loads(); }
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
  void StartTimer(TTimerId id, int intervalMs) override { Timers_.Start(id, intervalMs, Current_); }
  void StopTimer(TTimerId id) override { Timers_.Stop(id); }
  bool TimerRunning(TTimerId id) const override { return Timers_.Running(id); }
  int Random(int n) override;
  int64_t ExerciseClockMs() const override { return Timers_.ExerciseClockMs(); }
  void HoldExercise(bool hold) override;
  TMsgResult Message(const TMessageBox& box) override;
  void ErrorMessage(const std::string& text) override;
  void ShowBusy(const T1251String& text) override;
  void OpenSelectedUser() override;
  void CloseUser() override;
  bool SaveUserList() override;
  bool UserListWritable() const override { return UserListLoaded_; }
  bool FreeUserNumber(int user) override;
  bool ZeroUserRecords() override;
  void UserChanged() override;
  bool LoadSkin(const std::string& skinName) override { return SkinLoading_.Load(skinName); }
  std::string SkinFolderPath(const std::string& skinName) const override {
    return SkinLoading_.FolderPath(skinName);
  }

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
  TTimerTable Timers_;
  bool ExerciseHeld_ = false;  // paused by the learner's key: only that key resumes
  std::mt19937 Rng_;

  // The records the screens share.
  IUserFileOps& FileOps_;
  TLayout Layout_;
  TCorpora Corpora_;
  TUserList Users_;
  TUserSession Session_;
  TOwnTextCache OwnText_;
  // Set by the ready screen when the learner takes the placement exercise, taken by the
  // exercise that begins next.
  bool PlacementNext_ = false;
  TSkin Skin_;
  TSkinLoading SkinLoading_;
  TBitmap Logo_;  // the splash's and the busy screen's
  // The client sizes the logo was loaded for, and the one the layout and the current screen
  // were last made for.
  TClientSize LogoSize_, AppliedSize_;
  TPainter Painter_;

  // The screens, and the one on show.
  TUserListScreen UserListScreen_;
  TBusyScreen BusyScreen_;
  TReadyScreen ReadyScreen_;
  TStatisticsScreen StatisticsScreen_;
  TSettingsScreen SettingsScreen_;
  TExerciseScreen ExerciseScreen_;
  THandsScreen HandsScreen_;
  IScreen* Current_ = &UserListScreen_;

  std::function<void(const std::string&)> ScreenTrace_;
  std::vector<std::string> TracedTexts_;  // what the trace printed last
};
