#include "app/frmMain.h"

#include <algorithm>
#include <cstdlib>

#include "app/CorpusFiles.h"
#include "app/ScreenTrace.h"
#include "base/FileNames.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "content/Lessons.h"
#include "skin/SkinLayout.h"
#include "skin/SkinLoader.h"
#include "userdata/InterruptedChange.h"
#include "userdata/UserFiles.h"

namespace {

// A user number as the command line gives it: digits only, in 1..userCount.
int ParseUserNumber(const std::string& arg, int userCount) {
  if (arg.empty() || arg.size() > 9) return 0;
  for (char c : arg)
    if (c < '0' || c > '9') return 0;
  int n = std::atoi(arg.c_str());
  return n >= 1 && n <= userCount ? n : 0;
}

T1251String UserName(const TUserList& users, int user) {
  return user >= 1 && user <= static_cast<int>(users.UserNames.size()) ? users.UserNames[user - 1]
                                                                       : T1251String();
}

}  // namespace

TfrmMain::TfrmMain(IPlatform& platform, IUserFileOps& fileOps, std::vector<std::string> args,
                   TRunFolders folders)
    : Platform_(platform),
      Args_(std::move(args)),
      Folders_(std::move(folders)),
      Timers_(platform),
      FileOps_(fileOps),
      Session_(fileOps, Folders_.Data, LessonGroupCount()),
      SkinLoading_(platform, Timers_, Folders_.Skins, Skin_, Session_.Options,
                   Session_.OptionsLoaded, Users_,
                   {[this](const std::string& text) { ErrorMessage(text); },
                    [this] {
                      // The program ends here without its window closing: what closing would
                      // save, this saves.
                      FormClose();
                      Platform_.Terminate(1);
                    },
                    [this] { Invalidate(Layout_.ClientRegion); }}),
      Painter_(
          [&platform] {
            return TClientSize{platform.ClientWidth(), platform.ClientHeight()};
          },
          Skin_, Session_.Options),
      UserListScreen_({{*this, Painter_, Skin_, Layout_},
                       Platform_,
                       Session_.Options,
                       Folders_.Data,
                       Users_,
                       fileOps}),
      BusyScreen_({*this, Painter_, Skin_, Layout_}, Logo_),
      ReadyScreen_({{*this, Painter_, Skin_, Layout_},
                    Platform_,
                    Folders_,
                    Users_,
                    Session_.Stats,
                    Session_.Keys,
                    Session_.Pairs,
                    Session_.Mode,
                    Session_.Options,
                    OwnText_,
                    PlacementNext_}),
      StatisticsScreen_({{*this, Painter_, Skin_, Layout_},
                         Platform_,
                         Session_.Stats,
                         Session_.Keys,
                         Session_.Days,
                         Session_.Pairs}),
      SettingsScreen_({{*this, Painter_, Skin_, Layout_}, Platform_, Folders_, Session_.Options}),
      ExerciseScreen_({{*this, Painter_, Skin_, Layout_},
                       Platform_,
                       Corpora_,
                       Session_.Mode,
                       Session_.Options,
                       Session_.Stats,
                       Session_.Keys,
                       Session_.Days,
                       Session_.Pairs,
                       OwnText_,
                       PlacementNext_}),
      HandsScreen_({{*this, Painter_, Skin_, Layout_}, Session_.Options}) {}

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

// While the window is away the exercise and its countdown stand still.
void TfrmMain::PauseExercise() {
  if (!Initialised_ || !Current_->MeasuresTime()) return;
  Timers_.Pause();
}

void TfrmMain::ResumeExercise() { Timers_.Resume(); }

void TfrmMain::HoldExercise(bool hold) {
  if (hold) {
    PauseExercise();
    ExerciseHeld_ = Timers_.Paused();
  } else {
    ExerciseHeld_ = false;
    ResumeExercise();
  }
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
    case vsHands: return HandsScreen_;
    default: return ExerciseScreen_;  // vsCountdown .. vsRecordResult
  }
}

void TfrmMain::ShowBusy(const T1251String& text) {
  BusyScreen_.SetText(text);
  SetViewState(vsLoading);
  Invalidate(Layout_.ClientRegion);
  Platform_.ProcessMessages();
}

// A screen is entered and left as a whole; the states within one screen are its own.
void TfrmMain::SetViewState(uint8_t state) {
  // Only the user list makes do with the first part of a skin.
  if (state != vsUserList) SkinLoading_.LoadRest(true);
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
  if (!(SkinLoading_.LoadedSize() == size)) {
    // A skin without a picture set for this size shows the standard one in its place, while
    // the choice stays for the sizes it has.
    const std::string chosen = Session_.Options.SkinName, listed = Users_.LastSkinName;
    // The user list makes do with the first part of the skin, as at the start.
    if (!SkinLoading_.Load(chosen, ViewState() == vsUserList, true)) return;  // ending
    Session_.Options.SkinName = chosen;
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
  TRecovery recovery = FinishInterruptedChange(FileOps_, Folders_.Data);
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
  Session_.OptionsLoaded = false;
  LoadUserList();
  int user = Args_.size() == 1 ? ParseUserNumber(Args_[0], Users_.UserCount) : 0;
  if (user == 0) {
    StartedForUser_ = false;
    if (!SkinLoading_.Load(SkinNameFromStored(Folders_.Skins, Users_.LastSkinName), true)) return;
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
  if (!ScreenTrace_) return;
  std::vector<std::string> shown = ShownTexts(*this);
  if (shown == TracedTexts_) return;
  for (const std::string& line : shown) ScreenTrace_(line);
  TracedTexts_ = std::move(shown);
}

// The first tick after a pause ends the count that was left; the timer's own interval
// follows. The animation belongs to the screen on show, every other timer to the screen
// that started it.
void TfrmMain::TimerFired(TTimerId id) {
  if (Closed_) return;
  Timers_.Ticked(id);
  if (id == tiResize) {
    // Applied by Route, or, inside another event, once that event is done.
    StopTimer(tiResize);
    Route([] {});
    return;
  }
  if (id == tiSave) {
    StopTimer(tiSave);
    // The user may have been closed meanwhile, and saved with it.
    if (Current_ != &UserListScreen_ && Current_ != &BusyScreen_ && !EnteringUser_)
      Route([this] { SaveUser(); });
    return;
  }
  Route([this, id] {
    if (id == tiSkinRest) {
      SkinLoading_.LoadRest(false);
      return;
    }
    IScreen* owner = Timers_.Fired(id);
    IScreen* screen = id == tiAnimation || !owner ? Current_ : owner;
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

void TfrmMain::ComputeLayout(uint8_t state) {
  ::ComputeLayout(Layout_, static_cast<TViewState>(state),
                  SkinLayoutInputs(Skin_, ClientWidth(), ClientHeight(), Users_.UserCount));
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
  ShowNotes(LoadUserListFile(FileOps_, Folders_.Data, Users_, UserListLoaded_));
}

bool TfrmMain::SaveUserList() {
  if (!UserListLoaded_) {
    ErrorMessage("Список пользователей " + Folders_.Data +
                 "config.dat не был прочитан и не может быть записан: новый пользователь не "
                 "сохранится.");
    return false;
  }
  const TFileNotes notes = SaveUserListFile(Folders_.Data, Users_);
  ShowNotes(notes);
  return notes.empty();
}

// A user's files: the records, then the options with the skin. They are written as one change
// (SaveUser).
void TfrmMain::LoadUser() {
  LoadStats();
  LoadOptions();
}

void TfrmMain::LoadStats() {
  const int user = Users_.SelectedUser;
  Session_.SetUser(user, UserName(Users_, user));
  ShowNotes(Session_.LoadRecords());
}

void TfrmMain::SaveUser() {
  Session_.SetUser(Users_.SelectedUser, UserName(Users_, Users_.SelectedUser));
  ShowNotes(Session_.Save());
}

// The paint of what changed comes first; the save follows at the timer's first tick, and the
// changes of one turn are written together.
void TfrmMain::UserChanged() {
  if (Users_.SelectedUser > 0 && !EnteringUser_) StartTimer(tiSave, 1);
}

bool TfrmMain::ZeroUserRecords() {
  TFileNotes notes;
  const bool kept = Session_.KeepBackups(notes);
  ShowNotes(notes);
  if (kept) {
    Session_.Zero();
    UserChanged();
  }
  return kept;
}

bool TfrmMain::FreeUserNumber(int user) {
  bool freed = true;
  ShowNotes(FreeUserNumberFiles(FileOps_, Folders_.Data, user, freed));
  return freed;
}

void TfrmMain::LoadOptions() {
  Session_.SetUser(Users_.SelectedUser, UserName(Users_, Users_.SelectedUser));
  bool read = false;
  ShowNotes(Session_.LoadOptions(Folders_.Skins, read));
  TOptions& options = Session_.Options;
  if (!read) {
    // No options yet: the standard skin with its own background.
    options.SkinName = StandardSkinFolder;
    options.ShowKeyboard = true;
    options.Lighting = true;
    const TSkinBackground own = SkinOwnBackground(SkinFolderPath(options.SkinName));
    options.Background = own.HasPicture;
    options.BackColor = own.Colour;
    options.BackImage = own.PicturePath;
  }
  Session_.OptionsLoaded = true;
  LoadSkin(options.SkinName);
}
