#pragma once
// A user's home screen (vsReady): the summary, the Enter prompt, the mode and the function
// keys, with help (F1), statistics (F2), settings (F3), zeroing and the desktop launcher.
#include "base/PartSet.h"
#include "content/OwnText.h"
#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"
#include "platform/RunFolders.h"
#include "screens/EnterAnimation.h"
#include "screens/Screen.h"
#include "userdata/UserList.h"

struct TReadyContext : TScreenTools {
  IPlatform& Platform;         // the help window and the desktop folder
  const TRunFolders& Folders;  // the help page and the launcher icon
  const TUserList& Users;
  // Shown, and zeroed through the host with Ctrl+Backspace.
  const TUserStats& Stats;
  // Its lesson level moves when the learner is placed, entering the lessons.
  TKeyRecord& KeyRecord;
  const TPairRecord& Pairs;
  TExerciseMode& Mode;
  TOptions& Options;       // the own text's file and place, the lesson chosen, the placement
  TOwnTextCache& OwnText;  // read when chosen or when the screen shows it
  bool& PlacementNext;     // set when the learner takes the placement exercise
};

class TReadyScreen : public TScreen {
 public:
  explicit TReadyScreen(const TReadyContext& context)
      : TScreen(context.Host, vsReady), C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  void TimerStep(TTimerId id) override;

  const TEnterAnimation& EnterAnimation() const { return EnterAnim_; }
  // Whether parts wait for the next paint.
  bool PartsPending() const { return !Pending_.Empty(); }

 protected:
  int AnimationInterval(uint8_t /*state*/) const override { return MenuAnimationMs; }

 private:
  enum TPart : uint8_t { rpWhole, rpEnter, rpMode };
  using TParts = TPartSet<TPart>;
  // Invalidates the rectangles of the parts and records them for the next paint.
  void MarkChanged(TParts parts);
  TRect PartRect(TPart part) const;
  // The Enter prompt's place with the frame drawn last and the frame to draw: the frames of a
  // skin may differ in size.
  TRect EnterArea() const;

  void ShowHelp();
  void CreateShortcut();
  T1251String LessonModeText(int width) const;
  // ---- lessons: the placement, the lesson chosen and the help line ----
  // Enter in lessons mode: the placement offer the first time, then the lesson.
  void StartLesson();
  // The offer of the placement exercise; whether the learner takes it.
  bool OfferPlacement();
  // Opens the groups the record already shows reached (content/Placement).
  void PlaceByRecord();
  // Left (-1) and Right (+1): an older or newer opened lesson.
  void ChooseLesson(int step);
  void PaintLessonHelpLine(TCanvas& frame, int y);
  // Key 5: the own text's mode, with the file dialog the first time and while it is on.
  void OwnTextKey();
  void ChooseOwnText();
  // Reads the chosen file when the cache does not hold it; whether its text can be typed
  // from the kept place.
  bool RefreshOwnText();
  bool OwnTextUsable() const;
  // The mode line of one's own text: the file's name in the text font between glyph texts.
  void PaintOwnTextMode(TCanvas& frame, int x);

  TReadyContext C;
  TEnterAnimation EnterAnim_;
  TParts Pending_;  // what the next paint redraws
};
