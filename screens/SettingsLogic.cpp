#include "screens/SettingsLogic.h"

#include <algorithm>
#include <array>

#include "base/Text.h"

const std::string& SettingsLabel(int item) {
  static const std::array<std::string, 7> labels = {
      "", Ru("Клавиатура: "), Ru("Подсветка: "), Ru("Шкурка: "), Ru("Фон: "), "", Ru("Применить")};
  return labels[item >= 1 && item <= 6 ? item : 0];
}

const std::string& OnOffText(bool on) {
  static const std::string yes = Ru("вкл"), no = Ru("выкл");
  return on ? yes : no;
}

const std::string& BackgroundKindText(bool picture) {
  static const std::string image = Ru("картинка"), colour = Ru("цвет");
  return picture ? image : colour;
}

int SettingsItemUp(int item) {
  item = std::max(1, item - 1);
  return item == 5 ? 4 : item;
}

int SettingsItemDown(int item, bool changed) {
  item = std::min(changed ? 6 : 4, item + 1);
  return item == 5 ? 6 : item;
}

bool SettingsDiffer(const TSettingsState& s, const TOptions& o) {
  return s.SettingsValues[siSkin] != o.SkinName || o.ShowKeyboard != s.PendingShowKeyboard ||
         o.Lighting != s.PendingLighting || o.BackColor != s.PendingBackColor ||
         o.BackImage != s.PendingBackImage || o.Background != s.PendingBackground;
}

std::vector<std::string> SortedSkinList(const std::vector<std::string>& namesUtf8) {
  std::vector<std::string> list;
  list.reserve(namesUtf8.size());
  for (const std::string& name : namesUtf8)
    if (name != "." && name != "..") list.push_back(Utf8ToCp1251(name));
  // std::string compares as unsigned bytes.
  std::sort(list.begin(), list.end());
  return list;
}

int SkinListIndex(const std::vector<std::string>& list, const std::string& skinName) {
  auto it = std::find(list.begin(), list.end(), skinName);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

std::vector<TFileFilter> BackgroundPictureFilters() {
  return {{Ru("Все файлы изображений (*.png; *.jpg; *.jpeg; *.bmp)"),
           {"*.png", "*.jpg", "*.jpeg", "*.bmp"}},
          {Ru("PNG файлы"), {"*.png"}},
          {Ru("JPEG файлы"), {"*.jpg", "*.jpeg"}},
          {Ru("BMP файлы"), {"*.bmp"}}};
}
