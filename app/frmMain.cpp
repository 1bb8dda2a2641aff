#include "app/frmMain.h"

#include <algorithm>
#include <cstdlib>

#include "app/CorpusFiles.h"
#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "skin/HelpFont.h"
#include "skin/SkinLoader.h"
#include "skin/SkinOptions.h"
#include "userdata/InterruptedChange.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserSave.h"

namespace {

// A user number as the command line gives it: digits only, in 1..userCount.
int ParseUserNumber(const std::string& arg, int userCount) {
  if (arg.empty() || arg.size() > 9) return 0;
  for (char c : arg)
    if (c < '0' || c > '9') return 0;
  int n = std::atoi(arg.c_str());
  return n >= 1 && n <= userCount ? n : 0;
}

std::string UserName(const TUserList& users, int user) {
  return user >= 1 && user <= static_cast<int>(users.UserNames.size()) ? users.UserNames[user - 1]
                                                                       : std::string();
}

}  // namespace

TfrmMain::TfrmMain(IPlatform& platform, std::vector<std::string> args, TRunFolders folders)
    : Platform_(platform),
      Args_(std::move(args)),
      Folders_(std::move(folders)),
      Painter_(
          [&platform] {
            return TClientSize{platform.ClientWidth(), platform.ClientHeight()};
          },
          Skin_, Options_),
      UserListScreen_(
          {{*this, Painter_, Skin_, Layout_}, Platform_, Options_, Folders_.Data, Users_}),
      BusyScreen_({*this, Painter_, Skin_, Layout_}, Logo_),
      ReadyScreen_({{*this, Painter_, Skin_, Layout_},
                    Platform_,
                    Folders_,
                    Users_,
                    Stats_,
                    KeyRecord_,
                    Days_,
                    Mode_,
                    Options_,
                    OwnText_}),
      StatisticsScreen_({{*this, Painter_, Skin_, Layout_}, Platform_, Stats_, KeyRecord_, Days_}),
      SettingsScreen_({{*this, Painter_, Skin_, Layout_}, Platform_, Folders_, Options_}),
      ExerciseScreen_({{*this, Painter_, Skin_, Layout_},
                       Platform_,
                       Corpora_,
                       Mode_,
                       Options_,
                       Stats_,
                       KeyRecord_,
                       Days_,
                       OwnText_}) {}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate() {
  Rng_.seed(Platform_.RandomSeed());
  Skin_ = TSkin{};
  Layout_.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
  Initialised_ = false;
  Current_ = &UserListScreen_;
  // The animation timer ticks from creation on and does nothing until the first screen.
  StartTimer(tiAnimation, 1);
}

int TfrmMain::Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(Rng_);
}

void TfrmMain::StartTimer(TTimerId id, int intervalMs) {
  TimerOwner_[id] = Current_;
  // Switching on a timer that already runs at this interval leaves its count alone, so that
  // a word typed between two motion ticks does not put the next one off.
  if (TimerEnabled_[id] && TimerInterval_[id] == intervalMs) return;
  TimerEnabled_[id] = true;
  TimerInterval_[id] = intervalMs;
  TimerCountFrom_[id] = Platform_.MonotonicMs();
  TimerResumeInterval_[id] = 0;
  Platform_.StartTimer(id, intervalMs);
}

void TfrmMain::StopTimer(TTimerId id) {
  TimerResumeInterval_[id] = 0;
  if (!TimerEnabled_[id]) return;
  TimerEnabled_[id] = false;
  Platform_.StopTimer(id);
}

// Each running timer keeps what was left of its count, so that the seconds shown and stored
// are seconds on screen and the line goes on from where it stood.
void TfrmMain::PauseExercise() {
  if (ExercisePaused_ || !Initialised_ || !Current_->MeasuresTime()) return;
  ExercisePaused_ = true;
  const int64_t now = Platform_.MonotonicMs();
  PausedAt_ = now;
  for (int i = 0; i < tiCount; ++i) {
    const auto id = static_cast<TTimerId>(i);
    if (!TimerEnabled_[id] || id == tiSkinRest || id == tiResize) continue;
    const int interval = TimerResumeInterval_[id] ? TimerResumeInterval_[id] : TimerInterval_[id];
    const int64_t left = TimerInterval_[id] - (now - TimerCountFrom_[id]);
    StopTimer(id);
    TimerResumeInterval_[id] = interval;
    TimerInterval_[id] = static_cast<int>(std::clamp<int64_t>(left, 1, TimerInterval_[id]));
  }
}

void TfrmMain::ResumeExercise() {
  if (!ExercisePaused_) return;
  ExercisePaused_ = false;
  PausedMs_ += Platform_.MonotonicMs() - PausedAt_;
  for (int i = 0; i < tiCount; ++i) {
    const auto id = static_cast<TTimerId>(i);
    const int interval = TimerResumeInterval_[id];
    if (interval == 0) continue;
    IScreen* owner = TimerOwner_[id];
    StartTimer(id, TimerInterval_[id]);
    TimerOwner_[id] = owner;
    TimerResumeInterval_[id] = interval;
  }
}

void TfrmMain::HoldExercise(bool hold) {
  if (hold) {
    PauseExercise();
    ExerciseHeld_ = ExercisePaused_;
  } else {
    ExerciseHeld_ = false;
    ResumeExercise();
  }
}

int64_t TfrmMain::ExerciseClockMs() const {
  const int64_t now = Platform_.MonotonicMs();
  return now - PausedMs_ - (ExercisePaused_ ? now - PausedAt_ : 0);
}

TMsgResult TfrmMain::Message(const TMessageBox& box) {
  Platform_.ShowCursor(true);
  TMsgResult r = Platform_.ShowMessage(box);
  Platform_.ShowCursor(false);
  return r;
}

void TfrmMain::ErrorMessage(const std::string& text) {
  Message({text, "Ошибка", TMsgIcon::Error, TMsgButtons::Ok, TMsgResult::Ok});
}

IScreen& TfrmMain::ScreenOf(uint8_t state) {
  switch (state) {
    case vsUserList:
    case vsNewUser: return UserListScreen_;
    case vsStatistics: return StatisticsScreen_;
    case vsSettings: return SettingsScreen_;
    case vsLoading: return BusyScreen_;
    case vsReady: return ReadyScreen_;
    default: return ExerciseScreen_;  // vsCountdown .. vsRecordResult
  }
}

void TfrmMain::ShowBusy(const std::string& text) {
  BusyScreen_.SetText(text);
  SetViewState(vsLoading);
  Invalidate(Layout_.ClientRegion);
  Platform_.ProcessMessages();
}

// A screen is entered and left as a whole; the states within one screen are its own.
void TfrmMain::SetViewState(uint8_t state) {
  // Only the user list makes do with the first part of a skin.
  if (state != vsUserList) LoadSkinRest(true);
  const uint8_t previous = Current_->State();
  IScreen& from = *Current_;
  IScreen& to = ScreenOf(state);
  Current_ = &to;
  to.SetState(state);
  if (&to == &from) return;
  from.Leave();
  to.Enter(previous);
}

// An event that a screen answers sees the layout and the skin of the window's size: a size
// change still waiting for its timer is applied first. A message box or a dialog runs the main
// loop inside an event; a size change that arrives meanwhile waits until the outermost event
// is done, so that no screen finds its skin changed in the middle of its own work.
template <class TEvent>
void TfrmMain::Route(TEvent&& event) {
  ++Routing_;
  if (Routing_ == 1) ApplyClientSize();
  event();
  if (Routing_ == 1) ApplyClientSize();
  --Routing_;
}

void TfrmMain::FormShow() {
  if (Initialised_)
    FormResize();
  else
    Layout_.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
}

// The skin is composed again once for however many sizes one turn of the main loop brings,
// by the window's own timer; until then nothing is painted, as no picture fits the window.
void TfrmMain::FormResize() {
  if (Closed_) return;
  if (!Initialised_) {
    // The start loads everything for the size it finds.
    Layout_.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
    return;
  }
  if (Routing_ == 0 && SizeStale()) StartTimer(tiResize, 1);
}

void TfrmMain::ApplyClientSize() {
  StopTimer(tiResize);
  if (Closed_ || !SizeStale()) return;
  const TClientSize size = ClientSize();
  Current_->Resizing();
  if (!(LogoSize_ == size)) {
    Logo_ = LoadLogo(Folders_.Logo, size.Width, size.Height);
    LogoSize_ = size;
  }
  if (!(SkinSize_ == size)) {
    // A skin without a picture set for this size shows the standard one in its place, while
    // the choice stays for the sizes it has.
    const std::string chosen = Options_.SkinName, listed = Users_.LastSkinName;
    // The user list makes do with the first part of the skin, as at the start.
    if (!LoadSkin(chosen, ViewState() == vsUserList, true)) return;  // the program is ending
    Options_.SkinName = chosen;
    Users_.LastSkinName = listed;
  }
  AppliedSize_ = size;
  Layout_.ClientRegion = {0, 0, size.Width, size.Height};
  ComputeLayout(ViewState());
  Current_->Resized();
  // The memory of the old size's pictures goes back to the system.
  Platform_.ReturnFreedMemory();
  Invalidate(Layout_.ClientRegion);
}

void TfrmMain::FormActivate() { Platform_.ShowCursor(false); }

void TfrmMain::AppEventsRestore() {
  Route([this] {
    if (!ExerciseHeld_) ResumeExercise();
    Layout_.ClientRegion = {0, 0, ClientWidth(), ClientHeight()};
    if (Initialised_) ComputeLayout(ViewState());
    Invalidate(Layout_.ClientRegion);
  });
}

void TfrmMain::AppEventsDeactivate() {
  PauseExercise();
  Platform_.Minimize();
}

void TfrmMain::FormPaint(TCanvas& window, const TRect& clip) {
  if (Closed_) return;
  ++Routing_;
  if (!Initialised_)
    StartUp(window);
  else if (!SizeStale())
    PaintScreen(window, clip);
  --Routing_;
  // A size that changed during the start, or during a paint inside another event's message
  // box, is applied once the paint is over: a paint never loads.
  if (Routing_ == 0 && SizeStale()) StartTimer(tiResize, 1);
}

// The first paint shows the splash, loads the corpora, the user list and the skin (or the
// user's files when started for one user) and draws the first screen whole.
void TfrmMain::StartUp(TCanvas& window) {
  AppliedSize_ = LogoSize_ = ClientSize();
  Logo_ = LoadLogo(Folders_.Logo, ClientWidth(), ClientHeight());
  Painter_.PaintSplash(window, Logo_);
  // Put the splash on the screen while the data loads; key and timer events that arrive
  // meanwhile find the window uninitialised and do nothing.
  Platform_.ProcessMessages();
  if (Folders_.Installed) {
    // An installed copy keeps each person's files in their home; the first run makes the
    // folder. The saves say it again, with the file they could not write.
    std::string error;
    if (!MakePrivateFolder(Folders_.Data, error))
      ErrorMessage("Не удалось создать папку для данных:\n" + Sentence(error));
  }
  TDiskFileOps disk;
  TRecovery recovery = FinishInterruptedChange(disk, Folders_.Data);
  ShowNotes(recovery.Notes);
  if (!recovery.Ok) {
    // Reading files that a change has left half done could only mislead.
    Closed_ = true;
    Platform_.Terminate(1);
    return;
  }
  if (std::optional<std::string> error = LoadCorpora(Corpora_, Folders_.Corpora)) {
    // Without the corpora there is nothing to practise; the message says which file.
    ErrorMessage(*error);
    Closed_ = true;
    Platform_.Terminate(1);
    return;
  }
  UserOptionsLoaded_ = false;
  LoadUserList();
  int user = Args_.size() == 1 ? ParseUserNumber(Args_[0], Users_.UserCount) : 0;
  if (user == 0) {
    StartedForUser_ = false;
    if (!LoadSkin(SkinNameFromStored(Folders_.Skins, Users_.LastSkinName), true)) return;
    SetViewState(vsUserList);
  } else {
    Users_.SelectedUser = user;
    StartedForUser_ = true;
    LoadUser();
    if (Closed_) return;
    SetViewState(vsReady);
  }
  Initialised_ = true;
  // The whole client area is drawn by this same paint.
  TCanvas full(window.Target());
  PaintScreen(full, Layout_.ClientRegion);
}

void TfrmMain::PaintScreen(TCanvas& window, const TRect& clip) {
  Painter_.Begin(window, clip);
  Current_->Paint(clip);
  Painter_.End();
}

// The first tick after a pause ends the count that was left; the timer's own interval
// follows. The animation belongs to the screen on show, every other timer to the screen
// that started it.
void TfrmMain::TimerFired(TTimerId id) {
  if (Closed_) return;
  TimerCountFrom_[id] = Platform_.MonotonicMs();
  if (id == tiResize) {
    // Applied by Route, or, inside another event, once that event is done.
    StopTimer(tiResize);
    Route([] {});
    return;
  }
  Route([this, id] {
    if (id == tiSkinRest) {
      LoadSkinRest(false);
      return;
    }
    if (const int interval = TimerResumeInterval_[id]) {
      TimerResumeInterval_[id] = 0;
      IScreen* owner = TimerOwner_[id];
      StartTimer(id, interval);
      TimerOwner_[id] = owner;
    }
    IScreen* screen = id == tiAnimation || !TimerOwner_[id] ? Current_ : TimerOwner_[id];
    screen->TimerStep(id);
  });
}

void TfrmMain::FormKeyDown(TVirtualKey& key, const TShiftState& shift) {
  if (Closed_ || !Initialised_) return;
  Route([&] {
    // A key reaches only a window that is in front again; the learner's pause waits for its
    // key.
    if (!ExerciseHeld_) ResumeExercise();
    Current_->KeyDown(key, shift);
  });
}

void TfrmMain::FormKeyPress(char& key) {
  // Keys are ignored while busy.
  if (Closed_ || !Initialised_ || Current_ == &BusyScreen_) return;
  Route([&] { Current_->KeyPress(key); });
}

void TfrmMain::LockKeysChanged() {
  if (Closed_ || !Initialised_) return;
  Route([this] { Current_->LockKeysChanged(); });
}

void TfrmMain::OpenSelectedUser() {
  // Set before the busy screen shows: a close that arrives meanwhile must not write what
  // is in memory, which is not yet this user's.
  EnteringUser_ = true;
  ShowBusy(Ru("Загрузка..."));
  LoadUser();
  EnteringUser_ = false;
  if (Closed_) return;
  SetViewState(vsReady);
  Invalidate(Layout_.ClientRegion);
}

void TfrmMain::CloseUser() {
  if (StartedForUser_) {
    Platform_.Close();
    return;
  }
  SetViewState(vsUserList);
  SaveUser();
  Invalidate(Layout_.ClientRegion);
}

void TfrmMain::FormClose() {
  if (Closed_) return;
  Closed_ = true;
  // The list is written on every close once it has been loaded, so a user created in this
  // run is never lost; a list that never loaded is never written over the file. While a user
  // is being entered ("Загрузка..."), what is in memory is not yet that user's.
  if (Current_ != &UserListScreen_ && !EnteringUser_ && Users_.SelectedUser > 0 && Initialised_)
    SaveUser();
  if (UserListLoaded_ && !StartedForUser_) SaveUserList();
}

void TfrmMain::FormDestroy() {
  Skin_ = TSkin{};
  Painter_.End();
}

// Every state's layout is measured with the help font's heights: the states without a help
// line do not use them.
void TfrmMain::ComputeLayout(uint8_t state) {
  const THelpTextHeights help = MeasureHelpText(Skin_.SkinOptions);
  TLayoutInputs in;
  in.ClientWidth = ClientWidth();
  in.ClientHeight = ClientHeight();
  in.BlueGlyphHeight = Skin_.BlueGlyphHeight();
  in.RedGlyphHeight = Skin_.RedGlyphHeight();
  in.GreenGlyphHeight = Skin_.GreenGlyphHeight();
  in.EnterWidth = Skin_.EnterFrames[1].Width;
  in.EnterHeight = Skin_.EnterFrames[1].Height;
  in.KeyboardWidth = Skin_.KeyboardWidth;
  in.KeyboardHeight = Skin_.KeyboardHeight;
  in.BlueLineHeight = Skin_.BlueLineImage.Height();
  in.GreenLineHeight = Skin_.GreenLineImage.Height();
  in.HelpTextHeight = help.Single;
  in.HelpTextHeight2 = help.Double;
  in.UserCount = Users_.UserCount;
  in.PictureScale = Skin_.PictureScale;
  ::ComputeLayout(Layout_, static_cast<TViewState>(state), in);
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

void TfrmMain::LoadUserList() {
  ShowNotes(LoadUserListFile(Folders_.Data, Users_, UserListLoaded_));
}

void TfrmMain::SaveUserList() {
  if (!UserListLoaded_) return;
  ShowNotes(SaveUserListFile(Folders_.Data, Users_));
}

// A user's files: the statistics with the record per key, then the options with the skin.
// They are written as one change (SaveUser).
void TfrmMain::LoadUser() {
  LoadStats();
  LoadOptions();
}

// The records per key and by day travel with the statistics: read, written and zeroed
// together.
void TfrmMain::LoadStats() {
  Stats_ = TUserStats{};
  // A user without statistics is new and begins in lessons; a file that is there keeps the
  // mode it holds.
  Mode_ = emLessons;
  StatsWritable_ = true;
  KeyRecord_ = TKeyRecord{};
  KeysWritable_ = true;
  Days_ = TDayRecord{};
  DaysWritable_ = true;
  const int user = Users_.SelectedUser;
  if (user < 1) return;
  ShowNotes(LoadStatsFile(Folders_.Data + StatsFileName(user), Stats_, Mode_, StatsWritable_));
  ShowNotes(LoadKeysFile(Folders_.Data + KeysFileName(user), KeyRecord_, KeysWritable_));
  ShowNotes(LoadDaysFile(Folders_.Data + DaysFileName(user), Days_, DaysWritable_));
}

void TfrmMain::SaveUser() {
  const int user = Users_.SelectedUser;
  if (user < 1) return;
  const std::string name = UserName(Users_, user);
  TDiskFileOps disk;
  const TUserSave save{user,       name,          Stats_,   Mode_,  StatsWritable_,
                       KeyRecord_, KeysWritable_, Options_, &Days_, DaysWritable_};
  ShowNotes(SaveUserFiles(disk, Folders_.Data, save));
}

bool TfrmMain::KeepStatsBackup() {
  const int user = Users_.SelectedUser;
  if (user < 1) return true;
  const std::string name = UserName(Users_, user);
  bool kept = true;
  TDiskFileOps disk;
  ShowNotes(KeepUserBackups(disk, Folders_.Data,
                            {user, name, Stats_, Mode_, true, KeyRecord_, true, Options_, &Days_},
                            kept));
  return kept;
}

bool TfrmMain::FreeUserNumber(int user) {
  bool freed = true;
  ShowNotes(FreeUserNumberFiles(Folders_.Data, user, freed));
  return freed;
}

void TfrmMain::LoadOptions() {
  Options_ = TOptions{};
  bool read = false;
  const int user = Users_.SelectedUser;
  if (user >= 1)
    ShowNotes(
        LoadOptionsFile(Folders_.Data + OptionsFileName(user), Folders_.Skins, Options_, read));
  if (!read) {
    // No options yet: the standard skin with its own background.
    Options_.SkinName = StandardSkinFolder;
    Options_.ShowKeyboard = true;
    Options_.Lighting = true;
    const TSkinBackground own = SkinOwnBackground(SkinFolderPath(Options_.SkinName));
    Options_.Background = own.HasPicture;
    Options_.BackColor = own.Colour;
    Options_.BackImage = own.PicturePath;
  }
  UserOptionsLoaded_ = true;
  LoadSkin(Options_.SkinName);
}

std::string TfrmMain::SkinFolderPath(const std::string& skinName) const {
  return SkinSetFolder(Folders_.Skins, skinName, ClientWidth(), ClientHeight());
}

bool TfrmMain::LoadSkin(const std::string& skinName) { return LoadSkin(skinName, false); }

bool TfrmMain::LoadSkin(const std::string& skinName, bool firstScreenFirst) {
  return LoadSkin(skinName, firstScreenFirst, false);
}

bool TfrmMain::LoadSkin(const std::string& skinName, bool firstScreenFirst, bool sizeOnly) {
  StopTimer(tiSkinRest);
  SkinRestErrors_.clear();
  const std::string standard(StandardSkinFolder);
  const std::string folder = SkinFolderPath(skinName);
  if (!SkinSetComplete(folder)) {
    if (skinName != standard) return LoadSkin(standard, firstScreenFirst, sizeOnly);
    Message({"Не найдена стандартная шкурка!\n\rПрограмма будет закрыта.", "Ошибка",
             TMsgIcon::Error, TMsgButtons::Ok, TMsgResult::Ok});
    // The program ends here without its window closing: what closing would save, this saves.
    FormClose();
    Platform_.Terminate(1);
    return false;
  }
  // A skin whose pictures break its limits is refused at its first faulty picture; the
  // standard skin keeps what it could load.
  const bool standardSkin = skinName == standard;
  // The same picture set again keeps its decoded pictures.
  const TSkinLoad load =
      sizeOnly && folder == SkinSetLoaded_
          ? ::ResizeSkin(Skin_, Options_, UserOptionsLoaded_, ClientWidth(), ClientHeight(),
                         !standardSkin)
          : ::LoadSkin(Skin_, folder, Options_, UserOptionsLoaded_, ClientWidth(), ClientHeight(),
                       !standardSkin, firstScreenFirst);
  SkinSize_ = ClientSize();
  ++SkinLoads_;
  if (Skin_.Pictures.Failed() && !standardSkin) {
    ErrorMessage(RefusedSkinText(skinName, Skin_.Pictures.Problems.front()));
    return LoadSkin(standard, firstScreenFirst, sizeOnly);
  }
  Options_.Background = load.Background.Background;
  Options_.BackColor = load.Background.BackColor;
  Options_.BackImage = load.Background.BackImage;
  Users_.LastSkinName = StoredFileName(skinName);
  Options_.SkinName = skinName;
  SkinRestName_ = skinName;
  SkinRestQuiet_ = sizeOnly && folder == SkinSetLoaded_;
  SkinRestErrors_ = SkinRestQuiet_ ? std::vector<std::string>{} : load.Errors;
  SkinSetLoaded_ = folder;
  if (Skin_.Whole())
    LoadSkinRest(true);
  else
    StartTimer(tiSkinRest, 1);
  return true;
}

void TfrmMain::LoadSkinRest(bool all) {
  if (!Skin_.Whole() && !::LoadSkinRest(Skin_, all)) return;
  StopTimer(tiSkinRest);
  if (SkinRestName_.empty()) return;  // told already
  const std::string name = std::move(SkinRestName_);
  SkinRestName_.clear();
  if (Skin_.Pictures.Failed() && name != StandardSkinFolder) {
    // Refused only now, after the first screen: the standard skin takes its place at once.
    ErrorMessage(RefusedSkinText(name, Skin_.Pictures.Problems.front()));
    if (LoadSkin(std::string(StandardSkinFolder))) Invalidate(Layout_.ClientRegion);
    return;
  }
  // Shown once the skin is whole: a message box lets the window paint.
  const std::vector<std::string> errors = std::move(SkinRestErrors_);
  SkinRestErrors_.clear();
  for (const std::string& e : errors) ErrorMessage(e);
  if (Skin_.Pictures.Failed() && !SkinRestQuiet_)
    ErrorMessage(StandardSkinPicturesText(Skin_.Pictures.Problems));
  for (const std::string& p : Skin_.Pictures.BackgroundProblems)
    ErrorMessage(BackgroundPictureText(p));
}
