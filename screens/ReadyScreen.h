#pragma once
// A user's home screen (vsReady): the summary, the Enter prompt, the mode and the function
// keys, with help (F1), statistics (F2), settings (F3), zeroing and the desktop launcher.
#include "screens/EnterAnimation.h"
#include "screens/Screen.h"

class TReadyScreen : public IScreen {
 public:
  explicit TReadyScreen(const TScreenContext& context) : C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  void TimerStep(TTimerId id) override;

  void PaintReady(const TRect& clip);
  void ReadyKeyDown(TVirtualKey key, const TShiftState& shift);
  void ReadyKeyPress(char& key);
  void ShowHelp();
  void CreateShortcut();
  std::string LessonModeText(int width) const;

  TEnterAnimation EnterAnim;
  // What the next paint redraws.
  bool FullRedraw = false;
  bool EnterDirty = false;
  bool ModeDirty = false;

 private:
  TScreenContext C;
};
