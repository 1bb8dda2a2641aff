// A whole run in each shipped skin at a large and a small screen, frame by frame: every frame
// along the way and every file written must stay exactly as recorded in tests/app/recorded/.
// A change that moves a single pixel or byte fails here and leaves the frame it changed in
// the build folder. VESKO_RECORD_WALKTHROUGH=1 records the figures anew, after a change
// meant to alter what the program draws or writes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/FixtureTree.h"

namespace {

namespace fs = std::filesystem;

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

constexpr uint64_t kFnvStart = 14695981039346656037ull;

std::string Hex(uint64_t h) {
  std::ostringstream s;
  s << std::hex << h;
  return s.str();
}

uint64_t FrameHash(const TBitmap& b) {
  uint64_t h = kFnvStart;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const uint32_t px = b.GetPixel(x, y);
      h = Fnv(h, &px, sizeof px);
    }
  return h;
}

struct TCase {
  const char* Skin;  // UTF-8
  const char* Tag;
  int Width, Height;
};

class TWalk {
 public:
  explicit TWalk(const TCase& c) : Case_(c) {
    tree_.WriteCorpus("texts.txt", {"Мама мыла раму."});
    tree_.WriteCorpus("words.txt", {"дом", "кот", "лес", "сад"});
    tree_.WriteCorpus("syllables.txt", {"ма", "ро", "ка", "ол", "ан", "ту"});
    fs::create_symlink(fs::path(VESKO_TREE) / "шкурки", tree_.Root() / "шкурки");
    fs::copy_file(fs::path(VESKO_TREE) / "data" / "logo.png", tree_.Root() / "data" / "logo.png");
    // The list is first drawn in the skin the last run used.
    tree_.WriteBytes("data/config.dat", "0\r\n0\r\n" + Utf8ToCp1251(c.Skin) + "\r\n");
    program_ = std::make_unique<TProgram>(tree_, std::vector<std::string>{}, c.Width, c.Height);
    program_->Platform.Seed = 7;
    std::ifstream in(RecordPath(), std::ios::binary);
    for (std::string line; std::getline(in, line);) Expected_.push_back(line);
  }

  fs::path RecordPath() const {
    return fs::path(VESKO_SOURCE_DIR) / "tests" / "app" / "recorded" /
           ("walkthrough-" + Name() + ".txt");
  }

  TProgram& P() { return *program_; }
  TFixtureTree& Tree() { return tree_; }

  void Shot(const std::string& label) {
    const uint64_t h = FrameHash(P().Platform.Window());
    Lines_.push_back(label + " " + Hex(h));
    // A frame that differs (or, with VESKO_WALKTHROUGH_FRAMES, every frame) is kept in the build
    // folder for a look.
    const size_t i = Lines_.size() - 1;
    if (std::getenv("VESKO_WALKTHROUGH_FRAMES") ||
        (i < Expected_.size() && Expected_[i] != Lines_[i] && !Recording())) {
      const std::string png = "walkthrough-" + Name() + "-" + label + ".png";
      cairo_surface_write_to_png(P().Platform.Window().Surface(), png.c_str());
    }
  }

  static bool Recording() { return std::getenv("VESKO_RECORD_WALKTHROUGH") != nullptr; }

  void File(const std::string& relative) {
    // The options name pictures by their full path, which lies in a new folder every run.
    std::string bytes = tree_.ReadBytes(relative);
    const std::string root = tree_.Root().string();
    for (size_t at; (at = bytes.find(root)) != std::string::npos;)
      bytes.replace(at, root.size(), "<root>");
    Lines_.push_back("file:" + relative + " " + Hex(Fnv(kFnvStart, bytes.data(), bytes.size())));
  }

  // Advances the clock in steps, a frame recorded after each.
  void Frames(const std::string& label, int count, int stepMs) {
    for (int i = 0; i < count; ++i) {
      P().Platform.Advance(stepMs);
      Shot(label + "-" + std::to_string(i));
    }
  }

  void Key(TVirtualKey vk, TShiftState shift = {}) {
    P().Key(vk, shift);
    P().Platform.PaintPending();
  }

  void Type(const std::string& utf8) {
    P().Type(utf8);
    P().Platform.PaintPending();
  }

  std::string Name() const {
    return std::string(Case_.Tag) + "-" + std::to_string(Case_.Width) + "x" +
           std::to_string(Case_.Height);
  }

  void Compare() {
    if (Recording()) {
      std::string actual;
      for (const std::string& l : Lines_) actual += l + "\n";
      std::ofstream(RecordPath(), std::ios::binary) << actual;
      return;
    }
    const std::vector<std::string>& expected = Expected_;
    ASSERT_FALSE(expected.empty()) << "nothing recorded in " << RecordPath();
    ASSERT_EQ(expected.size(), Lines_.size()) << "the walk took other steps than recorded";
    for (size_t i = 0; i < expected.size(); ++i) {
      if (expected[i] == Lines_[i]) continue;
      const std::string label = Lines_[i].substr(0, Lines_[i].find(' '));
      ADD_FAILURE() << "differs from the record: " << label;
    }
  }

 private:
  TCase Case_;
  TFixtureTree tree_;
  std::unique_ptr<TProgram> program_;
  std::vector<std::string> Expected_;
  std::vector<std::string> Lines_;
};

constexpr TVirtualKey F2 = vk::F1 + 1, F3 = vk::F1 + 2;

void Walk(TWalk& w, bool lightSkin) {
  TProgram& p = w.P();
  p.Start();
  p.Platform.PaintPending();
  w.Shot("list");
  w.Key(vk::Return);  // the create entry
  w.Shot("new-user-empty");
  w.Type("Анна");
  w.Shot("new-user");
  w.Frames("new-user-idle", 2, 16);
  w.Key(vk::Return);
  w.Shot("list-with-user");
  w.File("data/config.dat");
  w.Key(vk::Return);  // open the user
  w.Shot("ready");
  w.Frames("ready-enter", 3, 16);
  if (lightSkin) {
    // The new user starts in the standard skin; the settings change it.
    w.Key(F3);
    w.Shot("settings-first");
    w.Key(vk::Down);
    w.Key(vk::Down);
    w.Key(vk::Left);
    w.Shot("settings-skin-chosen");
    w.Key(vk::Down);
    w.Key(vk::Down);
    w.Shot("settings-apply");
    w.Key(vk::Return);
    w.Shot("settings-applied");
    w.Type("\x1b");
    w.Shot("ready-in-skin");
  }
  w.Type("3");
  w.Shot("ready-sentences");
  w.Type("\r");
  w.Shot("countdown-3");
  w.Frames("countdown", 3, 1000);
  w.Frames("arriving", 12, 12);
  w.Type("Мама мыла ");
  w.Shot("typed-two-words");
  w.Frames("moving", 6, 12);
  w.Type("п");
  w.Shot("mistake");
  w.Key(F2);
  w.Shot("lighting-off");
  w.Key(F2);
  w.Key(F3);
  w.Shot("keyboard-off");
  w.Key(F3);
  w.Shot("keyboard-on");
  w.Key(vk::Back);
  w.Shot("corrected");
  w.Frames("second", 1, 1000);
  w.Type("раму.");
  w.Shot("finished");
  w.Frames("leaving", 30, 12);
  w.Frames("after", 40, 48);
  w.Type("\r");
  w.Shot("ready-after");
  w.Key(F2);
  w.Shot("statistics");
  w.Key(vk::Up);
  w.Shot("statistics-zoom");
  w.Key(vk::Tab);
  w.Shot("statistics-keys");
  w.Key(vk::Tab);
  w.Shot("statistics-days");
  w.Key(vk::Tab);
  w.Shot("statistics-graph-again");
  w.Type("\x1b");
  w.Shot("ready-from-statistics");
  w.Key(F3);
  w.Shot("settings");
  w.Key(vk::Down);
  w.Key(vk::Right);
  w.Shot("settings-lighting");
  w.Type("\x1b");
  w.Shot("ready-from-settings");
  w.Type("\x1b");  // back to the list: the user's files are written
  w.Shot("list-again");
  w.File("data/stat1.dat");
  w.File("data/opt1.ini");
  w.File("data/keys1.dat");
  p.Form->FormClose();
  w.File("data/config.dat");
}

TEST(Walkthrough, EveryFrameAndFileAsRecorded) {
  const TCase cases[] = {{"стандартная", "standard", 1920, 1080},
                         {"стандартная", "standard", 1024, 768},
                         {"светлая", "light", 1920, 1080},
                         {"светлая", "light", 1024, 768}};
  for (const TCase& c : cases) {
    TWalk w(c);
    SCOPED_TRACE(w.Name());
    Walk(w, std::string(c.Tag) == "light");
    EXPECT_TRUE(w.P().Platform.Messages.empty());
    w.Compare();
  }
}

}  // namespace
