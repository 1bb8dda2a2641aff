// The screens that repaint in parts, step by step, against a full repaint of the same state:
// whatever a step changes, the parts it marks must cover.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "platform/KeyCodes.h"
#include "tests/support/FixtureTree.h"

namespace {

struct TRun {
  TFixtureTree Tree;
  std::unique_ptr<TProgram> P;
  TfrmMain* F = nullptr;

  explicit TRun(const TFixtureSkinLook& look = {},
                const std::string& sentence = "Мама, Мыла Раму.") {
    WriteDefaultTree(Tree, look);
    Tree.WriteCorpus("texts.txt", {sentence, sentence});
    Tree.WriteBytes("data/config.dat", Ru("1\r\n1\r\nстандартная\r\nТест\r\n"));
    P = std::make_unique<TProgram>(Tree, std::vector<std::string>{"1"});
    P->Start();
    F = P->Form.get();
    P->Key('3');  // sentences
  }

  void RunUntil(uint8_t state, int limitMs = 10000) {
    for (int t = 0; t < limitMs && F->ViewState() != state; t += 12) P->Platform.Advance(12);
  }

  void StartTyping() {
    P->Key(vk::Return);
    P->Platform.Advance(3000);
    RunUntil(vsTyping);
  }
};

// A script of keys typed into "Мама, Мыла Раму."; "\b" is Backspace.
struct TScript {
  const char* Name;
  std::vector<std::string> Keys;
};

const TScript Scripts[] = {
    {"a wrong key where a capital is wanted", {"ж", "\b", "М"}},
    {"a wrong capital where a small letter is wanted", {"М", "Ж", "\b", "а"}},
    {"two wrong keys before a capital, erased",
     {"М", "а", "м", "а", ",", " ", "ж", "ж", "\b", "\b", "М"}},
    {"a wrong key after a capital", {"М", "о", "\b", "а", "м"}},
};

TEST(RepaintInParts, EveryKeyOfTheTypingScreenAsAWholeRepaintDrawsIt) {
  for (const TScript& script : Scripts) {
    TRun run;
    run.StartTyping();
    ASSERT_EQ(run.F->ViewState(), vsTyping) << script.Name;
    // The screen as the line's arrival left it, the errors line with it.
    ASSERT_EQ(DiffersFromFullRepaint(*run.P), 0) << script.Name << ", after the arrival";
    for (size_t i = 0; i < script.Keys.size(); ++i) {
      if (script.Keys[i] == "\b")
        run.P->Key(vk::Back);
      else
        run.P->Type(script.Keys[i]);
      EXPECT_EQ(DiffersFromFullRepaint(*run.P), 0) << script.Name << ", key " << i;
    }
  }
}

// Frames that grow with their number: every step of the pulse, up and back, changes the size.
TFixtureSkinLook GrowingEnterFrames(bool picture) {
  TFixtureSkinLook look;
  look.EnterGrowth = 2;
  look.WithBackground = picture;
  return look;
}

TEST(RepaintInParts, EnterFramesOfDifferentSizesOnTheReadyScreen) {
  for (bool picture : {false, true}) {
    TRun run(GrowingEnterFrames(picture));
    ASSERT_EQ(run.F->ViewState(), vsReady);
    for (int step = 0; step < 2 * EnterFrameCount; ++step) {
      run.P->Platform.Tick(tiAnimation);
      ASSERT_EQ(DiffersFromFullRepaint(*run.P), 0) << "picture " << picture << ", step " << step;
    }
  }
}

TEST(RepaintInParts, EnterFramesOfDifferentSizesOnTheResult) {
  for (bool picture : {false, true}) {
    TRun run(GrowingEnterFrames(picture), "Дом.");
    // Not a record: the result without fireworks, whose prompt is repainted in parts.
    run.F->UserRecordsForTest().Stats.RecordSpeed = 1000000;
    run.StartTyping();
    run.P->Type("Дом.");
    run.RunUntil(vsResult);
    ASSERT_EQ(run.F->ViewState(), vsResult) << picture;
    for (int step = 0; step < 2 * EnterFrameCount; ++step) {
      run.P->Platform.Tick(tiAnimation);
      ASSERT_EQ(DiffersFromFullRepaint(*run.P), 0) << "picture " << picture << ", step " << step;
    }
  }
}

}  // namespace
