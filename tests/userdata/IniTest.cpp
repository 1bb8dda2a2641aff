/*
 * Checks the INI reader and writer on text in memory, with no file on disk. A text is parsed, then
 * read by section and key as a string, integer or boolean, or changed and serialized again. Reads
 * are compared with their expected value or the caller's default, and writes with the whole
 * resulting text, so a change to an unrelated line would show.
 */
#include "tests/support/Bytes1251.h"
#include "userdata/Ini.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

struct TReadCase {
  const char* Text;
  const char* Key;
  // No value means that the key was not found, while an empty string means a key with nothing
  // after its '='.
  std::optional<std::string> String;
  // 77 appears where the key is absent, the text is not a number or the number does not fit.
  int64_t Integer;  // with default 77
};

TEST(Ini, ReadsLikeTheProfileFunctions) {
  const TReadCase cases[] = {
      {"[OPTIONS]\r\nSkinName=abc\r\n", "SkinName", "abc", 77},
      {"[options]\nskinname = abc \n", "SKINNAME", "abc", 77},  // case and blanks
      {"[OPTIONS]\rA=1\rB=2", "B", "2", 2},                     // lone CR, no last ending
      {"[ OPTIONS ]\r\nA=  -12 \r\n", "A", "-12", -12},
      {"[OPTIONS]\r\nA=\"quoted value\"\r\n", "A", "quoted value", 77},
      {"[OPTIONS]\r\nA=x=y\r\n", "A", "x=y", 77},  // first '=' splits
      {"[OPTIONS]\r\nA=$1F\r\n", "A", "$1F", 31},
      {"[OPTIONS]\r\nA=x1F\r\n", "A", "x1F", 31},
      {"[OPTIONS]\r\nA=0X1f\r\n", "A", "0X1f", 31},
      {"[OPTIONS]\r\nA=0xFF000000\r\n", "A", "0xFF000000", -16777216},
      {"[OPTIONS]\r\nA=-16777216\r\n", "A", "-16777216", -16777216},
      {"[OPTIONS]\r\nA=2147483648\r\n", "A", "2147483648", 77},  // past 32 bits
      {"[OPTIONS]\r\nA=0x100000000\r\n", "A", "0x100000000", 77},
      {"[OPTIONS]\r\nA=12abc\r\n", "A", "12abc", 77},
      {"[OPTIONS]\r\nA=\r\n", "A", "", 77},
      {"[OPTIONS]\r\nA=1\r\nA=2\r\n", "A", "1", 1},  // first key wins
      {"[OTHER]\r\nA=1\r\n", "A", std::nullopt, 77},
      {"A=1\r\n[OPTIONS]\r\n", "A", std::nullopt, 77},   // before any section
      {"[OPTIONS]\r\n;A=1\r\n", "A", std::nullopt, 77},  // comment
      {"[OPTIONS]\r\nA=1\r\n[OPTIONS]\r\nB=2\r\n", "B", std::nullopt, 77},
      {"", "A", std::nullopt, 77},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TIniFile ini = TIniFile::Parse(c.Text);
    EXPECT_EQ(ini.ReadString("OPTIONS", c.Key), c.String);
    // Hexadecimal may use all 32 bits and is then taken as signed: 0xFF000000 is 4278190080, less
    // 4294967296 gives -16777216. Decimal 2147483648 is one past the signed limit and falls back
    // to the default.
    EXPECT_EQ(ini.ReadInteger("OPTIONS", c.Key, 77), c.Integer);
  }
}

TEST(Ini, BooleansAreNonZeroNumbers) {
  TIniFile ini = TIniFile::Parse("[S]\r\nA=5\r\nB=0\r\nC=yes\r\nD=$0\r\n");
  EXPECT_TRUE(ini.ReadBool("S", "A", false));
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  // "yes" is not a number, so the default comes back; reading it with both defaults proves that it
  // is neither true nor false by itself. The other keys are read with the default opposite to the
  // expected answer.
  EXPECT_TRUE(ini.ReadBool("S", "C", true));
  EXPECT_FALSE(ini.ReadBool("S", "C", false));
  EXPECT_FALSE(ini.ReadBool("S", "D", true));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(Ini, LongValuesAreCutAt2047Characters) {
  std::string value(5000, 'z');
  TIniFile ini = TIniFile::Parse("[S]\r\nA=" + value + "\r\n");
  EXPECT_EQ(ini.ReadString("S", "A", "").size(), 2047u);
}

TEST(Ini, CyrillicSectionNamesMatchWithoutCase) {
  TIniFile ini = TIniFile::Parse(RuBytes("[Раздел]\r\nКлюч=1\r\n"));
  // Both names differ in case from the text, so letters outside ASCII must be folded too.
  EXPECT_EQ(ini.ReadInteger(RuBytes("РАЗДЕЛ"), RuBytes("ключ"), 0), 1);
}

struct TWriteCase {
  const char* Before;
  const char* Section;
  const char* Key;
  const char* Value;
  const char* After;
};

TEST(Ini, WritingTouchesOnlyTheKeysLine) {
  const TWriteCase cases[] = {
      {"", "S", "A", "1", "[S]\r\nA=1\r\n"},
      {"[T]\r\nX=1\r\n", "S", "A", "1", "[T]\r\nX=1\r\n[S]\r\nA=1\r\n"},
      {"[s]\r\n a = old \r\nB=2\r\n", "S", "A", "new", "[s]\r\nA=new\r\nB=2\r\n"},
      // Added after the section's last line, before the blank line that ends it.
      {"[S]\nB=2\n\n[T]\nX=1", "S", "A", "1", "[S]\r\nB=2\r\nA=1\r\n\r\n[T]\r\nX=1\r\n"},
      {"; note\r\n[S]\r\n", "S", "A", "1", "; note\r\n[S]\r\nA=1\r\n"},
      {"[S]\r\nA=1\r\n", "S", "A", "two\r\nlines", "[S]\r\nA=two  lines\r\n"},
  };
  // A replaced line takes the caller's spelling of the key and loses its blanks, while the section
  // line stays as written. Line endings all become CR LF. The CR and LF inside a value turn into
  // one blank each, or the value would spill into a line of its own.
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Before);
    TIniFile ini = TIniFile::Parse(c.Before);
    ini.WriteString(c.Section, c.Key, c.Value);
    EXPECT_EQ(ini.Serialize(), c.After);
  }
}

TEST(Ini, WrittenValuesReadBack) {
  TIniFile ini;
  ini.WriteInteger("S", "N", -16777216);
  ini.WriteBool("S", "B", true);
  // Reading drops blanks around a plain value, so the writer has to protect these for them to come
  // back. The quotes in the next value belong to it and must survive as well.
  ini.WriteString("S", "T", RuBytes(" пробелы "));
  ini.WriteString("S", "Q", "'single'");
  TIniFile again = TIniFile::Parse(ini.Serialize());
  EXPECT_EQ(again.ReadInteger("S", "N", 0), -16777216);
  EXPECT_TRUE(again.ReadBool("S", "B", false));
  EXPECT_EQ(again.ReadString("S", "T", ""), RuBytes(" пробелы "));
  EXPECT_EQ(again.ReadString("S", "Q", ""), "'single'");
}

}  // namespace
