#pragma once
// The user list and the new user's name (vsUserList, vsNewUser).
#include <string>

#include "screens/Screen.h"

class TUserListScreen : public IScreen {
 public:
  explicit TUserListScreen(const TScreenContext& context) : C(context) {}

  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;

  void PaintUserList();
  void PaintNewUser();
  void UserListKeyDown(TVirtualKey key);
  void NewUserKeyPress(char& key);

  std::string NewUserName;  // Windows-1251

 private:
  TScreenContext C;
};
