// A window resized while the program runs: the layout, the picture set and the skin's composed
// pictures follow the new size at once, on every screen, no paint opens a file, and an exercise
// goes on as if the window had kept its size.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FixtureTree.h"

namespace {

namespace fs = std::filesystem;

const T1251String kOneUser = Ru("1\r\n1\r\nстандартная\r\nАнна\r\n");
constexpr uint32_t kBlack = 0xFF000000u;

// The files opened under a folder: a paint must open none.
class TOpenWatch {
 public:
  explicit TOpenWatch(const fs::path& root) : Fd_(inotify_init1(IN_NONBLOCK)) {
    Watch(root);
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_directory()) Watch(e.path());
  }
  ~TOpenWatch() { close(Fd_); }
  TOpenWatch(const TOpenWatch&) = delete;
  TOpenWatch& operator=(const TOpenWatch&) = delete;

  // What was opened since the last call.
  std::vector<std::string> Opened() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = read(Fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (const char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        names.push_back(Folders_[e->wd] + "/" + (e->len ? e->name : ""));
        p += sizeof(inotify_event) + e->len;
      }
    }
    return names;
  }

 private:
  void Watch(const fs::path& folder) {
    Folders_[inotify_add_watch(Fd_, folder.c_str(), IN_OPEN)] = folder.string();
  }
  int Fd_;
  std::map<int, std::string> Folders_;
};

// The first few of them, for a failure's message.
std::string Joined(const std::vector<std::string>& names) {
  std::string some;
  for (size_t i = 0; i < names.size() && i < 3; ++i) some += names[i] + "\n";
  if (names.size() > 3) some += "and " + std::to_string(names.size() - 3) + " more";
  return some;
}

// One user and a skin with a background picture; the large set has a picture of its own colour.
struct TResizeTree {
  TFixtureTree Tree;
  TFixtureSkinLook Look;
  explicit TResizeTree(bool largeSet = false) {
    Look.WithBackground = true;
    Look.WithLargeSet = largeSet;
    Look.LargeBackgroundColour = 0xFF604020u;
    WriteDefaultTree(Tree, Look);
    // Both lines alike, so that every run types the same sentence.
    Tree.WriteCorpus("texts.txt", {"Мама мыла раму.", "Мама мыла раму."});
    Tree.WriteBytes("data/config.dat", kOneUser);
  }
};

// Resizes the window and lets the main loop turn, on a clock that stands still: the paint that
// follows is watched, and the files it opened are returned.
std::vector<std::string> ResizeAndPaint(TProgram& p, TOpenWatch& watch, int w, int h) {
  p.Platform.PaintAfterEvents = false;
  p.Platform.SetClientSize(w, h);
  EXPECT_TRUE(p.Platform.Tick(tiResize));
  watch.Opened();
  p.Platform.PaintPending();
  p.Platform.PaintAfterEvents = true;
  return watch.Opened();
}

bool SamePixels(TBitmap& a, TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
        ADD_FAILURE() << "first pixel that differs: " << x << ", " << y;
        return false;
      }
  return true;
}

// Every screen resized to a size of the normal picture set, from one of the small set's or of
// the normal set's own, looks exactly as the same screen of a program started at the new size,
// and its paint opens no file.
TEST(Resize, EveryScreenLooksAsIfStartedAtTheNewSize) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    std::function<void(TProgram&)> Reach;
    uint8_t State;
  };
  const auto keys = [](std::vector<TVirtualKey> list) {
    return [list](TProgram& p) {
      for (TVirtualKey k : list) p.Key(k);
    };
  };
  const TCase cases[] = {
      {"user list", {}, keys({}), vsUserList},
      {"new user", {}, keys({vk::Up, vk::Return}), vsNewUser},
      {"ready", {"1"}, keys({}), vsReady},
      {"statistics", {"1"}, keys({vk::F2}), vsStatistics},
      {"statistics zoomed in and paged",
       {"1"},
       [&keys](TProgram& p) {
         TUserStats& stats = p.Form->UserRecordsForTest().Stats;
         stats.History.clear();
         for (int k = 0; k < 150; ++k)
           stats.History.push_back({(100 + k % 40) * 1000, 110 * 1000, k % 7 * 100, 60});
         stats.ExerciseCount = 150;
         stats.RecordSpeed = 139 * 1000;
         keys({vk::F2, vk::Up, vk::Up, vk::Left, vk::Left})(p);
       },
       vsStatistics},
      {"statistics' keys", {"1"}, keys({vk::F2, vk::Tab}), vsStatistics},
      {"statistics' days", {"1"}, keys({vk::F2, vk::Tab, vk::Tab}), vsStatistics},
      {"settings", {"1"}, keys({vk::F3}), vsSettings},
      {"where the hands go", {"1"}, keys({vk::F4}), vsHands},
      // A new user's first lesson shows where the hands go first.
      {"countdown", {"1"}, keys({vk::Return, vk::Return}), vsCountdown},
  };
  for (const auto& [w, h] : {std::pair{1024, 768}, {1280, 800}})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " from " + std::to_string(w) + "x" + std::to_string(h));
      TResizeTree resized, started;
      TProgram a(resized.Tree, c.Args, w, h);
      a.Start();
      c.Reach(a);
      ASSERT_EQ(a.Form->ViewState(), c.State);
      TOpenWatch watch(resized.Tree.Root());
      EXPECT_EQ(Joined(ResizeAndPaint(a, watch, 1600, 1000)), "");
      EXPECT_EQ(a.Form->ViewState(), c.State);
      EXPECT_EQ(a.Form->Layout().ClientRegion, (TRect{0, 0, 1600, 1000}));
      EXPECT_NE(a.Platform.Pixel(1599, 999), kBlack);
      EXPECT_EQ(a.Form->HostForTest().SkinFolderPath("стандартная"),
                resized.Tree.ExeDir() + "шкурки/стандартная/normal/");

      TProgram b(started.Tree, c.Args, 1600, 1000);
      b.Start();
      c.Reach(b);
      EXPECT_TRUE(SamePixels(a.Platform.Window(), b.Platform.Window()));
    }
}

// The steps of one exercise typed with a mistake and a pause; a resize may come after any.
// Step kArrives ends the countdown.
constexpr size_t kArrives = 2;
std::vector<std::function<void(TProgram&)>> ExerciseSteps() {
  return {
      [](TProgram& p) {
        p.Key('3');  // sentences
        p.Key(vk::Return);
      },
      [](TProgram& p) { p.Platform.Advance(1500); },
      [](TProgram& p) { p.Platform.Advance(1600); },  // the line arrives
      [](TProgram& p) { p.Platform.Advance(3000); },  // and rests at the typing point
      [](TProgram& p) { p.Type("Мама"); },
      [](TProgram& p) { p.Type("ы"); },  // wrong: an error waits for Backspace
      [](TProgram& p) { p.Key(vk::Back); },
      [](TProgram& p) { p.Key(vk::Pause); },
      [](TProgram& p) {
        p.Platform.Advance(700);
        p.Key(vk::Pause);
      },
      [](TProgram& p) {
        p.Type(" мыла");
        p.Platform.Advance(400);
      },
      [](TProgram& p) { p.Type(" раму."); },  // finished: the line leaves
      [](TProgram& p) { p.Platform.Advance(60); },
      [](TProgram& p) { p.Platform.Advance(5000); },  // the record and its fireworks
      [](TProgram& p) { p.Key(vk::Return); },         // the ready screen
  };
}

// A folder's files with the tree's own path in them written the same for every tree.
TFolderFiles TreeFiles(const TFixtureTree& tree, const std::string& folder) {
  TFolderFiles files = FolderFiles(tree.ExeDir() + folder);
  for (auto& [name, bytes] : files)
    for (size_t at; (at = bytes.find(tree.ExeDir())) != std::string::npos;)
      bytes.replace(at, tree.ExeDir().size(), "<tree>/");
  return files;
}

// After a resize at any moment of an exercise the screen is drawn whole at the new size from
// the new skin, and the exercise ends with the statistics and files of a run never resized.
TEST(Resize, AnExerciseGoesOnAsIfTheWindowHadKeptItsSize) {
  // From a size of the small picture set, and from a smaller one of the normal set.
  for (const auto& [w, h] : {std::pair{1024, 768}, {1280, 800}}) {
    SCOPED_TRACE("from " + std::to_string(w) + "x" + std::to_string(h));
    const auto steps = ExerciseSteps();
    // What the run that keeps its size shows after each step: its last pixel, the first key
    // and where its line is.
    struct TShown {
      uint32_t Corner = 0;
      uint32_t Key = 0;
      double LineX = 0;
    };
    std::vector<TShown> shown;
    TResizeTree kept;
    TProgram b(kept.Tree, {"1"}, w, h);
    b.Start();
    for (const auto& step : steps) {
      step(b);
      const TRect& board = b.Form->Layout().KeyboardRegion;
      shown.push_back({b.Platform.Pixel(w - 1, h - 1),
                       b.Platform.Pixel(board.Left + 1, board.Top + 1),
                       b.Form->ExerciseScreen().LineMotion().LineX});
    }
    b.Platform.Advance(1);
    ASSERT_EQ(b.Form->ViewState(), vsReady);
    ASSERT_EQ(b.Form->Stats().ExerciseCount, 1);
    b.Platform.Close();
    const TFolderFiles expected = TreeFiles(kept.Tree, "data");

    for (size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE("resized after step " + std::to_string(k));
      TResizeTree resized;
      TProgram a(resized.Tree, {"1"}, w, h);
      a.Start();
      for (size_t i = 0; i <= k; ++i) steps[i](a);
      const uint8_t state = a.Form->ViewState();
      const T1251String typed = a.Form->Exercise().TypedText;
      const int errors = a.Form->Exercise().ErrorCount;
      TOpenWatch watch(resized.Tree.Root());
      EXPECT_EQ(Joined(ResizeAndPaint(a, watch, 1600, 1000)), "");
      EXPECT_EQ(a.Form->ViewState(), state);
      EXPECT_EQ(a.Form->Exercise().TypedText, typed);
      EXPECT_EQ(a.Form->Exercise().ErrorCount, errors);
      // The far corner shows what it shows at the old size: the background, the help line's
      // band or the pause's grey, never the black of a window image nobody painted.
      // A whole frame of the leaving line has no help line: the background is there.
      EXPECT_NE(a.Platform.Pixel(1599, 999), kBlack);
      EXPECT_EQ(a.Platform.Pixel(1599, 999),
                state == vsTextLeaving ? resized.Look.BackgroundColour : shown[k].Corner);
      if (state == vsTyping) {
        // The typed line and the keyboard stand where the new size puts them.
        EXPECT_EQ(a.Form->Layout().TypedLineRegion.Top, 500);
        const TRect& board = a.Form->Layout().KeyboardRegion;
        EXPECT_EQ(board.Left, (1600 - a.Form->Skin().KeyboardWidth) / 2);
        EXPECT_EQ(a.Platform.Pixel(board.Left + 1, board.Top + 1), shown[k].Key);
      }

      for (size_t i = k + 1; i < steps.size(); ++i) {
        steps[i](a);
        // Resized in the countdown, the line comes in from the new right edge, further out.
        if (i == kArrives && k < kArrives) {
          EXPECT_GT(a.Form->ExerciseScreen().LineMotion().LineX, shown[i].LineX + 100);
        }
      }
      a.Platform.Advance(1);
      ASSERT_EQ(a.Form->ViewState(), vsReady);
      const TUserStats& stats = a.Form->Stats();
      ASSERT_EQ(stats.ExerciseCount, 1);
      EXPECT_EQ(stats.History.back().Errors, b.Form->Stats().History.back().Errors);
      if (k < kArrives) continue;  // a longer way in: the seconds may differ
      EXPECT_EQ(stats.History, b.Form->Stats().History);
      a.Platform.Close();
      EXPECT_TRUE(TreeFiles(resized.Tree, "data") == expected);
    }
  }
}

// A size across the limit of the large set loads the large set's pictures, and back: the
// background's colour tells the sets apart, the picture scale the distances.
TEST(Resize, ThePictureSetFollowsTheSize) {
  TResizeTree tree(true);
  TProgram p(tree.Tree, {}, 1920, 1080);
  p.Start();
  TfrmMain& f = *p.Form;
  ASSERT_EQ(f.ViewState(), vsUserList);
  EXPECT_EQ(p.Platform.Pixel(1919, 1079), tree.Look.BackgroundColour);
  const struct {
    int W, H;
    int Scale;
    uint32_t Background;
  } sizes[] = {{3840, 2160, 2, tree.Look.LargeBackgroundColour},
               {1920, 1080, 1, tree.Look.BackgroundColour},
               {2560, 1440, 2, tree.Look.LargeBackgroundColour}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
    p.Platform.SetClientSize(s.W, s.H);
    p.Platform.Advance(1);
    EXPECT_EQ(f.Skin().PictureScale, s.Scale);
    EXPECT_EQ(p.Platform.Pixel(s.W - 1, s.H - 1), s.Background);
    EXPECT_EQ(p.Platform.Pixel(0, 0), s.Background);
  }
  EXPECT_TRUE(p.Platform.Messages.empty());
}

// A doubled size brings the large set: a line on its way in comes to rest at the doubled
// typing point, and the typed text goes on from there. Back at the normal size mid-sentence,
// the line rests where the normal set has it, less the words typed.
TEST(Resize, ALargerSetMovesTheTypingPoint) {
  TResizeTree tree(true);
  TProgram p(tree.Tree, {"1"}, 1920, 1080);
  p.Start();
  TfrmMain& f = *p.Form;
  const auto steps = ExerciseSteps();
  for (size_t i = 0; i <= kArrives; ++i) steps[i](p);
  ASSERT_EQ(f.ViewState(), vsTextArriving);
  p.Platform.SetClientSize(3840, 2160);
  p.Platform.Advance(1);
  ASSERT_EQ(f.Skin().PictureScale, 2);
  EXPECT_EQ(f.Layout().CountdownRegion.Top, 200);
  steps[kArrives + 1](p);
  ASSERT_EQ(f.ViewState(), vsTyping);
  const int typingPoint = 600, glyph = tree.Look.GlyphWidth;
  EXPECT_NEAR(f.ExerciseScreen().LineMotion().LineX, typingPoint, 2);
  steps[kArrives + 2](p);  // "Мама"
  EXPECT_EQ(f.Exercise().TypedText, Ru("Мама"));
  const int typedTop = f.Layout().TypedLineRegion.Top;
  EXPECT_EQ(typedTop, 1080);
  EXPECT_EQ(p.Platform.Pixel(typingPoint + 1, typedTop + 1), kFixtureGreen);
  EXPECT_EQ(p.Platform.Pixel(typingPoint + 4 * glyph - 1, typedTop + 1), kFixtureGreen);
  EXPECT_NE(p.Platform.Pixel(typingPoint - 2, typedTop + 1), kFixtureGreen);
  p.Type(" ");
  p.Platform.Advance(5000);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, typingPoint - 5 * glyph);
  p.Type("мы");
  p.Platform.SetClientSize(1920, 1080);
  p.Platform.Advance(1);
  EXPECT_EQ(f.ExerciseScreen().LineMotion().LineX, 300 - 5 * glyph);
  p.Type("ла раму.");
  p.Platform.Advance(8000);
  EXPECT_EQ(f.Stats().ExerciseCount, 1);
  EXPECT_EQ(f.Exercise().ErrorCount, 0);
}

// The sizes one turn of the main loop brings cost one load of the skin, for the last of them;
// a size that comes back to the one on show costs none.
TEST(Resize, SeveralSizesInOneTurnCostOneLoad) {
  TResizeTree tree;
  TProgram p(tree.Tree, {"1"}, 1024, 768);
  p.Start();
  TfrmMain& f = *p.Form;
  const int loads = f.SkinLoads();
  for (const auto& [w, h] : {std::pair{1280, 800}, {1440, 900}, {1600, 1000}})
    p.Platform.SetClientSize(w, h);
  p.Platform.Advance(1);
  EXPECT_EQ(f.SkinLoads(), loads + 1);
  EXPECT_EQ(p.Platform.Pixel(1599, 0), tree.Look.BackgroundColour);
  EXPECT_NE(p.Platform.Pixel(1599, 999), kBlack);
  EXPECT_EQ(f.Layout().ClientRegion, (TRect{0, 0, 1600, 1000}));
  p.Platform.SetClientSize(1000, 700);
  p.Platform.SetClientSize(1600, 1000);
  p.Platform.Advance(1);
  EXPECT_EQ(f.SkinLoads(), loads + 1);
}

// A size that changes while a user's files load waits for them: the ready screen that follows
// is drawn for the new size, from the skin that load brought.
TEST(Resize, WhileBusyTheNextScreenComesAtTheNewSize) {
  TResizeTree tree;
  TProgram p(tree.Tree, {}, 1024, 768);
  p.Start();
  TfrmMain& f = *p.Form;
  ASSERT_EQ(f.ViewState(), vsUserList);
  const int loads = f.SkinLoads();
  bool resized = false;
  p.Platform.WhileProcessingMessages = [&] {
    if (resized || f.ViewState() != vsLoading) return;
    resized = true;
    p.Platform.SetClientSize(1600, 1000);
  };
  p.Key(vk::Return);
  ASSERT_TRUE(resized);
  ASSERT_EQ(f.ViewState(), vsReady);
  EXPECT_EQ(f.SkinLoads(), loads + 1);  // the user's skin alone
  EXPECT_EQ(f.Layout().ClientRegion, (TRect{0, 0, 1600, 1000}));
  EXPECT_EQ(f.Layout().EnterRegion.Left, (1600 - f.Skin().EnterFrames[1].Width) / 2);
  EXPECT_NE(p.Platform.Pixel(1599, 999), kBlack);
  EXPECT_EQ(p.Platform.Pixel(1599, 0), tree.Look.BackgroundColour);
}

// A skin that has no picture set for a size shows the standard skin there; the user's choice
// stays, and the skin comes back with a size it has.
TEST(Resize, ASkinWithoutTheSetShowsTheStandardOneAndKeepsTheChoice) {
  TResizeTree tree;
  tree.Tree.WriteSkin("другая", tree.Look);
  fs::remove_all(tree.Tree.Root() / "шкурки/другая/small");
  tree.Tree.WriteBytes("data/opt1.ini", Utf8ToCp1251("[OPTIONS]\r\nSkinName=другая\r\n"));
  TProgram p(tree.Tree, {"1"}, 1600, 1000);
  p.Start();
  TfrmMain& f = *p.Form;
  ASSERT_EQ(f.ViewState(), vsReady);
  const std::string skins = tree.Tree.ExeDir() + "шкурки/";
  EXPECT_EQ(f.Skin().Rest.Folder, skins + "другая/normal/");
  p.Platform.SetClientSize(1024, 768);
  p.Platform.Advance(1);
  EXPECT_EQ(f.Skin().Rest.Folder, skins + "стандартная/small/");
  EXPECT_EQ(f.Options().SkinName, "другая");
  p.Platform.SetClientSize(1600, 1000);
  p.Platform.Advance(1);
  EXPECT_EQ(f.Skin().Rest.Folder, skins + "другая/normal/");
  EXPECT_TRUE(p.Platform.Messages.empty());
  p.Platform.Close();
  EXPECT_NE(tree.Tree.ReadBytes("data/opt1.ini").find(RuBytes("SkinName=другая")),
            std::string::npos);
}

}  // namespace
