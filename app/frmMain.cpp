#include "app/frmMain.h"

#include <algorithm>
#include <cstdlib>

#include "app/CorpusFiles.h"
#include "content/Lessons.h"
#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"
#include "userdata/UserFilesOps.h"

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

TfrmMain::TfrmMain(IPlatform& platform, std::vector<std::string> args, TRunFolders folders)
    : Platform(platform),
      Args(std::move(args)),
      Folders(std::move(folders)),
      Painter(platform, Skin, Options),
      UserListScreen(Context()),
      BusyScreen(Context()),
      ReadyScreen(Context()),
      StatisticsScreen(Context()),
      SettingsScreen(Context()),
      ExerciseScreen(Context()) {}

TScreenContext TfrmMain::Context() {
  return {*this, Platform, Painter, Folders, Skin, Layout, Corpora,
          Users, Stats,    Mode,    Options, Ex,   KeyRecord};
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate() {
  Rng.seed(Platform.RandomSeed());
  Skin = TSkin{};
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
  PausedAt = now;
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
  PausedMs += Platform.MonotonicMs() - PausedAt;
  for (TTimerId id : ExerciseTimers) {
    const int interval = TimerResumeInterval[id];
    if (interval == 0) continue;
    StartTimer(id, TimerInterval[id]);
    TimerResumeInterval[id] = interval;
  }
}

int64_t TfrmMain::ExerciseClockMs() const {
  const int64_t now = Platform.MonotonicMs();
  return now - PausedMs - (ExercisePaused ? now - PausedAt : 0);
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

IScreen& TfrmMain::ScreenOf(uint8_t state) {
  switch (state) {
    case vsUserList:
    case vsNewUser: return UserListScreen;
    case vsStatistics: return StatisticsScreen;
    case vsSettings: return SettingsScreen;
    case vsLoading: return BusyScreen;
    case vsReady: return ReadyScreen;
    default: return ExerciseScreen;  // vsCountdown .. vsRecordResult
  }
}

void TfrmMain::ShowBusy(const std::string& text) {
  BusyScreen.BusyText = text;
  SetViewState(vsLoading);
  Invalidate(Layout.ClientRegion);
  Platform.ProcessMessages();
}

// A screen is entered and left as a whole: a change between two states of one screen is that
// screen's own business.
void TfrmMain::SetViewState(uint8_t state) {
  const uint8_t previous = ViewState;
  IScreen& from = ScreenOf(previous);
  ViewState = state;
  ComputeLayout(state);
  switch (state) {
    case vsUserList:
    case vsStatistics:
    case vsCountdown: StopTimer(tiAnimation); break;
    case vsNewUser:
    case vsReady: StartTimer(tiAnimation, 16); break;
    case vsSettings:
    case vsLoading: break;
    default:  // vsTextArriving .. vsRecordResult
      StartTimer(tiAnimation, 12);
      break;
  }
  IScreen& to = ScreenOf(state);
  if (&to == &from) return;
  from.Leave();
  to.Enter(previous);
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
    Painter.PaintSplash(window, Folders.Logo);
    // Put the splash on the screen while the data loads; key and timer events that arrive
    // meanwhile find the window uninitialised and do nothing.
    Platform.ProcessMessages();
    if (std::optional<std::string> error = LoadCorpora(Corpora, Folders.Corpora)) {
      // Without the corpora there is nothing to practise; the message says which file.
      ErrorMessage(*error);
      Closed = true;
      Platform.Terminate(1);
      return;
    }
    if (Folders.Installed) {
      // An installed copy keeps each person's files in their home; the first run makes the
      // folder. The saves say it again, with the file they could not write.
      std::string error;
      if (!MakePrivateFolder(Folders.Data, error))
        ErrorMessage("Не удалось создать папку для данных:\n" + error);
    }
    UserOptionsLoaded = false;
    LoadUserList();
    int user = Args.size() == 1 ? ParseUserNumber(Args[0], Users.UserCount) : 0;
    if (user == 0) {
      StartedForUser = false;
      if (!LoadSkin(SkinNameFromStored(Folders.Skins, Users.LastSkinName))) return;
      UserListScreen.NewUserName.clear();
      SetViewState(vsUserList);
    } else {
      Users.SelectedUser = user;
      StartedForUser = true;
      LoadStats();
      LoadOptions();
      if (Closed) return;
      SetViewState(vsReady);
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
  Painter.Begin(window, clip);
  ScreenOf(ViewState).Paint(clip);
  Painter.End();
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
  // The exercise counts its seconds and its countdown whatever the screen; the animation
  // belongs to the screen on show.
  if (id == tiAnimation)
    ScreenOf(ViewState).TimerStep(id);
  else
    ExerciseScreen.TimerStep(id);
}

void TfrmMain::FormKeyDown(TVirtualKey& key, const TShiftState& shift) {
  if (Closed || !Initialised) return;
  // A key reaches only a window that is in front again.
  ResumeExercise();
  ScreenOf(ViewState).KeyDown(key, shift);
}

void TfrmMain::FormKeyPress(char& key) {
  // Keys are ignored while busy.
  if (Closed || !Initialised || ViewState == vsLoading) return;
  ScreenOf(ViewState).KeyPress(key);
}

void TfrmMain::LockKeysChanged() {
  if (Closed || !Initialised) return;
  ScreenOf(ViewState).LockKeysChanged();
}

void TfrmMain::OpenSelectedUser() {
  // Set before the busy screen shows: a close that arrives meanwhile must not write what
  // is in memory, which is not yet this user's.
  EnteringUser = true;
  ShowBusy(Ru("Загрузка..."));
  LoadStats();
  LoadOptions();
  EnteringUser = false;
  if (Closed) return;
  SetViewState(vsReady);
  Invalidate(Layout.ClientRegion);
}

void TfrmMain::CloseUser() {
  if (StartedForUser) {
    Platform.Close();
    return;
  }
  SetViewState(vsUserList);
  SaveStats();
  SaveOptions();
  Invalidate(Layout.ClientRegion);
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
  SettingsScreen.Settings.PreviewImage.Reset();
  Painter.End();
}

void TfrmMain::ComputeLayout(uint8_t state) {
  if (state == vsCurrent) state = ViewState;
  const TFontFace helpFont{Skin.SkinOptions.HelpFontName, Skin.SkinOptions.HelpFontSize};
  TLayoutInputs in;
  in.ClientWidth = ClientWidth();
  in.ClientHeight = ClientHeight();
  in.BlueGlyphHeight = Skin.BlueGlyphHeight();
  in.RedGlyphHeight = Skin.RedGlyphHeight();
  in.GreenGlyphHeight = Skin.GreenGlyphHeight();
  in.EnterWidth = Skin.EnterFrames[1].Width;
  in.EnterHeight = Skin.EnterFrames[1].Height;
  in.KeyboardWidth = Skin.KeyboardWidth;
  in.KeyboardHeight = Skin.KeyboardHeight;
  in.BlueLineHeight = Skin.BlueLineImage.Height();
  in.GreenLineHeight = Skin.GreenLineImage.Height();
  in.UserCount = Users.UserCount;
  in.PictureScale = Skin.PictureScale;
  bool helpScreen =
      state == vsReady || state == vsTextArriving || state == vsTyping || state == vsTextLeaving;
  if (helpScreen) {
    Painter.CanvasFont = helpFont;
    in.HelpTextHeight = MeasureText(helpFont, Ru("FН")).Height;
    in.HelpTextHeight2 = MeasureText(helpFont, Ru("FВКП")).Height;
  }
  ::ComputeLayout(Layout, static_cast<TViewState>(state), in);
}

// ---- user files and the skin ----

void TfrmMain::ShowNotes(const TFileNotes& notes) {
  for (const TFileNote& n : notes) {
    if (n.Info)
      Message({n.Text, "Vesko", TMsgIcon::Info, TMsgButtons::Ok, TMsgResult::Ok});
    else
      ErrorMessage(n.Text);
  }
}

std::string TfrmMain::StatsPath(int user) const { return Folders.Data + StatsFileName(user); }

std::string TfrmMain::OptionsPath(int user) const { return Folders.Data + OptionsFileName(user); }

void TfrmMain::LoadUserList() { ShowNotes(LoadUserListFile(Folders.Data, Users, UserListLoaded)); }

void TfrmMain::SaveUserList() {
  if (!UserListLoaded) return;
  ShowNotes(SaveUserListFile(Folders.Data, Users));
}

// The record per key travels with the statistics: read, written and zeroed together.
void TfrmMain::LoadStats() {
  Stats = TUserStats{};
  Mode = emSyllables;
  StatsWritable = true;
  KeyRecord = TKeyRecord{};
  KeysWritable = true;
  if (Users.SelectedUser < 1) return;
  ShowNotes(LoadStatsFile(StatsPath(Users.SelectedUser), Stats, Mode, StatsWritable));
  ShowNotes(LoadKeysFile(KeysPath(Users.SelectedUser), KeyRecord, KeysWritable));
  KeyRecord.LessonLevel = ClampLessonLevel(KeyRecord.LessonLevel);
}

void TfrmMain::SaveStats() {
  if (Users.SelectedUser < 1) return;
  ShowNotes(SaveStatsFile(StatsPath(Users.SelectedUser), Stats, Mode, StatsWritable));
  ShowNotes(SaveKeysFile(KeysPath(Users.SelectedUser), KeyRecord, KeysWritable));
}

std::string TfrmMain::KeysPath(int user) const { return Folders.Data + KeysFileName(user); }

bool TfrmMain::KeepStatsBackup() {
  if (Users.SelectedUser < 1) return true;
  bool kept = true;
  ShowNotes(KeepStatsBackupFile(Folders.Data + StatsBackupFileName(Users.SelectedUser), Stats, Mode,
                                kept));
  if (!kept) return false;
  ShowNotes(
      KeepKeysBackupFile(Folders.Data + KeysBackupFileName(Users.SelectedUser), KeyRecord, kept));
  return kept;
}

bool TfrmMain::FreeUserNumber(int user) {
  bool freed = true;
  ShowNotes(FreeUserNumberFiles(Folders.Data, user, freed));
  return freed;
}

void TfrmMain::LoadOptions() {
  Options = TOptions{};
  bool read = false;
  if (Users.SelectedUser >= 1)
    ShowNotes(LoadOptionsFile(OptionsPath(Users.SelectedUser), Folders.Skins, Options, read));
  if (!read) {
    // No options yet: the standard skin with its own background.
    Options.SkinName = StandardSkinFolder;
    Options.ShowKeyboard = true;
    Options.Lighting = true;
    std::string folder = SkinFolderPath(Options.SkinName);
    TSkinBasics basics = ReadSkinOptions(folder, true, nullptr, nullptr, nullptr);
    std::string picture = SkinPicturePath(folder, basics.PictureName);
    Options.Background = FileExists(picture);
    Options.BackColor = basics.Colour;
    Options.BackImage = picture;
  }
  UserOptionsLoaded = true;
  LoadSkin(Options.SkinName);
}

void TfrmMain::SaveOptions() {
  if (Users.SelectedUser < 1) return;
  ShowNotes(SaveOptionsFile(OptionsPath(Users.SelectedUser), Options));
}

std::string TfrmMain::SkinFolderPath(const std::string& skinName) const {
  return SkinSetFolder(Folders.Skins, skinName, ClientWidth(), ClientHeight());
}

bool TfrmMain::LoadSkin(const std::string& skinName) {
  const std::string standard(StandardSkinFolder);
  const std::string folder = SkinFolderPath(skinName);
  if (!SkinSetComplete(folder)) {
    if (skinName != standard) return LoadSkin(standard);
    Message({"Не найдена стандартная шкурка!\n\rПрограмма будет закрыта.", "Ошибка",
             TMsgIcon::Error, TMsgButtons::Ok, TMsgResult::Ok});
    // The program ends here without its window closing: what closing would save, this saves.
    FormClose();
    Platform.Terminate(1);
    return false;
  }
  const std::vector<std::string> errors =
      LoadSkinPictures(Skin, folder, Options, UserOptionsLoaded, ClientWidth(), ClientHeight());
  ComputeLayout(vsTyping);
  ComposeSkin(Skin, folder, Layout, ClientWidth(), Options.BackColor);
  Users.LastSkinName = StoredFileName(skinName);
  Options.SkinName = skinName;
  // Shown once the skin is whole: a message box lets the window paint.
  for (const std::string& e : errors) ErrorMessage(e);
  return true;
}
