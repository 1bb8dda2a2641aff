#include "userdata/OptionsFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "userdata/UserListFile.h"

TOptions ReadOptions(const TIniFile& ini, const TOptionNames& names) {
  const std::string_view s = OptionsSection;
  TOptions o;
  std::string skin = ini.ReadString(s, "SkinName", StandardSkinName());
  if (!IsPlainFolderName(skin)) skin = StandardSkinName();
  o.SkinName = FileNameFromStored(skin, names.SkinExists);
  o.ShowKeyboard = ini.ReadBool(s, "ShowKeyboard", true);
  o.Lighting = ini.ReadBool(s, "Lighting", true);
  o.Background = ini.ReadBool(s, "Background", false);
  int64_t opaqueBlack = static_cast<int32_t>(0xFF000000u);
  o.BackColor =
      static_cast<TColor>(static_cast<uint32_t>(ini.ReadInteger(s, "BackColor", opaqueBlack)));
  o.StoredBackColor = o.BackColor;
  o.BackImage = FileNameFromStored(ini.ReadString(s, "BackImage", ""), names.PictureExists);
  // Files written before the zones existed show them, as a new user sees them.
  o.FingerZones = ini.ReadBool(s, "FingerZones", true);
  o.OwnTextPath = FileNameFromStored(ini.ReadString(s, "OwnText", ""), names.PictureExists);
  o.OwnTextPosition = std::max<int64_t>(ini.ReadInteger(s, "OwnTextPosition", 0), 0);
  const std::string check = ini.ReadString(s, "OwnTextCheck", "");
  o.OwnTextCheck = std::strtoull(check.c_str(), nullptr, 16);
  const int64_t sound = ini.ReadInteger(s, "Sound", slEvents);
  o.Sound = sound >= slOff && sound <= slKeys ? static_cast<TSoundLevel>(sound) : slEvents;
  o.HandsShown = ini.ReadBool(s, "HandsShown", false);
  o.LessonChosen = static_cast<int32_t>(std::clamp<int64_t>(ini.ReadInteger(s, "LessonChosen", 0), 0, 255));
  o.LessonPlacement = ini.ReadInteger(s, "LessonPlacement", 0) == 0 ? 0 : 1;
  return o;
}

bool CanStoreFileName(std::string_view name) {
  // The limits apply to the stored form, whose length can differ: a Cyrillic letter takes two
  // bytes in UTF-8 but one in Windows-1251.
  const std::string stored = StoredFileName(name);
  return stored.size() <= TIniFile::MaxValueLength &&
         stored.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

void WriteOptions(TIniFile& ini, const TOptions& options) {
  const std::string_view s = OptionsSection;
  ini.WriteString(s, "SkinName", StoredFileName(options.SkinName));
  ini.WriteBool(s, "ShowKeyboard", options.ShowKeyboard);
  ini.WriteBool(s, "Lighting", options.Lighting);
  ini.WriteBool(s, "Background", options.Background);
  const TColor colour = (options.StoredBackColor | 0xFF000000u) == options.BackColor
                            ? options.StoredBackColor
                            : options.BackColor;
  ini.WriteInteger(s, "BackColor", static_cast<int32_t>(colour));
  ini.WriteString(s, "BackImage", StoredFileName(options.BackImage));
  ini.WriteBool(s, "FingerZones", options.FingerZones);
  ini.WriteInteger(s, "Sound", options.Sound);
  if (!options.OwnTextPath.empty() && CanStoreFileName(options.OwnTextPath)) {
    char check[17];
    std::snprintf(check, sizeof check, "%016llx",
                  static_cast<unsigned long long>(options.OwnTextCheck));
    ini.WriteString(s, "OwnText", StoredFileName(options.OwnTextPath));
    ini.WriteInteger(s, "OwnTextPosition", options.OwnTextPosition);
    ini.WriteString(s, "OwnTextCheck", check);
  } else if (ini.ReadString(s, "OwnText")) {
    // A file given up (missing or changed) is forgotten, so that it is not said again.
    ini.WriteString(s, "OwnText", "");
  }
  // Written only once true, so that the file of a learner who never saw the hands' screen
  // stays as it was.
  if (options.HandsShown) ini.WriteBool(s, "HandsShown", true);
  // Written only once they differ from their defaults, or to bring back a default over a value
  // the file holds, so that the file of a user who never uses them stays as it was.
  auto writeUnlessDefault = [&](std::string_view key, int32_t value) {
    if (value != 0 || ini.ReadString(s, key)) ini.WriteInteger(s, key, value);
  };
  writeUnlessDefault("LessonChosen", options.LessonChosen);
  writeUnlessDefault("LessonPlacement", options.LessonPlacement);
}
