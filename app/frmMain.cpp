#include "app/frmMain.h"

#include <algorithm>
#include <cstdlib>

#include "base/Text.h"

namespace {

// A user number as the command line gives it: digits only, in 1..userCount.
int ParseUserNumber(const std::string& arg, int userCount) {
  if (arg.empty() || arg.size() > 9) return 0;
  for (char c : arg)
    if (c < '0' || c > '9') return 0;
  int n = std::atoi(arg.c_str());
  return n >= 1 && n <= userCount ? n : 0;
}

}  // namespace

TfrmMain::TfrmMain(IPlatform& platform, std::vector<std::string> args, std::string exeDir)
    : Platform(platform), Args(std::move(args)), ExeDir(std::move(exeDir)) {}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate() {
  Rng.seed(Platform.RandomSeed());
  Skin = TSkin{};
  if (ExeDir.empty() || ExeDir.back() != '/') ExeDir += '/';
  Layout.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
  Initialised = false;
  ViewState = vsUserList;
  // The animation timer ticks from creation on and does nothing until the first screen.
  StartTimer(tiAnimation, 1);
}

int TfrmMain::Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Rng);
}

void TfrmMain::StartTimer(TTimerId id, int intervalMs) {
  // Switching on a timer that already runs at this interval leaves its count alone, so that
  // a word typed between two motion ticks does not put the next one off.
  if (TimerEnabled[id] && TimerInterval[id] == intervalMs) return;
  TimerEnabled[id] = true;
  TimerInterval[id] = intervalMs;
  TimerCountFrom[id] = Platform.MonotonicMs();
  TimerResumeInterval[id] = 0;
  Platform.StartTimer(id, intervalMs);
}

void TfrmMain::StopTimer(TTimerId id) {
  TimerResumeInterval[id] = 0;
  if (!TimerEnabled[id]) return;
  TimerEnabled[id] = false;
  Platform.StopTimer(id);
}

namespace {

// The screens whose timers measure the learner: the countdown, the seconds of the exercise
// and the motion of its line.
bool ExerciseRunning(uint8_t state) {
  return state == vsCountdown || state == vsTextArriving || state == vsTyping ||
         state == vsTextLeaving;
}

constexpr TTimerId ExerciseTimers[] = {tiAnimation, tiTick, tiCountdown};

}  // namespace

// Each running timer keeps what was left of its count, so that the seconds shown and stored
// are seconds on screen and the line goes on from where it stood.
void TfrmMain::PauseExercise() {
  if (ExercisePaused || !Initialised || !ExerciseRunning(ViewState)) return;
  ExercisePaused = true;
  const int64_t now = Platform.MonotonicMs();
  for (TTimerId id : ExerciseTimers) {
    if (!TimerEnabled[id]) continue;
    const int interval = TimerResumeInterval[id] ? TimerResumeInterval[id] : TimerInterval[id];
    const int64_t left = TimerInterval[id] - (now - TimerCountFrom[id]);
    StopTimer(id);
    TimerResumeInterval[id] = interval;
    TimerInterval[id] = static_cast<int>(std::clamp<int64_t>(left, 1, TimerInterval[id]));
  }
}

void TfrmMain::ResumeExercise() {
  if (!ExercisePaused) return;
  ExercisePaused = false;
  for (TTimerId id : ExerciseTimers) {
    const int interval = TimerResumeInterval[id];
    if (interval == 0) continue;
    StartTimer(id, TimerInterval[id]);
    TimerResumeInterval[id] = interval;
  }
}

TMsgResult TfrmMain::Message(const TMessageBox& box) {
  Platform.ShowCursor(true);
  TMsgResult r = Platform.ShowMessage(box);
  Platform.ShowCursor(false);
  return r;
}

void TfrmMain::ErrorMessage(const std::string& text) {
  Message({text, "Ошибка", TMsgIcon::Error, TMsgButtons::Ok, TMsgResult::Ok});
}

void TfrmMain::SetViewState(uint8_t state) {
  ViewState = state;
  ComputeLayout(state);
  switch (state) {
    case vsUserList:
    case vsStatistics:
    case vsCountdown:
      StopTimer(tiAnimation);
      break;
    case vsNewUser:
    case vsReady:
      StartTimer(tiAnimation, 16);
      break;
    case vsSettings:
    case vsLoading:
      break;
    default:  // vsTextArriving .. vsRecordResult
      StartTimer(tiAnimation, 12);
      break;
  }
}

void TfrmMain::FormShow() {
  Layout.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
  if (Initialised) ComputeLayout(vsCurrent);
}

void TfrmMain::FormActivate() { Platform.ShowCursor(false); }

void TfrmMain::AppEventsRestore() {
  ResumeExercise();
  Layout.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
  if (Initialised) ComputeLayout(vsCurrent);
  Invalidate(Layout.ClientRegion);
}

void TfrmMain::AppEventsDeactivate() {
  PauseExercise();
  Platform.Minimize();
}

void TfrmMain::FormPaint(TCanvas& window, const TRect& clip) {
  if (Closed) return;
  if (!Initialised) {
    PaintSplash(window);
    // Put the splash on the screen while the data loads; key and timer events that arrive
    // meanwhile find the window uninitialised and do nothing.
    Platform.ProcessMessages();
    if (!LoadCorpora()) {
      // Without the corpora there is nothing to practise; the message has said which file.
      Closed = true;
      Platform.Terminate(1);
      return;
    }
    UserOptionsLoaded = false;
    LoadUserList();
    int user = Args.size() == 1 ? ParseUserNumber(Args[0], Users.UserCount) : 0;
    if (user == 0) {
      StartedForUser = false;
      if (!LoadSkin(SkinNameFromStored(Users.LastSkinName))) return;
      NewUserName.clear();
      SetViewState(vsUserList);
    } else {
      Users.SelectedUser = user;
      StartedForUser = true;
      LoadStats();
      LoadOptions();
      if (Closed) return;
      SetViewState(vsReady);
      Dirty.FullRedraw = true;
    }
    Initialised = true;
    // The whole client area is drawn by this same paint.
    TCanvas full(window.Target());
    PaintScreen(full, Layout.ClientRegion);
    return;
  }
  PaintScreen(window, clip);
}

void TfrmMain::PaintScreen(TCanvas& window, const TRect& clip) {
  PaintWindow = &window;
  PaintClip = clip;
  switch (ViewState) {
    case vsUserList: PaintUserList(); break;
    case vsNewUser: PaintNewUser(); break;
    case vsStatistics: PaintStatistics(); break;
    case vsSettings: PaintSettings(); break;
    case vsLoading: PaintLoading(); break;
    case vsReady: PaintReady(clip); break;
    case vsCountdown: PaintCountdown(); break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving: PaintTypingScreens(clip); break;
    case vsFadeOut: PaintFadeOut(); break;
    case vsResult: PaintResult(clip); break;
    case vsRecordResult: PaintRecordResult(); break;
    default: break;
  }
  FrameCanvas.reset();
  PaintWindow = nullptr;
}

void TfrmMain::TimerFired(TTimerId id) {
  if (Closed) return;
  TimerCountFrom[id] = Platform.MonotonicMs();
  // The first tick after a pause ends the count that was left; the timer's own interval
  // follows.
  if (const int interval = TimerResumeInterval[id]) {
    TimerResumeInterval[id] = 0;
    StartTimer(id, interval);
  }
  switch (id) {
    case tiAnimation: tmrTimer(); break;
    case tiTick: tmrTickTimer(); break;
    case tiCountdown: tmrCountdownTimer(); break;
    default: break;
  }
}

void TfrmMain::tmrTimer() {
  switch (ViewState) {
    case vsReady:
    case vsResult:
      Dirty.EnterDirty = true;
      Invalidate(Layout.EnterRegion);
      [[fallthrough]];
    case vsRecordResult:
      EnterFrame += EnterStep;
      if (EnterFrame >= 21) EnterStep = -1;
      else if (EnterFrame <= 1) EnterStep = 1;
      if (ViewState == vsRecordResult) {
        StepFireworks(Fireworks, ClientWidth(), [this](int n) { return Random(n); });
        Invalidate(Layout.ClientRegion);
      }
      break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving:
    case vsFadeOut:
      MotionTick();
      break;
    default:
      break;
  }
}

void TfrmMain::FormKeyDown(TVirtualKey& key, const TShiftState& shift) {
  if (Closed || !Initialised) return;
  // A key reaches only a window that is in front again.
  ResumeExercise();
  switch (ViewState) {
    case vsUserList: UserListKeyDown(key); break;
    case vsReady: ReadyKeyDown(key, shift); break;
    case vsStatistics: StatisticsKeyDown(key); break;
    case vsSettings: SettingsKeyDown(key); break;
    case vsTextArriving:
    case vsTyping: TypingKeyDown(key, shift); break;
    default: break;  // vsLoading among them: keys are ignored while busy
  }
}

void TfrmMain::FormKeyPress(char& key) {
  if (Closed || !Initialised || ViewState == vsLoading) return;

  if (key == 27) {
    switch (ViewState) {
      case vsStatistics:
      case vsSettings:
      case vsCountdown:
      case vsTextArriving:
      case vsTyping:
        SetViewState(vsReady);
        key = 0;
        StopTimer(tiTick);
        StopTimer(tiCountdown);
        EnterFrame = 1;
        EnterStep = 1;
        Dirty.FullRedraw = true;
        Invalidate(Layout.ClientRegion);
        return;
      case vsFadeOut:
      case vsResult:
      case vsRecordResult:
        key = 13;  // handled as Enter below
        break;
      case vsReady:
        if (StartedForUser) {
          key = 0;
          Platform.Close();
          return;
        }
        SetViewState(vsUserList);
        key = 0;
        SaveStats();
        SaveOptions();
        Invalidate(Layout.ClientRegion);
        return;
      case vsNewUser:
        SetViewState(vsUserList);
        key = 0;
        NewUserName.clear();
        Invalidate(Layout.ClientRegion);
        return;
      case vsUserList:
        key = 0;
        Platform.Close();
        return;
      default:  // vsTextLeaving
        return;
    }
  }

  if (ViewState == vsNewUser) {
    NewUserKeyPress(key);
    if (key == 0) return;
  }
  if (ViewState == vsReady && key >= '1' && key <= '3') {
    ReadyKeyPress(key);
    if (key == 0) return;
  }
  if (key != 13) return;

  if (ViewState == vsUserList) {
    key = 0;
    if (Users.SelectedUser == 0) {
      SetViewState(vsNewUser);
      Invalidate(Layout.ClientRegion);
      return;
    }
    BusyText = Ru("Загрузка...");
    SetViewState(vsLoading);
    Invalidate(Layout.ClientRegion);
    EnteringUser = true;
    Platform.ProcessMessages();
    LoadStats();
    LoadOptions();
    EnteringUser = false;
    if (Closed) return;
    SetViewState(vsReady);
    Dirty.FullRedraw = true;
    Invalidate(Layout.ClientRegion);
    return;
  }
  if (ViewState == vsReady) {
    key = 0;
    StartCountdown();
    return;
  }
  if (ViewState == vsResult || ViewState == vsRecordResult) {
    SetViewState(vsReady);
    key = 0;
    EnterFrame = 1;
    EnterStep = 1;
    Dirty.FullRedraw = true;
    Invalidate(Layout.ClientRegion);
    return;
  }
  if (ViewState == vsFadeOut) {
    key = 0;
    Motion.FadeLevel = 0;
  }
}

void TfrmMain::FormClose() {
  if (Closed) return;
  Closed = true;
  // The list is written on every close once it has been loaded, so a user created in this
  // run is never lost; a list that never loaded is never written over the file. While a user
  // is being entered ("Загрузка..."), what is in memory is not yet that user's.
  if (ViewState != vsUserList && ViewState != vsNewUser && !EnteringUser &&
      Users.SelectedUser > 0 && Initialised) {
    SaveStats();
    SaveOptions();
  }
  if (UserListLoaded && !StartedForUser) SaveUserList();
}

void TfrmMain::FormDestroy() {
  Skin = TSkin{};
  Settings.PreviewImage.Reset();
  FrameCanvas.reset();
}
