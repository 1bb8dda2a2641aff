/*
 * Checks how colour strings and a skin's option text become values, first from strings in memory
 * and then from a folder on disk. Most reader tests go through ReadAll, which parses ini text and
 * returns the options, while the packing, the basics and the messages come back through pointers.
 * Several outputs start with values unlike the expected ones, so a field the reader skips shows up
 * as a mismatch. The tests that touch the disk work in a folder named after the process id and
 * remove it when they finish.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/Text.h"
#include "skin/SkinOptions.h"
#include "userdata/Ini.h"

namespace {

// Expected is packed with alpha in the highest byte, then red, green and blue. Without WithAlpha
// the numbers start at red and alpha is 0xFF, so "10 20 30" gives 0xFF0A141E.
struct TColorCase {
  const char* Text;
  bool WithAlpha;
  TColor Expected;
};

// Runs of spaces, tabs and commas act as one separator, at the ends too, so ",, 1 2 3 4" still
// starts with alpha 1. Numbers missing at the end leave their bytes zero, which is why an empty
// text is 0 with alpha but opaque black without it.
TEST(ParseColor, FillsFieldsInOrder) {
  const TColorCase cases[] = {
      {"128 0 0 0", true, 0x80000000u},
      {"128,0,0,0", true, 0x80000000u},
      {"128, 0, 0, 0", true, 0x80000000u},
      {"   128,, 0\t0 ,0,", true, 0x80000000u},
      {",, 1 2 3 4", true, 0x01020304u},
      {"255 0 0", true, 0xFF000000u},       // three numbers: alpha, red, green
      {"10 20 30 40", false, 0xFF0A141Eu},  // the fourth number is dropped
      {"10 20 30", false, 0xFF0A141Eu},
      {"10", false, 0xFF0A0000u},
      {"300 1 2 3", true, 0x2C010203u},  // low 8 bits
      {"-1 0 0 0", true, 0xFF000000u},
      {"$FF 0x10 X20 x30", true, 0xFF102030u},
      {"", true, 0u},
      {"", false, 0xFF000000u},
      {"1 2 3 4 5 6", true, 0x01020304u},
  };
  for (const TColorCase& c : cases)
    EXPECT_EQ(ParseColor(c.Text, c.WithAlpha), c.Expected) << '"' << c.Text << '"';
}

// A number that does not convert counts as zero but keeps its place: 200 is 0xC8, "12a" gives 00,
// and 3 and 4 still land in green and blue.
TEST(ParseColor, ReportsTheFirstNumberThatDoesNotConvert) {
  std::string bad;
  EXPECT_EQ(ParseColor("200 12a 3 4", true, &bad), 0xC8000304u);
  EXPECT_EQ(bad, "12a");
  // Emptied so that the earlier "12a" cannot be taken for a report from the good text that
  // follows.
  bad.clear();
  ParseColor("1 2 3 4", true, &bad);
  EXPECT_EQ(bad, "");
}

// The basics pointer is dereferenced here, so it must not be null. The false passed to the reader
// asks for the full set of options, not the basics alone.
TSkinOptions ReadAll(const std::string& iniText, int32_t* packing, TSkinBasics* basics,
                     std::vector<std::string>* errors) {
  TSkinOptions o;
  o.HelpFontSize = -99;  // proves the reader writes every field
  *basics = ReadSkinOptionsIni(TIniFile::Parse(iniText), false, &o, packing, errors);
  return o;
}

// The main section is present but empty and the statistics section is absent; neither counts as an
// error. Packing starts at 7 to show that the default 0 is really written.
TEST(ReadSkinOptions, MissingKeysGiveTheDefaults) {
  int32_t packing = 7;
  TSkinBasics basics;
  std::vector<std::string> errors;
  TSkinOptions o = ReadAll("[MAIN_OPTIONS]\r\n", &packing, &basics, &errors);
  EXPECT_EQ(o, TSkinOptions());
  EXPECT_EQ(packing, 0);
  EXPECT_EQ(basics.PictureName, "back.png");
  EXPECT_EQ(basics.Colour, 0xFF000000u);
  EXPECT_TRUE(errors.empty());
}

// Each colour repeats a number of its own, so a key stored in the wrong field fails: 9 must arrive
// as 0x09090909 in HorizLineColor alone. The lower-case section name shows that case does not
// matter there, and $10 is hexadecimal, hence 16.
TEST(ReadSkinOptions, ReadsEveryKey) {
  std::string text =
      "[main_options]\nBackground=fon.jpg\nDefaultBackColor=1 2 3\nTextPacking=-3\n"
      "HelpLineBackColor=1 1 1 1\nHelpTextColor=2 2 2 2\nHelpFontName=Arial\nHelpFontSize=$10\n"
      "[STATISTICS]\nStatGraphicBackColor=3,3,3,3\nSpeedColor=4,4,4,4\nTextSpeedColor=5,5,5,5\n"
      "SpeedPointsColor=6,6,6,6\nAverageSpeedLineColor=7,7,7,7\nErrorsColor=8,8,8,8\n"
      "HorizLineColor=9,9,9,9\nVertLineColor=10,10,10,10\nHorizTextColor=11,11,11,11\n"
      "VertTextColor=12,12,12,12\nTextFontName=Courier\nTextFontSize=9\n";
  int32_t packing = 0;
  TSkinBasics basics;
  std::vector<std::string> errors;
  TSkinOptions o = ReadAll(text, &packing, &basics, &errors);
  EXPECT_EQ(basics.PictureName, "fon.jpg");
  EXPECT_EQ(basics.Colour, 0xFF010203u);
  EXPECT_EQ(packing, -3);
  EXPECT_EQ(o.HelpLineBackColor, 0x01010101u);
  EXPECT_EQ(o.HelpTextColor, 0x02020202u);
  EXPECT_EQ(o.HelpFontName, "Arial");
  EXPECT_EQ(o.HelpFontSize, 16);
  EXPECT_EQ(o.StatGraphicBackColor, 0x03030303u);
  EXPECT_EQ(o.SpeedColor, 0x04040404u);
  EXPECT_EQ(o.TextSpeedColor, 0x05050505u);
  EXPECT_EQ(o.SpeedPointsColor, 0x06060606u);
  EXPECT_EQ(o.AverageSpeedLineColor, 0x07070707u);
  EXPECT_EQ(o.ErrorsColor, 0x08080808u);
  EXPECT_EQ(o.HorizLineColor, 0x09090909u);
  EXPECT_EQ(o.VertLineColor, 0x0A0A0A0Au);
  EXPECT_EQ(o.HorizTextColor, 0x0B0B0B0Bu);
  EXPECT_EQ(o.VertTextColor, 0x0C0C0C0Cu);
  EXPECT_EQ(o.TextFontName, "Courier");
  EXPECT_EQ(o.TextFontSize, 9);
  EXPECT_TRUE(errors.empty());
}

// A key with nothing after the equals sign differs from a bad value: HelpTextColor becomes 0, not
// its default 0xFFFFFFFF. The integers do fall back to their defaults, without a message.
TEST(ReadSkinOptions, EmptyValuesAreEmptyExceptTheIntegers) {
  std::string text =
      "[MAIN_OPTIONS]\nDefaultBackColor=\nTextPacking=\nHelpTextColor=\nHelpFontName=\n"
      "HelpFontSize=\n[STATISTICS]\nTextFontSize=\n";
  int32_t packing = 5;
  TSkinBasics basics;
  std::vector<std::string> errors;
  TSkinOptions o = ReadAll(text, &packing, &basics, &errors);
  EXPECT_EQ(basics.Colour, 0xFF000000u);
  EXPECT_EQ(packing, 0);
  EXPECT_EQ(o.HelpTextColor, 0u);
  EXPECT_EQ(o.HelpFontName, "");
  EXPECT_EQ(o.HelpFontSize, 14);
  EXPECT_EQ(o.TextFontSize, 10);
  EXPECT_TRUE(errors.empty());
}

TEST(ReadSkinOptions, BadValuesAreReportedAndTakeTheKeysDefault) {
  std::string text =
      "[MAIN_OPTIONS]\nTextPacking=2px\nHelpFontSize=12\nHelpTextColor=255 red 0 0\n"
      "[STATISTICS]\nSpeedColor=1,2,3,4\nTextFontSize=ten\n";
  int32_t packing = 5;
  TSkinBasics basics;
  std::vector<std::string> errors;
  TSkinOptions o = ReadAll(text, &packing, &basics, &errors);
  EXPECT_EQ(packing, 0);
  EXPECT_EQ(o.HelpFontSize, 12);
  // One bad number discards the whole colour. ParseColor alone would make 0xFF000000 of this text,
  // but the reader puts the key's default in its place.
  EXPECT_EQ(o.HelpTextColor, 0xFFFFFFFFu);
  EXPECT_EQ(o.SpeedColor, 0x01020304u);
  EXPECT_EQ(o.TextFontSize, 10);
  // Stops the test here if the count differs, since the lines below index the messages, which are
  // expected in reading order.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("'2px'"), std::string::npos);
  EXPECT_NE(errors[0].find("TextPacking"), std::string::npos);
  EXPECT_NE(errors[1].find("'red'"), std::string::npos);
  EXPECT_NE(errors[2].find("'ten'"), std::string::npos);
}

// With the basic-only flag set, the picture name is read, but packing stays 4 although the text
// says 9. A null error list is accepted.
TEST(ReadSkinOptions, BasicOnlyLeavesTheSkinValuesAlone) {
  TSkinOptions o;
  o.HelpFontSize = 33;
  int32_t packing = 4;
  TSkinBasics b = ReadSkinOptionsIni(
      TIniFile::Parse("[MAIN_OPTIONS]\nBackground=a.png\nTextPacking=9\nHelpFontSize=20\n"), true,
      &o, &packing, nullptr);
  EXPECT_EQ(b.PictureName, "a.png");
  EXPECT_EQ(o.HelpFontSize, 33);
  EXPECT_EQ(packing, 4);
}

TEST(ReadSkinOptions, FromAFolder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vesko_skinopt_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string folder = dir.string() + "/";

  TSkinOptions o;
  o.HelpFontSize = 1;
  int32_t packing = 3;
  // The folder exists but holds no options file yet, which gives the same defaults as an empty
  // one.
  TSkinBasics b = ReadSkinOptions(folder, false, &o, &packing, nullptr);
  EXPECT_EQ(b.PictureName, "back.png");
  EXPECT_EQ(b.Colour, 0xFF000000u);
  EXPECT_EQ(o, TSkinOptions());
  EXPECT_EQ(packing, 0);

  // The temporary stream is destroyed at the end of this statement, so the text is flushed and
  // closed before the next read.
  std::ofstream(dir / "options.ini") << "[MAIN_OPTIONS]\r\nHelpFontSize=oops\r\nTextPacking=2\r\n";
  std::vector<std::string> errors;
  ReadSkinOptions(folder, false, &o, &packing, &errors);
  EXPECT_EQ(packing, 2);
  EXPECT_EQ(o.HelpFontSize, 14);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'oops'"), std::string::npos);
  fs::remove_all(dir);
}

// Opening a pipe with no writer could block, and /dev/zero never ends, so these cases also show
// that the reader returns at all. A regular file one byte over the limit is treated the same way.
TEST(ReadSkinOptions, AFileThatIsNoRegularFileGivesTheDefaultsAndAMessage) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("vesko_skinopt_odd_" + std::to_string(getpid()));
  struct Case {
    const char* What;
    std::function<void(const fs::path&)> Make;
  } cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const fs::path& p) { fs::create_directories(p); }},
      {"too large",
       [](const fs::path& p) {
         // The stream closes before the resize, which then pads the file with zero bytes up to one
         // past the limit.
         std::ofstream(p) << "[MAIN_OPTIONS]";
         fs::resize_file(p, MaxSkinOptionsBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    // Every case uses the same path, and creating a pipe or link fails if something is already
    // there. Removing the link leaves its target alone.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.Make(dir / "options.ini");
    TSkinOptions o;
    o.HelpFontSize = 1;
    int32_t packing = 3;
    std::vector<std::string> errors;
    TSkinBasics b = ReadSkinOptions(dir.string() + "/", false, &o, &packing, &errors);
    EXPECT_EQ(b.PictureName, "back.png") << c.What;
    EXPECT_EQ(o, TSkinOptions()) << c.What;
    EXPECT_EQ(packing, 0) << c.What;
    ASSERT_EQ(errors.size(), 1u) << c.What;
    EXPECT_NE(errors[0].find("options.ini"), std::string::npos) << c.What;
  }
  fs::remove_all(dir);
}

}  // namespace

// Packing outside -1000 to 1000 is clamped silently, so 1001 becomes 1000. $FFFFFFFF wraps to -1
// as a signed 32-bit number, which is within the range and stays.
TEST(ReadSkinOptions, TextPackingIsHeldWithinAThousandPixels) {
  struct Case {
    const char* Text;
    int32_t Packing;
  } cases[] = {{"1000", 1000},       {"1001", 1000},         {"-1001", -1000},
               {"2147483647", 1000}, {"-2147483648", -1000}, {"$FFFFFFFF", -1}};
  for (const Case& c : cases) {
    int32_t packing = 0;
    TSkinBasics basics;
    std::vector<std::string> errors;
    ReadAll(std::string("[MAIN_OPTIONS]\nTextPacking=") + c.Text + "\n", &packing, &basics,
            &errors);
    EXPECT_EQ(packing, c.Packing) << c.Text;
    EXPECT_TRUE(errors.empty()) << c.Text;
  }
}

// A font size that no text can be drawn or laid out in is reported like any other bad
// value, and the key's default is taken.
TEST(ReadSkinOptions, FontSizesOutsideSenseTakeTheDefaultWithAMessage) {
  // Sizes from 4 to 100 are kept, both ends included. Unlike packing, others are not clamped: 101
  // gives the default 10, not 100.
  struct Case {
    const char* Key;
    const char* Text;
    int32_t Size;
    bool Reported;
  } cases[] = {{"TextFontSize", "100000", 10, true}, {"TextFontSize", "0", 10, true},
               {"TextFontSize", "-12", 10, true},    {"HelpFontSize", "$7FFFFFFF", 14, true},
               {"HelpFontSize", "3", 14, true},      {"HelpFontSize", "4", 4, false},
               {"TextFontSize", "100", 100, false},  {"TextFontSize", "101", 10, true}};
  for (const Case& c : cases) {
    // Each size key is read from its own section; in the wrong one it would count as missing and
    // give the default with no message.
    const std::string section =
        std::string(c.Key) == "TextFontSize" ? "[STATISTICS]\n" : "[MAIN_OPTIONS]\n";
    int32_t packing = 0;
    TSkinBasics basics;
    std::vector<std::string> errors;
    TSkinOptions o = ReadAll(section + c.Key + "=" + c.Text + "\n", &packing, &basics, &errors);
    const int32_t size = std::string(c.Key) == "TextFontSize" ? o.TextFontSize : o.HelpFontSize;
    EXPECT_EQ(size, c.Size) << c.Key << "=" << c.Text;
    ASSERT_EQ(errors.size(), c.Reported ? 1u : 0u) << c.Key << "=" << c.Text;
    if (!c.Reported) continue;
    // The message quotes the value as written, such as '$7FFFFFFF', not the number it converts to.
    EXPECT_NE(errors[0].find(std::string("'") + c.Text + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.Key), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("взято значение по умолчанию."), std::string::npos) << errors[0];
  }
}
