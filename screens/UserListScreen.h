#pragma once
// The user list and the new user's name (vsUserList, vsNewUser).
#include <string>

#include "screens/Screen.h"
#include "userdata/UserFilesOps.h"
#include "userdata/UserList.h"

struct TUserListContext : TScreenTools {
  IPlatform& Platform;  // closing the window
  const TOptions& Options;
  const std::string& DataDir;  // trailing '/'
  TUserList& Users;
  IUserFileOps& FileOps;  // a deletion's changes to the data folder
};

class TUserListScreen : public TScreen {
 public:
  explicit TUserListScreen(const TUserListContext& context)
      : TScreen(context.Host, vsUserList), C(context) {}

  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;

  const T1251String& NewUserName() const { return NewUserName_; }

 protected:
  int AnimationInterval(uint8_t state) const override {
    return state == vsNewUser ? MenuAnimationMs : 0;
  }

 private:
  void PaintUserList();
  void PaintNewUser();
  void UserListKeyDown(TVirtualKey key);
  void NewUserKeyPress(char& key);

  TUserListContext C;
  T1251String NewUserName_;
};
