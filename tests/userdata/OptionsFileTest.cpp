/*
 * Checks how options pass between a TOptions and the [OPTIONS] section of an ini text. Most tests
 * parse a text, read it into options or write options back, and compare the serialized result byte
 * for byte, so key order, line ends and number forms are all fixed here. Reading falls back to
 * defaults for missing or unusable values, while writing into an already parsed ini changes the
 * known keys and leaves the rest in place. The last test also passes lookups for existing skins
 * and pictures, which reading uses for names in differing encodings.
 */
#include "tests/support/Bytes1251.h"
#include "userdata/OptionsFile.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

TOptions Read(const std::string& text) { return ReadOptions(TIniFile::Parse(text)); }

// Reads and writes through the same ini object, as a save over an existing file does; a new object
// would lose the comments, foreign sections and unknown keys.
std::string Saved(const std::string& text) {
  TIniFile ini = TIniFile::Parse(text);
  WriteOptions(ini, ReadOptions(ini));
  return ini.Serialize();
}

TEST(OptionsFile, MissingKeysTakeTheirDefaults) {
  TOptions o = Read("[OPTIONS]\r\n");
  EXPECT_EQ(o.SkinName, "стандартная");
  EXPECT_TRUE(o.ShowKeyboard);
  EXPECT_TRUE(o.Lighting);
  EXPECT_FALSE(o.Background);
  EXPECT_EQ(o.BackColor, 0xFF000000u);
  EXPECT_EQ(o.BackImage, "");
  EXPECT_TRUE(o.FingerZones);  // a file from before the zones shows them
}

TEST(OptionsFile, ReadsValuesAsTheProfileFunctionsDo) {
  // Section and key names match in any letter case. For a switch, 5 counts as on and a word such
  // as "yes" as off.
  TOptions o =
      Read(RuBytes("[options]\r\nskinname=синяя\r\nShowKeyboard=5\r\nLighting=0\r\n"
                   "Background=yes\r\nBackColor=0x80FF0000\r\nBackImage=/home/u/фон.jpg\r\n"));
  EXPECT_EQ(o.SkinName, "синяя");
  EXPECT_TRUE(o.ShowKeyboard);
  EXPECT_FALSE(o.Lighting);
  EXPECT_FALSE(o.Background);
  EXPECT_EQ(o.BackColor, 0x80FF0000u);
  EXPECT_EQ(o.BackImage, "/home/u/фон.jpg");
  // A skin name with a path in it is refused in favour of the default, and a colour that is not a
  // number gets the default colour.
  EXPECT_EQ(Read("[OPTIONS]\r\nSkinName=../x\r\n").SkinName, "стандартная");
  EXPECT_EQ(Read("[OPTIONS]\r\nBackColor=red\r\n").BackColor, 0xFF000000u);
  EXPECT_FALSE(Read("[OPTIONS]\r\nFingerZones=0\r\n").FingerZones);
  EXPECT_TRUE(Read("[OPTIONS]\r\nFingerZones=1\r\n").FingerZones);
}

TEST(OptionsFile, SavesTheKeysInOrder) {
  TIniFile ini;
  TOptions o;
  o.FingerZones = false;
  o.SkinName = "sky";
  o.Background = true;
  // Colours are written as signed 32-bit decimals: 0x80FF0000 is 2164195328, and less 4294967296
  // that gives -2130771968.
  o.BackColor = 0x80FF0000u;
  o.BackImage = "/p/back.png";
  WriteOptions(ini, o);
  EXPECT_EQ(ini.Serialize(),
            "[OPTIONS]\r\nSkinName=sky\r\nShowKeyboard=1\r\nLighting=1\r\nBackground=1\r\n"
            "BackColor=-2130771968\r\nBackImage=/p/back.png\r\nFingerZones=0\r\nSound=1\r\n");
  // One's own text, once chosen, with its place and check; given up, its file is forgotten.
  o.Sound = slKeys;
  o.OwnTextPath = "/home/u/book.txt";
  o.OwnTextPosition = 1234;
  // The highest bit is set, so the check must survive as a full unsigned 64-bit value; it is
  // written as sixteen lower-case hex digits.
  o.OwnTextCheck = 0xFEDCBA9876543210ull;
  // The same ini is written again: Sound changes where it stands, and the three own-text keys are
  // added after it.
  WriteOptions(ini, o);
  EXPECT_EQ(ini.Serialize(),
            "[OPTIONS]\r\nSkinName=sky\r\nShowKeyboard=1\r\nLighting=1\r\nBackground=1\r\n"
            "BackColor=-2130771968\r\nBackImage=/p/"
            "back.png\r\nFingerZones=0\r\nSound=2\r\nOwnText=/home/u/book.txt\r\n"
            "OwnTextPosition=1234\r\nOwnTextCheck=fedcba9876543210\r\n");
  const TOptions back = ReadOptions(ini);
  EXPECT_EQ(back.Sound, slKeys);
  EXPECT_EQ(back.OwnTextPath, o.OwnTextPath);
  EXPECT_EQ(back.OwnTextPosition, 1234);
  EXPECT_EQ(back.OwnTextCheck, o.OwnTextCheck);
  o.OwnTextPath.clear();
  WriteOptions(ini, o);
  EXPECT_TRUE(ReadOptions(ini).OwnTextPath.empty());
  // slKeys is stored as 2, so 3 is the first value past it; this, a negative and a non-number all
  // read as slEvents.
  for (const char* bad : {"3", "-1", "x"}) {
    TIniFile odd = TIniFile::Parse(std::string("[OPTIONS]\r\nSound=") + bad + "\r\n");
    EXPECT_EQ(ReadOptions(odd).Sound, slEvents) << bad;
  }
}

// The hands' screen once seen is written last, and only then: the file of a learner who never
// saw it keeps the bytes it had.
TEST(OptionsFile, HandsShownIsWrittenOnlyOnceTrue) {
  TIniFile ini;
  TOptions o;
  WriteOptions(ini, o);
  const std::string unseen = ini.Serialize();
  EXPECT_EQ(unseen.find("HandsShown"), std::string::npos);
  EXPECT_FALSE(ReadOptions(ini).HandsShown);
  o.HandsShown = true;
  // A path is set so that the own-text keys are written too, which shows that HandsShown comes
  // after even those. The unset check appears as sixteen zeros.
  o.OwnTextPath = "/home/u/book.txt";
  WriteOptions(ini, o);
  const std::string seen = ini.Serialize(),
                    tail = "OwnTextCheck=0000000000000000\r\nHandsShown=1\r\n";
  // Without this guard a shorter text would make the subtraction below wrap round, and substr
  // would throw instead of the test failing plainly.
  ASSERT_GT(seen.size(), tail.size());
  EXPECT_EQ(seen.substr(seen.size() - tail.size()), tail);
  EXPECT_TRUE(ReadOptions(ini).HandsShown);
  EXPECT_TRUE(Read("[OPTIONS]\r\nHandsShown=1\r\n").HandsShown);
  EXPECT_FALSE(Read("[OPTIONS]\r\nHandsShown=0\r\n").HandsShown);
}

TEST(OptionsFile, SavingNormalisesValuesAndKeepsEverythingElse) {
  EXPECT_EQ(
      Saved("[OPTIONS]\r\nShowKeyboard=5\r\n"),
      RuBytes("[OPTIONS]\r\nShowKeyboard=1\r\nSkinName=стандартная\r\nLighting=1\r\n"
              "Background=0\r\nBackColor=-16777216\r\nBackImage=\r\nFingerZones=1\r\nSound=1\r\n"));
  // Known keys keep the file's own order and the missing ones go at the end of [OPTIONS], before
  // [TAIL]. The $ form of a colour is read as hex, so $FF00FF00 comes back as -16711936.
  EXPECT_EQ(Saved("; mine\r\n[EXTRA]\r\nK=v\r\n[OPTIONS]\r\nMore=1\r\nSkinName=sky\r\n"
                  "Lighting=0\r\nBackground=1\r\nShowKeyboard=0\r\nBackColor=$FF00FF00\r\n"
                  "BackImage=/a b.png\r\n[TAIL]\r\nZ=1\r\n"),
            "; mine\r\n[EXTRA]\r\nK=v\r\n[OPTIONS]\r\nMore=1\r\nSkinName=sky\r\n"
            "Lighting=0\r\nBackground=1\r\nShowKeyboard=0\r\nBackColor=-16711936\r\n"
            "BackImage=/a b.png\r\nFingerZones=1\r\nSound=1\r\n[TAIL]\r\nZ=1\r\n");
  // A choice once written is kept by the next save.
  EXPECT_EQ(Saved("[OPTIONS]\r\nFingerZones=0\r\nSkinName=sky\r\n"),
            "[OPTIONS]\r\nFingerZones=0\r\nSkinName=sky\r\nShowKeyboard=1\r\nLighting=1\r\n"
            "Background=0\r\nBackColor=-16777216\r\nBackImage=\r\nSound=1\r\n");
}

TEST(OptionsFile, NamesKeepTheirBytesWhateverTheirLetters) {
  struct Case {
    std::string Skin, Picture, StoredSkin, StoredPicture;
  } cases[] = {
      // What Windows-1251 holds is written in it, as always.
      {"синяя", "/home/u/фон ёлки.jpg", RuBytes("синяя"), RuBytes("/home/u/фон ёлки.jpg")},
      // Anything else is written as its own bytes.
      {"Ελένη", "/home/Ελένη 漢字/été 日本.png", "Ελένη", "/home/Ελένη 漢字/été 日本.png"},
  };
  for (const Case& c : cases) {
    TOptions o;
    o.SkinName = c.Skin;
    o.BackImage = c.Picture;
    TIniFile ini;
    WriteOptions(ini, o);
    const std::string text = ini.Serialize();
    // The search includes the line end, so the stored value must stop exactly there, with nothing
    // added to mark its encoding.
    EXPECT_NE(text.find("SkinName=" + c.StoredSkin + "\r\n"), std::string::npos) << c.Skin;
    EXPECT_NE(text.find("BackImage=" + c.StoredPicture + "\r\n"), std::string::npos) << c.Skin;
    TOptionNames names;
    // Each lookup accepts only this case's exact name, so the stored bytes read in the wrong
    // encoding would match nothing.
    names.SkinExists = [&c](const std::string& name) { return name == c.Skin; };
    names.PictureExists = [&c](const std::string& path) { return path == c.Picture; };
    TOptions back = ReadOptions(TIniFile::Parse(text), names);
    EXPECT_EQ(back.SkinName, c.Skin);
    EXPECT_EQ(back.BackImage, c.Picture);
  }
}

}  // namespace
