// A whole run in each shipped skin at a large and a small screen, frame by frame: every frame
// along the way and every file written must stay exactly as recorded in tests/app/recorded/.
// A frame that differs fails with its number and label, the rows where it first differs and
// its picture in the build folder; with the expected picture at hand (VESKO_WALKTHROUGH_FRAMES=1
// on a passing build keeps every frame there) also the first pixel that differs.
// VESKO_RECORD_WALKTHROUGH=1 records the figures anew, after a change meant to alter what the
// program draws or writes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// A frame's pixels as TBitmap::GetPixel reads them.
struct TPixels {
  int Width = 0, Height = 0;
  std::vector<uint32_t> P;

  uint32_t At(int x, int y) const { return P[static_cast<size_t>(y) * Width + x]; }
};

TPixels Read(const TBitmap& b) {
  TPixels f{b.Width(), b.Height(), {}};
  f.P.reserve(static_cast<size_t>(f.Width) * f.Height);
  for (int y = 0; y < f.Height; ++y)
    for (int x = 0; x < f.Width; ++x) f.P.push_back(b.GetPixel(x, y));
  return f;
}

uint64_t FrameHash(const TPixels& f) {
  uint64_t h = kFnvStart;
  for (uint32_t px : f.P) h = Fnv(h, &px, sizeof px);
  return h;
}

// The record keeps, beside each frame's hash, a hash of each band of this many rows, so that a
// frame that differs tells where without its picture.
constexpr int kBandRows = 16;

std::vector<uint32_t> BandHashes(const TPixels& f) {
  std::vector<uint32_t> bands;
  for (int top = 0; top < f.Height; top += kBandRows) {
    const int rows = std::min(kBandRows, f.Height - top);
    const uint64_t h = Fnv(kFnvStart, &f.P[static_cast<size_t>(top) * f.Width],
                           static_cast<size_t>(rows) * f.Width * sizeof(uint32_t));
    bands.push_back(static_cast<uint32_t>(h ^ (h >> 32)));
  }
  return bands;
}

std::string Colour(uint32_t argb) {
  char s[12];
  std::snprintf(s, sizeof s, "#%08X", argb);
  return s;
}

// Where two frames of one size differ: the first pixel in reading order, how many pixels and
// the rectangle that holds them.
std::string Difference(const TPixels& expected, const TPixels& actual) {
  if (expected.Width != actual.Width || expected.Height != actual.Height)
    return "the expected picture is " + std::to_string(expected.Width) + "x" +
           std::to_string(expected.Height) + ", the frame " + std::to_string(actual.Width) + "x" +
           std::to_string(actual.Height);
  long count = 0;
  int firstX = -1, firstY = -1, left = actual.Width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < actual.Height; ++y)
    for (int x = 0; x < actual.Width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      if (count++ == 0) {
        firstX = x;
        firstY = y;
        top = y;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = y;
    }
  if (count == 0) return "the expected picture holds the same pixels";
  std::ostringstream s;
  s << "first difference at pixel (" << firstX << ", " << firstY << "): expected "
    << Colour(expected.At(firstX, firstY)) << ", drawn " << Colour(actual.At(firstX, firstY))
    << "; " << count << " pixels differ within x " << left << ".." << right << ", y " << top << ".."
    << bottom;
  return s.str();
}

// Band hashes of the record, a line per frame: its label, then band:hash for each band that
// differs from the frame before (all bands for the first).
std::string BandLine(const std::string& label, const std::vector<uint32_t>& bands,
                     const std::vector<uint32_t>& before) {
  std::ostringstream s;
  s << label;
  for (size_t i = 0; i < bands.size(); ++i)
    if (before.size() != bands.size() || before[i] != bands[i])
      s << ' ' << i << ':' << std::hex << bands[i] << std::dec;
  return s.str();
}

std::vector<std::vector<uint32_t>> ParseBands(std::istream& in) {
  std::vector<std::vector<uint32_t>> frames;
  std::vector<uint32_t> bands;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string label, band;
    words >> label;
    while (words >> band) {
      const size_t colon = band.find(':');
      if (colon == std::string::npos) continue;
      const size_t i = std::stoul(band.substr(0, colon));
      if (i >= bands.size()) bands.resize(i + 1);
      bands[i] = static_cast<uint32_t>(std::stoul(band.substr(colon + 1), nullptr, 16));
    }
    frames.push_back(bands);
  }
  return frames;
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
    std::ifstream bands(BandsPath(), std::ios::binary);
    ExpectedBands_ = ParseBands(bands);
  }

  fs::path RecordPath() const {
    return fs::path(VESKO_SOURCE_DIR) / "tests" / "app" / "recorded" /
           ("walkthrough-" + Name() + ".txt");
  }
  fs::path BandsPath() const {
    fs::path p = RecordPath();
    return p.replace_extension(".bands.txt");
  }
  // Pictures of frames: NNN-label.png only ever holds a frame as recorded, NNN-label.actual.png
  // one that differs.
  fs::path FramePath(size_t frame, const std::string& label, const char* kind = "") const {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu-", frame);
    return fs::path(VESKO_BUILD_DIR) / "walkthrough-frames" / Name() /
           (number + label + kind + ".png");
  }

  TProgram& P() { return *program_; }
  TFixtureTree& Tree() { return tree_; }

  void Shot(const std::string& label) {
    const TPixels pixels = Read(P().Platform.Window());
    const uint64_t h = FrameHash(pixels);
    const std::vector<uint32_t> bands = BandHashes(pixels);
    BandLines_.push_back(BandLine(label, bands, Bands_));
    Bands_ = bands;
    Lines_.push_back(label + " " + Hex(h));
    const size_t i = Lines_.size() - 1, frame = BandLines_.size() - 1;
    const bool recorded = i < Expected_.size() && !Recording();
    if (recorded && Expected_[i] != Lines_[i]) {
      Failures_[i] = Explain(frame, label, pixels);
    } else if (std::getenv("VESKO_WALKTHROUGH_FRAMES")) {
      Save(FramePath(frame, label));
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
      std::string actual, bands;
      for (const std::string& l : Lines_) actual += l + "\n";
      for (const std::string& l : BandLines_) bands += l + "\n";
      std::ofstream(RecordPath(), std::ios::binary) << actual;
      std::ofstream(BandsPath(), std::ios::binary) << bands;
      return;
    }
    const std::vector<std::string>& expected = Expected_;
    ASSERT_FALSE(expected.empty()) << "nothing recorded in " << RecordPath();
    ASSERT_EQ(expected.size(), Lines_.size()) << "the walk took other steps than recorded";
    for (size_t i = 0; i < expected.size(); ++i) {
      if (expected[i] == Lines_[i]) continue;
      const auto failure = Failures_.find(i);
      if (failure != Failures_.end())
        ADD_FAILURE() << failure->second;
      else
        ADD_FAILURE() << "differs from the record: " << Lines_[i] << ", recorded " << expected[i];
    }
  }

 private:
  void Save(const fs::path& png) {
    fs::create_directories(png.parent_path());
    cairo_surface_write_to_png(P().Platform.Window().Surface(), png.c_str());
  }

  // What a frame that differs from the record says: which frame, where it first differs and
  // where its pictures are.
  std::string Explain(size_t frame, const std::string& label, const TPixels& actual) {
    const fs::path actualPng = FramePath(frame, label, ".actual");
    const fs::path expectedPng = FramePath(frame, label);
    Save(actualPng);
    std::ostringstream s;
    const std::string& recorded = Expected_[Lines_.size() - 1];
    s << "frame " << frame << " \"" << label << "\" differs from the record (hash "
      << Lines_.back().substr(label.size() + 1) << ", recorded "
      << recorded.substr(recorded.find(' ') + 1) << ")\n";
    TPixels expected;
    if (fs::exists(expectedPng)) expected = Read(TBitmap::LoadFromFile(expectedPng.string()));
    if (!expected.P.empty() && label + " " + Hex(FrameHash(expected)) == recorded) {
      s << "  " << Difference(expected, actual) << "\n  expected: " << expectedPng.string();
    } else {
      s << "  only the hash of the expected frame is recorded";
      if (frame < ExpectedBands_.size()) s << "; " << FirstBandsThatDiffer(frame, actual);
      s << "\n  (run this test with VESKO_WALKTHROUGH_FRAMES=1 on a build that passes to keep "
           "every expected frame at "
        << expectedPng.parent_path().string() << ")";
    }
    s << "\n  drawn:    " << actualPng.string();
    return s.str();
  }

  std::string FirstBandsThatDiffer(size_t frame, const TPixels& actual) const {
    const std::vector<uint32_t>& expected = ExpectedBands_[frame];
    const std::vector<uint32_t> bands = BandHashes(actual);
    if (expected.size() != bands.size()) return "the recorded frame has another height";
    for (size_t b = 0; b < bands.size(); ++b) {
      if (bands[b] == expected[b]) continue;
      const int top = static_cast<int>(b) * kBandRows;
      return "the first rows that differ are y " + std::to_string(top) + ".." +
             std::to_string(std::min(top + kBandRows, actual.Height) - 1);
    }
    return "its rows hash as recorded";
  }

  TCase Case_;
  TFixtureTree tree_;
  std::unique_ptr<TProgram> program_;
  std::vector<std::string> Expected_;
  std::vector<std::vector<uint32_t>> ExpectedBands_;
  std::vector<std::string> Lines_;
  std::vector<std::string> BandLines_;
  std::vector<uint32_t> Bands_;  // of the last frame
  std::map<size_t, std::string> Failures_;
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
  w.Shot("statistics-pairs");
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
  w.File("data/pairs1.dat");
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
