#include "userdata/OptionsFile.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

TOptions Read(const std::string& text) { return ReadOptions(TIniFile::Parse(text)); }

std::string Saved(const std::string& text) {
  TIniFile ini = TIniFile::Parse(text);
  WriteOptions(ini, ReadOptions(ini));
  return ini.Serialize();
}

TEST(OptionsFile, MissingKeysTakeTheirDefaults) {
  TOptions o = Read("[OPTIONS]\r\n");
  EXPECT_EQ(o.SkinName, Ru("стандартная"));
  EXPECT_TRUE(o.ShowKeyboard);
  EXPECT_TRUE(o.Lighting);
  EXPECT_FALSE(o.Background);
  EXPECT_EQ(o.BackColor, 0xFF000000u);
  EXPECT_EQ(o.BackImage, "");
}

TEST(OptionsFile, ReadsValuesAsTheProfileFunctionsDo) {
  TOptions o = Read(Ru("[options]\r\nskinname=синяя\r\nShowKeyboard=5\r\nLighting=0\r\n"
                       "Background=yes\r\nBackColor=0x80FF0000\r\nBackImage=/home/u/фон.jpg\r\n"));
  EXPECT_EQ(o.SkinName, Ru("синяя"));
  EXPECT_TRUE(o.ShowKeyboard);
  EXPECT_FALSE(o.Lighting);
  EXPECT_FALSE(o.Background);
  EXPECT_EQ(o.BackColor, 0x80FF0000u);
  EXPECT_EQ(o.BackImage, Ru("/home/u/фон.jpg"));
  EXPECT_EQ(Read("[OPTIONS]\r\nSkinName=../x\r\n").SkinName, Ru("стандартная"));
  EXPECT_EQ(Read("[OPTIONS]\r\nBackColor=red\r\n").BackColor, 0xFF000000u);
}

TEST(OptionsFile, SavesTheSixKeysInOrder) {
  TIniFile ini;
  TOptions o;
  o.SkinName = "sky";
  o.Background = true;
  o.BackColor = 0x80FF0000u;
  o.BackImage = "/p/back.png";
  WriteOptions(ini, o);
  EXPECT_EQ(ini.Serialize(),
            "[OPTIONS]\r\nSkinName=sky\r\nShowKeyboard=1\r\nLighting=1\r\nBackground=1\r\n"
            "BackColor=-2130771968\r\nBackImage=/p/back.png\r\n");
}

TEST(OptionsFile, SavingNormalisesValuesAndKeepsEverythingElse) {
  EXPECT_EQ(Saved("[OPTIONS]\r\nShowKeyboard=5\r\n"),
            Ru("[OPTIONS]\r\nShowKeyboard=1\r\nSkinName=стандартная\r\nLighting=1\r\n"
               "Background=0\r\nBackColor=-16777216\r\nBackImage=\r\n"));
  EXPECT_EQ(Saved("; mine\r\n[EXTRA]\r\nK=v\r\n[OPTIONS]\r\nMore=1\r\nSkinName=sky\r\n"
                  "Lighting=0\r\nBackground=1\r\nShowKeyboard=0\r\nBackColor=$FF00FF00\r\n"
                  "BackImage=/a b.png\r\n[TAIL]\r\nZ=1\r\n"),
            "; mine\r\n[EXTRA]\r\nK=v\r\n[OPTIONS]\r\nMore=1\r\nSkinName=sky\r\n"
            "Lighting=0\r\nBackground=1\r\nShowKeyboard=0\r\nBackColor=-16711936\r\n"
            "BackImage=/a b.png\r\n[TAIL]\r\nZ=1\r\n");
}

}  // namespace
