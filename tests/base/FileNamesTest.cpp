// File names through the Windows-1251 data files: stored without loss, read back the same.
#include "base/FileNames.h"
#include "tests/support/Bytes1251.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

TNameExists Only(const std::string& existing) {
  return [existing](const std::string& name) { return name == existing; };
}

const TNameExists kNothing = [](const std::string&) { return false; };

TEST(FileNames, WindowsNamesAreStoredAsBeforeOthersAsTheirOwnBytes) {
  struct Case {
    std::string Name, Stored;
  } cases[] = {
      {"/home/анна/фото ёж.png", RuBytes("/home/анна/фото ёж.png")},
      {"/pics/back.png", "/pics/back.png"},
      {"", ""},
      {"/home/Ελένη 漢字/été 日本.png", "/home/Ελένη 漢字/été 日本.png"},
      {"/home/josé/x.png", "/home/josé/x.png"},  // é has no Windows-1251 form
      {"/old/caf\xE9.png", "/old/caf\xE9.png"},  // not UTF-8: the bytes as they are
      {"/a?b.png", "/a?b.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredFileName(c.Name), c.Stored) << c.Name;
}

TEST(FileNames, EveryNameReadsBackWhetherItExistsOrNot) {
  const std::string names[] = {
      "/home/анна/фото ёж.png", "/home/Ελένη 漢字/été 日本.png",
      "/home/josé/x.png",       "/old/caf\xE9.png",
      "/home/Иван/№1.jpg",      "Ελένη",
      "/pics/back.png",         "",
  };
  for (const std::string& name : names) {
    const std::string stored = StoredFileName(name);
    EXPECT_EQ(FileNameFromStored(stored, Only(name)), name) << name;
    // A name that is missing for now is still kept: saved again, the text stays the same.
    EXPECT_EQ(StoredFileName(FileNameFromStored(stored, kNothing)), stored) << name;
  }
}

TEST(FileNames, FilesOfEarlierVersionsReadTheSame) {
  EXPECT_EQ(FileNameFromStored(RuBytes("/home/u/фон.jpg"), kNothing), "/home/u/фон.jpg");
  EXPECT_EQ(FileNameFromStored(RuBytes("стандартная"), Only("стандартная")), "стандартная");
  // Written by hand in UTF-8 and there on disk: taken as it stands.
  EXPECT_EQ(FileNameFromStored("/home/Фёдор/x.png", Only("/home/Фёдор/x.png")),
            "/home/Фёдор/x.png");
}

TEST(FileNames, AnyStoredTextSavesBackUnchanged) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const std::string text{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(StoredFileName(FileNameFromStored(text, kNothing)), text) << a << " " << b;
    }
}

TEST(FileNames, ValidUtf8) {
  struct Case {
    const char* Text;
    bool Valid;
  } cases[] = {
      {"abc", true},           {"Ελένη 漢字 😀", true},
      {"\xE9t\xE9", false},    {"\xC0\xAF", false},
      {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
      {"\xE6\xBC", false},     {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.Text), c.Valid) << c.Text;
  EXPECT_EQ(ShownFileName(RuBytes("ёлка")), "ёлка");
  EXPECT_EQ(ShownFileName("Ελένη"), "Ελένη");
}

}  // namespace
