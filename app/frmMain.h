#pragma once
// The main window: owns all run-time state and routes events to the subsystems.
#include <random>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "base/Types.h"
#include "content/Corpora.h"
#include "exercise/Exercise.h"
#include "platform/Platform.h"
#include "render/Canvas.h"
#include "render/DirtyFlags.h"
#include "render/Fireworks.h"
#include "screens/MenuState.h"
#include "skin/Skin.h"
#include "userdata/UserList.h"

class TfrmMain : public IWindowEvents {
 public:
  // args: the command line without the program name.
  TfrmMain(IPlatform& platform, std::vector<std::string> args, std::string exeDir);
  ~TfrmMain() override;

  // ---- window events (app/frmMain.cpp) ----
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
  void TimerFired(TTimerId id) override;
  void tmrTimer();
  void SetViewState(uint8_t state);
  void Invalidate(const TRect& r) { Platform.Invalidate(r); }
  void StartTimer(TTimerId id, int intervalMs);
  void StopTimer(TTimerId id);
  // While the window is away the exercise and its countdown stand still.
  void PauseExercise();
  void ResumeExercise();
  bool TimerRunning(TTimerId id) const { return TimerEnabled[id]; }
  int Random(int n);  // uniform 0..n-1
  int ClientWidth() const { return Platform.ClientWidth(); }
  int ClientHeight() const { return Platform.ClientHeight(); }
  // A message box owned by the main window; the cursor shows while it is open.
  TMsgResult Message(const TMessageBox& box);
  void ErrorMessage(const std::string& text);  // UTF-8
  bool Closing() const { return Closed; }

  // ---- layout (app/Layout.cpp) ----
  void ComputeLayout(uint8_t state);

  // ---- exercise (app/ExerciseFlow.cpp) ----
  void StartCountdown();
  void tmrCountdownTimer();
  void StartExercise();
  void tmrTickTimer();
  void TypingKeyDown(TVirtualKey key, const TShiftState& shift);
  void FinishExercise();
  void LightNextKey(int index);
  void InvalidateKey(int position);

  // ---- line motion (app/LineMotion.cpp) ----
  void MotionTick();
  void EnterResultScreen();

  // ---- corpora and user files (app/UserFiles.cpp) ----
  bool LoadCorpora();
  void LoadUserList();
  void SaveUserList();
  void LoadStats();
  void SaveStats();
  void LoadOptions();
  void SaveOptions();
  std::string StatsPath(int user) const;
  std::string OptionsPath(int user) const;
  // Sets aside files left under the number a new user is about to take; false: they stayed.
  bool FreeUserNumber(int user);
  // Writes the statistics about to be zeroed beside the file; false: not kept (reported).
  bool KeepStatsBackup();

  // ---- skin (skin/SkinLoader.cpp) ----
  // Skin names and paths are file names: the file system's bytes.
  std::string SkinFolderPath(const std::string& skinName) const;
  bool SkinFolderExists(const std::string& skinName) const;
  // The skin named as the user list file stores it (base/FileNames.h).
  std::string SkinNameFromStored(const std::string& stored) const;
  // The path of a picture that a size set's options.ini names.
  static std::string SkinPicturePath(const std::string& folder, const std::string& pictureName);
  bool LoadSkin(const std::string& skinName);  // false: the program is ending
  void PrepareBackground(const std::string& path, TColor colour);

  // ---- frame and glyph text (render/Frame.cpp) ----
  void DrawGlyphText(TCanvas& c, TGlyphSet set, const std::string& text, double x, double y,
                     double scale = 1.0);
  int GlyphTextWidth(TGlyphSet set, const std::string& text) const;
  void RestoreBackground(TCanvas& frame, const TRect& r);
  void FillBackground(TCanvas& frame);
  // The canvas a screen paints its frame on: the window itself, clipped to the paint's area
  // and, with `parts`, to those rectangles, so that what a paint leaves undrawn stays as the
  // window shows it. Only valid inside a paint.
  TCanvas& BeginFrame();
  TCanvas& BeginFrame(const std::vector<TRect>& parts);
  // The same with the screen's background laid over the whole frame.
  TCanvas& BeginBackgroundFrame();
  void PaintSplash(TCanvas& window);
  void PaintScreen(TCanvas& window, const TRect& clip);

  // ---- exercise screens (render/TypingScreen.cpp, render/ResultScreens.cpp) ----
  void PaintLoading();
  void PaintCountdown();
  void PaintTypingScreens(const TRect& clip);
  void PaintFadeOut();
  void PaintResult(const TRect& clip);
  void PaintRecordResult();

  // ---- menu screens (screens/*.cpp) ----
  void PaintUserList();
  void PaintNewUser();
  void UserListKeyDown(TVirtualKey key);
  void NewUserKeyPress(char& key);
  void PaintReady(const TRect& clip);
  void ReadyKeyDown(TVirtualKey key, const TShiftState& shift);
  void ReadyKeyPress(char& key);
  void SetupGraph();
  void PaintStatistics();
  void StatisticsKeyDown(TVirtualKey key);
  void SetupSettings();
  void PaintSettings();
  void SettingsKeyDown(TVirtualKey key);
  void ShowHelp();
  void CreateShortcut();

  // ---- state ----
  IPlatform& Platform;
  std::vector<std::string> Args;

  // Application shell
  uint8_t ViewState = vsUserList;
  bool Initialised = false;
  bool StartedForUser = false;
  bool UserListLoaded = false;
  std::string ExeDir;  // UTF-8, trailing '/'
  std::string BusyText;
  bool EnteringUser = false;  // from Enter on a user until its files are loaded
  int EnterFrame = 1;
  int EnterStep = 1;
  bool TimerEnabled[tiCount] = {};
  int TimerInterval[tiCount] = {};
  int64_t TimerCountFrom[tiCount] = {};  // the platform clock when each count began
  // A timer resumed with what was left of its count goes back to this interval at its tick.
  int TimerResumeInterval[tiCount] = {};
  bool ExercisePaused = false;
  TLayout Layout;
  TFontFace CanvasFont{"Arial", 10};  // the window canvas's font, for measuring
  std::mt19937 Rng;
  bool Closed = false;

  // Exercise content
  TCorpora Corpora;
  TExerciseMode Mode = emSyllables;

  // Typing exercise
  TExercise Ex;
  TKeyLighting Keys;
  TLineMotion Motion;

  // User data
  TUserList Users;
  TUserStats Stats;
  bool StatsWritable = true;  // false: a damaged file could not be set aside and stays as is
  TOptions Options;
  bool UserOptionsLoaded = false;
  std::string NewUserName;

  // Skin
  TSkin Skin;

  // Rendering
  TDirtyFlags Dirty;
  TFireworks Fireworks;
  TCanvas* PaintWindow = nullptr;  // the window's canvas during a paint
  TRect PaintClip;
  std::unique_ptr<TCanvas> FrameCanvas;

  // Menu screens
  TGraphView Graph;
  TSettingsState Settings;
};
