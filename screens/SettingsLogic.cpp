#include "screens/SettingsLogic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/FileNames.h"
#include "base/Text.h"
#include "content/GlyphAlphabet.h"
#include "userdata/OptionsFile.h"

const T1251String& SettingsLabel(int item) {
  static const std::array<T1251String, 7> labels = {
      "", Ru("Клавиатура: "), Ru("Подсветка: "), Ru("Шкурка: "), Ru("Фон: "), "", Ru("Применить")};
  return labels[item >= 1 && item <= 6 ? item : 0];
}

const T1251String& OnOffText(bool on) {
  static const T1251String yes = Ru("вкл"), no = Ru("выкл");
  return on ? yes : no;
}

const T1251String& BackgroundKindText(bool picture) {
  static const T1251String image = Ru("картинка"), colour = Ru("цвет");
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
  return s.PendingSkinName != o.SkinName || o.ShowKeyboard != s.PendingShowKeyboard ||
         o.Lighting != s.PendingLighting || o.BackColor != s.PendingBackColor ||
         o.BackImage != s.PendingBackImage || o.Background != s.PendingBackground;
}

namespace {

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {
      cp = static_cast<unsigned char>(text[i]);
      len = 1;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

uint32_t LowerCodePoint(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // Latin-1 letters
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ … Џ, Ё among them
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // А … Я
  return c;
}

// Letters compare without regard to case, and ё sorts as a letter of its own right after е.
std::vector<uint32_t> SortKey(const std::string& name) {
  std::vector<uint32_t> key = CodePoints(ShownFileName(name));
  constexpr uint32_t ie = 0x435, io = 0x451;
  for (uint32_t& c : key) {
    c = LowerCodePoint(c);
    c = c == io ? ie * 2 + 1 : c * 2;
  }
  return key;
}

}  // namespace

std::vector<std::string> SortedSkinList(const std::vector<std::string>& names) {
  std::vector<std::pair<std::vector<uint32_t>, std::string>> keyed;
  keyed.reserve(names.size());
  for (const std::string& name : names)
    // A folder whose name the options file cannot keep could be chosen but never remembered.
    if (name != "." && name != ".." && CanStoreFileName(name))
      keyed.emplace_back(SortKey(name), name);
  // Names that differ only in case keep a fixed order: by their bytes.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> list;
  list.reserve(keyed.size());
  for (auto& k : keyed) list.push_back(std::move(k.second));
  return list;
}

int SkinListIndex(const std::vector<std::string>& list, const std::string& skinName) {
  auto it = std::find(list.begin(), list.end(), skinName);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

std::optional<T1251String> SkinNameGlyphText(const std::string& name) {
  // A name that is not UTF-8 is most likely Windows-1251 already (a folder from Windows).
  std::optional<T1251String> text = IsValidUtf8(name) ? FileNameTo1251(name) : As1251(name);
  if (text && std::all_of(text->begin(), text->end(), InGlyphAlphabet)) return text;
  return std::nullopt;
}

std::vector<TFileFilter> BackgroundPictureFilters() {
  return {{Ru("Все файлы изображений (*.png; *.jpg; *.jpeg; *.bmp)"),
           {"*.png", "*.jpg", "*.jpeg", "*.bmp"}},
          {Ru("PNG файлы"), {"*.png"}},
          {Ru("JPEG файлы"), {"*.jpg", "*.jpeg"}},
          {Ru("BMP файлы"), {"*.bmp"}}};
}
