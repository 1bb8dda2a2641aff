/*
 * Drives the headless platform on its virtual clock and compares the callbacks, clips, timer times
 * and pixels that result. TRecorder attaches itself as the platform's window, logs what it is sent
 * and can react from inside a callback by invalidating, stopping a timer or consuming a key.
 * Invalidate only gathers pieces; the paint comes later, from PaintPending, from Advance after a
 * timer fires, or from a resize. Dialogs take their answers from queues filled before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "canvas/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Records what the window sends and paints every clip in one colour.
class TRecorder : public IWindowEvents {
 public:
  // The recorder keeps a reference to the platform, so each test declares the platform first.
  explicit TRecorder(THeadlessPlatform& p) : P(p) { p.Attach(*this); }

  void FormShow() override { Log.push_back("show"); }
  void FormResize() override { Log.push_back("resize"); }
  void FormActivate() override { Log.push_back("activate"); }
  void AppEventsRestore() override { Log.push_back("restore"); }
  void AppEventsDeactivate() override { Log.push_back("deactivate"); }
  void FormPaint(TCanvas& window, const TRect& clip) override {
    Clips.push_back(clip);
    window.Clear(PaintColour);
    if (InvalidateWhilePainting) P.Invalidate({0, 0, 10, 10});
  }
  void FormKeyDown(TVirtualKey& key, const TShiftState& shift) override {
    Log.push_back("down " + std::to_string(key) + (shift.Shift ? " shift" : ""));
    // The key is passed by reference: setting it to 0 tells the platform that it was consumed, and
    // no key press follows.
    if (key == ZeroKey) key = 0;
  }
  void FormKeyPress(char& key) override {
    // Through unsigned char, Windows-1251 letters log as 128 to 255 even where char is signed.
    Log.push_back("press " + std::to_string(static_cast<unsigned char>(key)));
  }
  void FormClose() override { Log.push_back("close"); }
  void TimerFired(TTimerId id) override {
    Fired.push_back({id, P.Now()});
    if (id == StopOnFire) P.StopTimer(id);
    // Gives each firing something to paint, so the number of clips can be compared with the number
    // of firings.
    P.Invalidate({0, 0, 1, 1});
  }

  THeadlessPlatform& P;
  std::vector<std::string> Log;
  std::vector<TRect> Clips;
  std::vector<std::pair<TTimerId, int64_t>> Fired;
  TColor PaintColour = 0xFF00FF00u;
  bool InvalidateWhilePainting = false;
  // Matches no key the tests press, so nothing is consumed until a test sets it.
  TVirtualKey ZeroKey = 0xFFFF;
  int StopOnFire = -1;
};

TEST(HeadlessPlatform, InvalidationsMakeOnePaintClippedToTheirPieces) {
  THeadlessPlatform p(200, 100);
  TRecorder r(p);
  p.Invalidate({10, 10, 20, 20});
  p.Invalidate({100, 50, 110, 60});
  EXPECT_TRUE(p.PaintPending());
  ASSERT_EQ(r.Clips.size(), 1u);
  // The clip is the box around both pieces: left is the smaller of 10 and 100, right the larger of
  // 20 and 110.
  EXPECT_EQ(r.Clips[0], (TRect{10, 10, 110, 60}));
  EXPECT_EQ(p.LastPaintPieces(), (std::vector<TRect>{{10, 10, 20, 20}, {100, 50, 110, 60}}));
  // Painted inside the two pieces only; the rest, between them too, keeps its pixels.
  EXPECT_EQ(p.Pixel(10, 10), 0xFF00FF00u);
  // Right and bottom are exclusive, so (109, 59) is the last painted pixel of the second piece.
  EXPECT_EQ(p.Pixel(109, 59), 0xFF00FF00u);
  EXPECT_EQ(p.Pixel(9, 10), 0xFF000000u);
  EXPECT_EQ(p.Pixel(110, 59), 0xFF000000u);
  EXPECT_EQ(p.Pixel(50, 30), 0xFF000000u);
  EXPECT_FALSE(p.PaintPending());

  // Invalidations made while painting are dropped; the clip never leaves the client.
  r.InvalidateWhilePainting = true;
  p.Invalidate({-50, -50, 5000, 5000});
  EXPECT_TRUE(p.PaintPending());
  EXPECT_EQ(r.Clips.back(), (TRect{0, 0, 200, 100}));
  EXPECT_FALSE(p.PaintPending());
  EXPECT_EQ(r.Clips.size(), 2u);
}

TEST(HeadlessPlatform, ResizeKeepsPixelsAndRepaintsAll) {
  THeadlessPlatform p(50, 40);
  TRecorder r(p);
  p.Invalidate({0, 0, 50, 40});
  p.PaintPending();
  // A new colour tells the pixels painted by the resize from those of the first paint.
  r.PaintColour = 0xFF0000FFu;
  r.Log.clear();
  p.SetClientSize(80, 60);
  EXPECT_EQ(r.Log, std::vector<std::string>{"resize"});
  EXPECT_EQ(r.Clips.back(), (TRect{0, 0, 80, 60}));
  EXPECT_EQ(p.ClientWidth(), 80);
  EXPECT_EQ(p.Pixel(79, 59), 0xFF0000FFu);
}

TEST(HeadlessPlatform, TimersFireInTimeOrderOnTheVirtualClock) {
  THeadlessPlatform p;
  TRecorder r(p);
  p.StartTimer(tiTick, 1000);
  p.StartTimer(tiAnimation, 300);
  p.StartTimer(tiCountdown, 700);
  r.StopOnFire = tiCountdown;
  p.Advance(1000);
  // A timer due exactly when the advance ends still fires, so the tick at 1000 is here. The
  // countdown stops itself at 700, and the animation's next turn, 1200, lies beyond the end.
  std::vector<std::pair<TTimerId, int64_t>> expected{{tiAnimation, 300},
                                                     {tiAnimation, 600},
                                                     {tiCountdown, 700},
                                                     {tiAnimation, 900},
                                                     {tiTick, 1000}};
  EXPECT_EQ(r.Fired, expected);
  EXPECT_EQ(r.Clips.size(), expected.size());  // each firing is followed by its paint
  EXPECT_FALSE(p.TimerRunning(tiCountdown));
  EXPECT_EQ(p.Now(), 1000);

  // Restarting restarts the count.
  r.Fired.clear();
  p.StopTimer(tiAnimation);
  p.Advance(500);
  // The clock stands at 1500. Left alone, the tick would come at 2000, 1000 after its last firing;
  // restarted, it is due at 1500 + 1000 = 2500, so 999 more bring nothing and one more fires it.
  p.StartTimer(tiTick, 1000);
  p.Advance(999);
  EXPECT_TRUE(r.Fired.empty());
  p.Advance(1);
  EXPECT_EQ(r.Fired, (std::vector<std::pair<TTimerId, int64_t>>{{tiTick, 2500}}));

  // Tick fires a running timer at once without moving the clock, hence a second firing at 2500;
  // for a stopped timer it returns false.
  EXPECT_FALSE(p.Tick(tiCountdown));
  EXPECT_TRUE(p.Tick(tiTick));
  EXPECT_EQ(r.Fired.back(), (std::pair<TTimerId, int64_t>{tiTick, 2500}));
}

TEST(HeadlessPlatform, KeysSendKeyDownThenKeyPress) {
  THeadlessPlatform p;
  TRecorder r(p);
  TShiftState shift;
  shift.Shift = true;
  p.PressKey(0x46);
  p.PressKey(0x31, shift);
  p.PressKey(0x70);  // F1 types nothing
  r.ZeroKey = 0x0D;  // a consumed key-down types nothing either
  p.PressKey(0x0D);
  // The log is decimal: key 0x46 is 70 and types "а", 224 in Windows-1251, while 0x31 with Shift
  // is 49 and types "!", 33.
  EXPECT_EQ(r.Log, (std::vector<std::string>{"down 70", "press 224", "down 49 shift", "press 33",
                                             "down 112", "down 13"}));

  r.Log.clear();
  EXPECT_TRUE(p.TypeText(Ru("Я.")));
  EXPECT_EQ(r.Log,
            (std::vector<std::string>{"down 90 shift", "press 223", "down 191", "press 46"}));
  // No key of the layout types "ё", so TypeText reports failure.
  EXPECT_FALSE(p.TypeText(Ru("ё")));
}

TEST(HeadlessPlatform, ScriptedDialogsAndEnding) {
  THeadlessPlatform p;
  TRecorder r(p);
  // The last field is the answer given once MessageAnswers has run out.
  TMessageBox box{"text", "title", TMsgIcon::Question, TMsgButtons::YesNo, TMsgResult::No};
  p.MessageAnswers.push_back(TMsgResult::Yes);
  EXPECT_EQ(p.ShowMessage(box), TMsgResult::Yes);
  EXPECT_EQ(p.ShowMessage(box), TMsgResult::No);  // unscripted: the default button
  ASSERT_EQ(p.Messages.size(), 2u);
  EXPECT_EQ(p.Messages[1].Title, "title");

  // With no colour queued the dialog gives nullopt, as if nothing had been chosen.
  EXPECT_EQ(p.ChooseColor(0xFF123456u), std::nullopt);
  p.ColorAnswers.push_back(0xFF00FF00u);
  EXPECT_EQ(p.ChooseColor(0), 0xFF00FF00u);

  // Started so that Close has a running timer to stop. The second Close sends nothing more.
  p.StartTimer(tiAnimation, 16);
  p.Close();
  p.Close();
  EXPECT_EQ(r.Log, std::vector<std::string>{"close"});
  EXPECT_TRUE(p.Closed);
  EXPECT_FALSE(p.TimerRunning(tiAnimation));

  // Terminate records the exit code and returns, which lets the test go on to read it.
  p.Terminate(3);
  EXPECT_TRUE(p.Terminated);
  EXPECT_EQ(p.ExitCode, 3);
}

}  // namespace
