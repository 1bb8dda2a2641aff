// Key 6 on the ready screen: the weak spots mode is chosen, its exercise starts, and the mode
// is kept across runs; leaving it gives back the ready screen of the other modes pixel for pixel.
#include <gtest/gtest.h>

#include <set>

#include "app/frmMain.h"
#include "base/Text.h"
#include "tests/support/Bytes1251.h"
#include "tests/support/FixtureTree.h"

namespace {

constexpr TVirtualKey VkEnter = 0x0D, VkEsc = 0x1B;

struct TWeakSpotsProgram {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TWeakSpotsProgram() {
    WriteDefaultTree(Tree);
    std::string config;
    for (const char* l : {"1", "1", "стандартная", "Анна"}) config += RuBytes(l) + "\r\n";
    Tree.WriteBytes("data/config.dat", config);
    Start();
  }
  void Start() {
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < P->Form->ClientHeight(); ++y)
      for (int x = 0; x < P->Form->ClientWidth(); ++x) out.push_back(P->Platform.Pixel(x, y));
    return out;
  }
};

}  // namespace

TEST(WeakSpotsMode, Key6ChoosesTheModeAndItsExerciseStartsAsWordsWhileTheRecordIsThin) {
  TWeakSpotsProgram r;
  TfrmMain& f = *r.P->Form;
  r.P->Type("2");
  r.P->Platform.PaintPending();
  const std::vector<uint32_t> words = r.Pixels();

  r.P->Type("6");
  EXPECT_EQ(f.Mode(), emWeakSpots);
  EXPECT_EQ(f.ViewState(), vsReady);
  r.P->Platform.PaintPending();
  EXPECT_EQ(DiffersFromFullRepaint(*r.P), 0);
  EXPECT_NE(r.Pixels(), words);
  // Back to words: the mode line and the help bar are drawn as before key 6.
  r.P->Type("2");
  r.P->Platform.PaintPending();
  EXPECT_EQ(r.Pixels(), words);

  r.P->Type("6");
  r.P->Key(VkEnter);
  for (int i = 0; i < 3; ++i) r.P->Platform.Tick(tiCountdown);
  const T1251String text = f.Exercise().ExerciseText;
  ASSERT_FALSE(text.empty());
  // The fixture's words, as words mode draws them (the last line never).
  const std::set<T1251String> corpus = {Ru("дом"), Ru("кот"), Ru("лес")};
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    EXPECT_TRUE(corpus.count(text.substr(start, end - start))) << start;
    start = end + 1;
  }
  r.P->Platform.TypeText(text);
  r.P->Platform.Advance(10000);
  r.P->Key(VkEnter);
  EXPECT_EQ(f.ViewState(), vsReady);
  EXPECT_EQ(f.Stats().ExerciseCount, 1);

  // Closed and opened again: mode byte 5 brings the mode back.
  r.P->Key(VkEsc);
  EXPECT_EQ(static_cast<uint8_t>(r.Tree.ReadBytes("data/stat1.dat")[80]), 5);
  r.Start();
  EXPECT_EQ(r.P->Form->Mode(), emWeakSpots);
}
