#include <algorithm>

#include "app/frmMain.h"
#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "screens/UserDeletion.h"
#include "screens/UserListLogic.h"
#include "screens/UserListView.h"

namespace {

const std::string& CreateEntryText() {
  static const std::string text = Ru("Создать пользователя...");
  return text;
}

// Stands above or below a list that goes on beyond the screen.
const std::string& MoreRowsMark() {
  static const std::string mark = "...";
  return mark;
}

}  // namespace

void TfrmMain::PaintUserList() {
  TCanvas& frame = BeginFrame();
  FillBackground(frame);

  const int cw = ClientWidth();
  const int h = Skin.BlueGlyphHeight(), hg = Skin.GreenGlyphHeight();
  const int selected = Users.SelectedUser;
  // A list longer than the screen shows the part around the selected row.
  const TUserListView view = UserListView(Users.UserCount + 1, selected, h, ClientHeight());
  const int top = view.RowsTop - view.FirstRow * h;
  auto rowText = [this](int k) -> const std::string& {
    if (k == 0 || k > static_cast<int>(Users.UserNames.size())) return CreateEntryText();
    return Users.UserNames[k - 1];
  };

  const int w = GlyphTextWidth(gsGreen, rowText(selected));
  const int bandX = (cw - w) / 2 - 100, bandY = hg * (selected - view.FirstRow) + view.RowsTop;
  TBitmap band = TBitmap::Create(w + 200, hg, true);
  if (!band.Empty()) {
    {
      TCanvas bc(band);
      if (!Skin.BackgroundImage.Empty())
        bc.DrawImagePart(Skin.BackgroundImage, 0, 0, bandX, bandY, band.Width(), hg);
      else
        bc.Clear(Options.BackColor);
      bc.DrawImage(Skin.GreenLineImage, 0, 0);
    }
    for (int x = band.Width() - 1; x >= 0; --x) {
      int alpha = SelectionBandAlpha(x, band.Width());
      if (alpha >= 0) band.SetColumnAlpha(x, static_cast<uint8_t>(alpha));
    }
    frame.DrawImage(band, bandX, bandY);
  }

  for (int k = view.FirstRow; k < view.FirstRow + view.RowCount; ++k) {
    const std::string& text = rowText(k);
    TGlyphSet set = k == selected ? gsGreen : gsBlue;
    DrawGlyphText(frame, set, text, (cw - GlyphTextWidth(set, text)) / 2,
                  k * h + top);
  }
  const std::string& mark = MoreRowsMark();
  const int markX = (cw - GlyphTextWidth(gsBlue, mark)) / 2;
  if (view.MoreAbove) DrawGlyphText(frame, gsBlue, mark, markX, view.RowsTop - h);
  if (view.MoreBelow) DrawGlyphText(frame, gsBlue, mark, markX, view.RowsTop + view.RowCount * h);
}

void TfrmMain::PaintNewUser() {
  TCanvas& frame = BeginFrame();
  FillBackground(frame);
  const int cw = ClientWidth(), mid = ClientHeight() / 2, h = Skin.BlueGlyphHeight();
  const std::string prompt = Ru("Введите имя пользователя:");
  DrawGlyphText(frame, gsBlue, prompt, (cw - GlyphTextWidth(gsBlue, prompt)) / 2, mid - h);
  if (!NewUserName.empty()) {
    DrawGlyphText(frame, gsBlue, NewUserName, (cw - GlyphTextWidth(gsBlue, NewUserName)) / 2,
                  mid);
    frame.DrawImage(Skin.EnterFrames[1].Image, Layout.EnterRegion.Left, Layout.EnterRegion.Top);
  }
}

void TfrmMain::UserListKeyDown(TVirtualKey key) {
  if (key == vk::Up || key == vk::Down) {
    Users.SelectedUser = MoveSelection(Users.SelectedUser, Users.UserCount, key == vk::Down ? 1 : -1);
    Invalidate(Layout.ClientRegion);
    return;
  }
  if (key != vk::Delete || Users.SelectedUser < 1 || Users.SelectedUser > Users.UserCount) return;

  const int s = Users.SelectedUser, n = Users.UserCount;
  const std::string name =
      s <= static_cast<int>(Users.UserNames.size()) ? Users.UserNames[s - 1] : std::string();
  TMsgResult answer =
      Message({"Вы действительно хотите удалить пользователя: " + Cp1251ToUtf8(name), "Удаление...",
               TMsgIcon::Question, TMsgButtons::YesNo, TMsgResult::No});
  if (answer == TMsgResult::Yes) {
    TDiskFileOps disk;
    // A user whose files could not all be moved stays in the list, so that the numbers keep
    // matching the files.
    if (DeleteUserFiles(disk, ExeDir + "data/", s, n)) {
      ErrorMessage("Ошибка удаления пользователя!");
    } else {
      RemoveSelectedUser(Users);
      // The files have been renumbered already; the list on disk follows at once, so that a
      // run that never closes normally cannot leave names pointing at other users' files.
      SaveUserList();
    }
  }
  ComputeLayout(vsCurrent);
  Invalidate(Layout.ClientRegion);
}

void TfrmMain::NewUserKeyPress(char& key) {
  if (key == 13) {
    if (NewUserName.empty()) return;
    // Files that outlived an earlier user of this number must not pass to the new one.
    if (!FreeUserNumber(Users.UserCount + 1)) {
      key = 0;
      Invalidate(Layout.ClientRegion);
      return;
    }
    AppendUser(Users, NewUserName);
    SetViewState(vsUserList);
    key = 0;
    NewUserName.clear();
    // On disk at once, so that a run that never closes normally cannot lose the user.
    SaveUserList();
    Invalidate(Layout.ClientRegion);
    return;
  }
  std::string edited = NewUserName;
  if (!EditNewUserName(edited, key)) return;
  // A name stops growing once it would no longer fit on the screen with its band, 200 pixels
  // wider than the name, in the list (green) or here (blue).
  const int width = std::max(GlyphTextWidth(gsBlue, edited), GlyphTextWidth(gsGreen, edited));
  if (edited.size() > NewUserName.size() && width + 200 > ClientWidth()) return;
  NewUserName = std::move(edited);
  key = 0;
  Invalidate(Layout.ClientRegion);
}
