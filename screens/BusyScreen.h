#pragma once
// The busy screen (vsLoading): a user's files or a new skin are loading. Keys wait.
#include <string>

#include "screens/Screen.h"

class TBusyScreen : public IScreen {
 public:
  explicit TBusyScreen(const TScreenContext& context) : C(context) {}

  void Paint(const TRect& clip) override;
  void PaintLoading();

  std::string BusyText;  // Windows-1251

 private:
  TScreenContext C;
};
