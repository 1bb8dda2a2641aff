#pragma once
// Where the hands go (vsHands): the keyboard tinted by finger as the typing screen shows it,
// the eight fingers on their home keys with their names, the thumbs on the space bar and the
// bumps of А and О, with a few lines of explanation. Before a learner's first lesson it leads
// on to the countdown; shown again from the ready screen (F4) it returns there.
#include "screens/Screen.h"
#include "skin/KeyboardPictures.h"

struct THandsContext : TScreenTools {
  TOptions& Options;  // HandsShown, set once the screen has led to the first lesson
};

class THandsScreen : public TScreen {
 public:
  explicit THandsScreen(const THandsContext& context)
      : TScreen(context.Host, vsHands), C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyPress(char& key) override;
  void Resized() override;
  void Leave() override;

  // Whether Enter goes on to the countdown rather than back to the ready screen.
  bool LeadsToLesson() const { return LeadsToLesson_; }
  const TKeyboardPictures& Keyboard() const { return Keyboard_; }

 protected:
  int AnimationInterval(uint8_t /*state*/) const override { return 0; }

 private:
  void ComposeKeyboard();
  void PaintExplanation(TCanvas& frame, int top, int bottom);
  // Returns the top of the fingers' names.
  int PaintFingers(TCanvas& frame);
  void PaintHelpLine(TCanvas& frame);

  THandsContext C;
  // Shown before it was ever seen, the screen comes before the first lesson; the ready
  // screen's F4 marks it seen before showing it.
  bool LeadsToLesson_ = false;
  TKeyboardPictures Keyboard_;  // tinted by finger, while the screen shows
};
