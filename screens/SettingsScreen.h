#pragma once
// The settings (vsSettings): keyboard, lighting, skin and background, applied together.
#include "screens/MenuState.h"
#include "screens/Screen.h"

class TSettingsScreen : public IScreen {
 public:
  explicit TSettingsScreen(const TScreenContext& context) : C(context) {}

  // Coming back from the busy screen of an applied change keeps the working copy.
  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;

  void SetupSettings();
  void PaintSettings();
  void SettingsKeyDown(TVirtualKey key);

  TSettingsState Settings;

  // The steps that the keys share reach the records through it.
  TScreenContext C;
};
