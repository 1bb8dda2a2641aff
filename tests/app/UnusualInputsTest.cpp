// Inputs that are not regular files (a FIFO, a link to /dev/zero, a folder) neither block the
// start nor fill the memory: each is refused like a damaged file, with what stands there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "base/Text.h"
#include "tests/support/FixtureTree.h"
#include "userdata/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

enum TKind { kFifo, kDevZero, kFolder, kMissing };

void Replace(TFixtureTree& tree, const std::string& relative, TKind kind) {
  const fs::path path = tree.Root() / relative;
  fs::remove(path);
  fs::create_directories(path.parent_path());
  switch (kind) {
    case kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case kDevZero: fs::create_symlink("/dev/zero", path); break;
    case kFolder: fs::create_directories(path); break;
    case kMissing: break;
  }
}

bool Mentions(const TMessageBox& box, const std::string& utf8) {
  return box.Text.find(utf8) != std::string::npos;
}

TEST(UnusualInputs, ACorpusThatIsNoRegularFileStopsWithTheReason) {
  struct Case {
    TKind Kind;
    std::string Reason;
  } cases[] = {{kFifo, "на месте файла именованный канал"},
               {kDevZero, "на месте файла устройство"},
               {kFolder, SystemErrorText(EISDIR)},
               {kMissing, SystemErrorText(ENOENT)}};
  for (const Case& c : cases) {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    Replace(tree, "data/txt/words.txt", c.Kind);
    TProgram p(tree);
    p.Start();
    EXPECT_TRUE(p.Platform.Terminated) << c.Kind;
    ASSERT_EQ(p.Platform.Messages.size(), 1u) << c.Kind;
    EXPECT_TRUE(Mentions(p.Platform.Messages[0], "words.txt")) << c.Kind;
    EXPECT_TRUE(Mentions(p.Platform.Messages[0], c.Reason)) << p.Platform.Messages[0].Text;
  }
}

TEST(UnusualInputs, SkinFilesAndPicturesThatAreNoRegularFilesLeaveAWorkingProgram) {
  // A skin picture or a background that is no regular file is named; the logo is not part
  // of any skin and is left out without a word.
  struct Case {
    const char* File;
    TKind Kind;
    const char* Message;  // what the one message says, or none
  } cases[] = {
      {"шкурки/стандартная/normal/options.ini", kFifo, "options.ini"},
      {"шкурки/стандартная/normal/options.ini", kDevZero, "options.ini"},
      {"шкурки/стандартная/normal/font/blue/1.png", kFifo, "не обычный файл"},
      {"шкурки/стандартная/normal/back.png", kFifo, "не обычный файл"},
      {"шкурки/стандартная/normal/back.png", kDevZero, "не обычный файл"},
      {"data/logo.png", kFifo, nullptr},
      {"data/logo.png", kDevZero, nullptr},
  };
  for (const Case& c : cases) {
    TFixtureTree tree;
    WriteDefaultTree(tree);
    Replace(tree, c.File, c.Kind);
    TProgram p(tree);
    p.Start();
    // The user list comes first; the skin's messages once the rest of it has loaded.
    p.Platform.Advance(50);
    EXPECT_TRUE(p.Form->Skin().Whole()) << c.File;
    EXPECT_FALSE(p.Platform.Terminated) << c.File;
    EXPECT_EQ(p.Form->ViewState(), vsUserList) << c.File;
    ASSERT_EQ(p.Platform.Messages.size(), c.Message ? 1u : 0u) << c.File;
    if (c.Message) {
      EXPECT_TRUE(Mentions(p.Platform.Messages[0], c.Message)) << p.Platform.Messages[0].Text;
      EXPECT_TRUE(Mentions(p.Platform.Messages[0], c.File)) << p.Platform.Messages[0].Text;
      if (std::string(c.Message) == "options.ini") {
        EXPECT_TRUE(Mentions(p.Platform.Messages[0],
                             c.Kind == kFifo ? "именованный канал." : "устройство."))
            << p.Platform.Messages[0].Text;
      }
    }
    // A background that cannot be read gives way to the colour.
    EXPECT_TRUE(p.Form->Skin().BackgroundImage.Empty()) << c.File;
  }
}

}  // namespace
