#pragma once
// The busy screen (vsLoading): a user's files or a new skin are loading. Keys wait.
#include <string>

#include "screens/Screen.h"

class TBusyScreen : public TScreen {
 public:
  TBusyScreen(const TScreenTools& tools, const TBitmap& logo)
      : TScreen(tools.Host, vsLoading), Painter_(tools.Painter), Skin_(tools.Skin), Logo_(logo) {}

  // The text the next paint shows.
  void SetText(const T1251String& text) { BusyText_ = text; }
  void Paint(const TRect& clip) override;
  const T1251String& Text() const { return BusyText_; }

 protected:
  int AnimationInterval(uint8_t /*state*/) const override { return kKeepAnimation; }

 private:
  TPainter& Painter_;
  const TSkin& Skin_;
  const TBitmap& Logo_;
  T1251String BusyText_;
};
