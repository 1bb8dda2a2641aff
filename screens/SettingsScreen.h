#pragma once
// The settings (vsSettings): keyboard, lighting, skin and background, applied together.
#include "platform/RunFolders.h"
#include "screens/Screen.h"
#include "screens/SettingsLogic.h"

struct TSettingsContext : TScreenTools {
  IPlatform& Platform;         // the colour and picture dialogs
  const TRunFolders& Folders;  // the skin folders
  TOptions& Options;           // changed when the settings are applied
};

class TSettingsScreen : public TScreen {
 public:
  explicit TSettingsScreen(const TSettingsContext& context)
      : TScreen(context.Host, vsSettings), C(context) {}

  // Coming back from the busy screen of an applied change keeps the working copy.
  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  // The preview of the chosen picture is stretched over the new size.
  void Resized() override;

  // The working copy; the steps that the keys share reach it and the records through the
  // screen.
  TSettingsState Settings;
  TSettingsContext C;

 protected:
  int AnimationInterval(uint8_t /*state*/) const override { return kKeepAnimation; }

 private:
  void SetupSettings();
};
