#include "screens/UserListScreen.h"

#include <algorithm>
#include <utility>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/SelectionBand.h"
#include "screens/UserListLogic.h"
#include "screens/UserListView.h"
#include "userdata/UserDeletion.h"

namespace {

const T1251String& CreateEntryText() {
  static const T1251String text = Ru("Создать пользователя...");
  return text;
}

// Stands above or below a list that goes on beyond the screen.
const T1251String& MoreRowsMark() {
  static const T1251String mark = "...";
  return mark;
}

}  // namespace

void TUserListScreen::Paint(const TRect& /*clip*/) {
  if (State() == vsNewUser)
    PaintNewUser();
  else
    PaintUserList();
}

// While a name is being typed, arrows and Delete do nothing here; the prompt is driven by KeyPress
// alone.
void TUserListScreen::KeyDown(TVirtualKey key, const TShiftState& /*shift*/) {
  if (State() == vsUserList) UserListKeyDown(key);
}

// A character that has been acted on is set to 0, and one that is ignored keeps its value. Escape
// in the prompt drops the typed name and goes back to the list, while Escape in the list closes
// the window.
void TUserListScreen::KeyPress(char& key) {
  if (State() == vsNewUser) {
    if (key == ch::Escape) {
      SetState(vsUserList);
      key = 0;
      NewUserName_.clear();
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    }
    NewUserKeyPress(key);
    return;
  }
  if (key == ch::Escape) {
    key = 0;
    C.Platform.Close();
    return;
  }
  if (key != ch::Return) return;
  key = 0;
  if (C.Users.SelectedUser == 0) {
    SetState(vsNewUser);
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  C.Host.OpenSelectedUser();
}

void TUserListScreen::PaintUserList() {
  TCanvas& frame = C.Painter.BeginFrame();
  C.Painter.FillBackground(frame);

  const int cw = C.Painter.ClientWidth();
  const int h = C.Skin.BlueGlyphHeight(), hg = C.Skin.GreenGlyphHeight();
  const int selected = C.Users.SelectedUser;
  // A list longer than the screen shows the part around the selected row.
  const TUserListView view =
      UserListView(C.Users.UserCount + 1, selected, h, C.Painter.ClientHeight());
  const int top = view.RowsTop - view.FirstRow * h;
  auto rowText = [this](int k) -> const T1251String& {
    if (k == 0 || k > static_cast<int>(C.Users.UserNames.size())) return CreateEntryText();
    return C.Users.UserNames[k - 1];
  };

  const int w = C.Painter.GlyphTextWidth(gsGreen, rowText(selected));
  const int scale = C.Skin.PictureScale;
  const int bandX = (cw - w) / 2 - 100 * scale,
            bandY = hg * (selected - view.FirstRow) + view.RowsTop;
  TBitmap band = TBitmap::Create(w + 200 * scale, hg, true);
  if (!band.Empty()) {
    {
      TCanvas bc(band);
      if (!C.Skin.BackgroundImage.Empty())
        C.Skin.BackgroundImage.DrawPart(bc, 0, 0, bandX, bandY, band.Width(), hg);
      else
        bc.Clear(C.Options.BackColor);
      DrawSelectionLine(bc, C.Skin.GreenLineImage, band.Width(), hg, cw);
    }
    for (int x = band.Width() - 1; x >= 0; --x) {
      int alpha = SelectionBandAlpha(x, band.Width(), scale);
      if (alpha >= 0) band.SetColumnAlpha(x, static_cast<uint8_t>(alpha));
    }
    frame.DrawImage(band, bandX, bandY);
  }

  for (int k = view.FirstRow; k < view.FirstRow + view.RowCount; ++k) {
    const T1251String& text = rowText(k);
    TGlyphSet set = k == selected ? gsGreen : gsBlue;
    C.Painter.DrawGlyphText(frame, set, text, (cw - C.Painter.GlyphTextWidth(set, text)) / 2,
                            k * h + top);
  }
  const T1251String& mark = MoreRowsMark();
  const int markX = (cw - C.Painter.GlyphTextWidth(gsBlue, mark)) / 2;
  if (view.MoreAbove) C.Painter.DrawGlyphText(frame, gsBlue, mark, markX, view.RowsTop - h);
  if (view.MoreBelow)
    C.Painter.DrawGlyphText(frame, gsBlue, mark, markX, view.RowsTop + view.RowCount * h);
}

void TUserListScreen::PaintNewUser() {
  TCanvas& frame = C.Painter.BeginFrame();
  C.Painter.FillBackground(frame);
  const int cw = C.Painter.ClientWidth(), mid = C.Painter.ClientHeight() / 2,
            h = C.Skin.BlueGlyphHeight();
  const T1251String prompt = Ru("Введите имя пользователя:");
  C.Painter.DrawGlyphText(frame, gsBlue, prompt,
                          (cw - C.Painter.GlyphTextWidth(gsBlue, prompt)) / 2, mid - h);
  if (!NewUserName_.empty()) {
    C.Painter.DrawGlyphText(frame, gsBlue, NewUserName_,
                            (cw - C.Painter.GlyphTextWidth(gsBlue, NewUserName_)) / 2, mid);
    frame.DrawImage(C.Skin.EnterFrames[1].Image, C.Layout.EnterRegion.Left,
                    C.Layout.EnterRegion.Top);
  }
}

void TUserListScreen::UserListKeyDown(TVirtualKey key) {
  if (key == vk::Up || key == vk::Down) {
    C.Users.SelectedUser =
        MoveSelection(C.Users.SelectedUser, C.Users.UserCount, key == vk::Down ? 1 : -1);
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  if (key != vk::Delete || C.Users.SelectedUser < 1 || C.Users.SelectedUser > C.Users.UserCount)
    return;

  const int s = C.Users.SelectedUser;
  const T1251String name =
      s <= static_cast<int>(C.Users.UserNames.size()) ? C.Users.UserNames[s - 1] : T1251String();
  TMsgResult answer =
      C.Host.Message({"Вы действительно хотите удалить пользователя: " + Cp1251ToUtf8(name),
                      "Удаление...", TMsgIcon::Question, TMsgButtons::YesNo, TMsgResult::No});
  if (answer == TMsgResult::Yes) {
    if (!C.Host.UserListWritable()) {
      C.Host.ErrorMessage(
          "Ошибка удаления пользователя!\nСписок пользователей не был прочитан, "
          "и его файл нельзя изменять.");
    } else {
      // The files and the list on disk change as one; a user whose files could not all be
      // moved stays in the list, so that the numbers keep matching the files.
      TUserList after = C.Users;
      RemoveSelectedUser(after);
      TDeletion deletion = DeleteUser(C.FileOps, C.DataDir, C.Users, s, after);
      if (deletion.Deleted) C.Users = std::move(after);
      if (!deletion.Error.empty()) C.Host.ErrorMessage(deletion.Error);
    }
  }
  C.Host.ComputeLayout(State());
  C.Host.Invalidate(C.Layout.ClientRegion);
}

void TUserListScreen::NewUserKeyPress(char& key) {
  if (key == ch::Return) {
    if (NewUserName_.empty()) return;
    // Files that outlived an earlier user of this number must not pass to the new one.
    if (!C.Host.FreeUserNumber(C.Users.UserCount + 1)) {
      key = 0;
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    }
    key = 0;
    // On disk at once, so that a run that never closes normally cannot lose the user. A list
    // that cannot be written (a full or read-only disk) makes no user whose files would later
    // have no owner: the name stays typed for another try.
    const TUserList before = C.Users;
    AppendUser(C.Users, NewUserName_);
    if (!C.Host.SaveUserList()) {
      C.Users = before;
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    }
    SetState(vsUserList);
    NewUserName_.clear();
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  T1251String edited = NewUserName_;
  if (!EditNewUserName(edited, key)) return;
  // A name stops growing once it would no longer fit on the screen with its band, 200 pixels
  // wider than the name, in the list (green) or here (blue).
  const int width =
      std::max(C.Painter.GlyphTextWidth(gsBlue, edited), C.Painter.GlyphTextWidth(gsGreen, edited));
  const int band = 200 * C.Skin.PictureScale;
  if (edited.size() > NewUserName_.size() && width + band > C.Painter.ClientWidth()) return;
  NewUserName_ = std::move(edited);
  key = 0;
  C.Host.Invalidate(C.Layout.ClientRegion);
}
