// Random keys and timer ticks across every screen, checking the program's invariants and
// that whatever it writes loads back. VESKO_SOAK_EVENTS sets the length (default short),
// VESKO_SOAK_SEED the seed; the seed is printed so a failure can be replayed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "base/Text.h"
#include "tests/support/FixtureTree.h"
#include "userdata/StatsFile.h"
#include "userdata/UserListFile.h"

namespace {

// Feeds the program a seeded random mix of clock steps, typed characters and key presses, and
// after each event paints and checks what the form holds. A run that closes is followed by a new
// program on the same tree, so the files one run writes are the input of the next, and they are
// checked in between. The checks use ASSERT, which only leaves the function it stands in, so their
// callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well. Enter stands three times among the
// 19 keys and is therefore drawn more often than the others.
const TVirtualKey kKeys[] = {0x26, 0x28, 0x25, 0x27, 0x0D, 0x0D, 0x0D, 0x1B, 0x08, 0x2E,
                             0x71, 0x72, 0x79, 0x70, 0x31, 0x32, 0x33, 0x20, 0x09};

void CheckInvariants(const TfrmMain& f) {
  ASSERT_GE(f.Users().SelectedUser, 0);
  ASSERT_LE(f.Users().SelectedUser, f.Users().UserCount);
  // There may be more names than users: an empty list is saved with one empty name line.
  ASSERT_GE(static_cast<int>(f.Users().UserNames.size()), f.Users().UserCount);
  if (f.ViewState() == vsTextArriving || f.ViewState() == vsTyping) {
    const TExercise& e = f.Exercise();
    // A negative CorrectInWord becomes a huge length here, which substr cuts to the word's end, so
    // the check below still gets to report it.
    T1251String done = e.CurrentWord.substr(0, static_cast<size_t>(e.CorrectInWord));
    ASSERT_GE(e.CorrectInWord, 0);
    ASSERT_LE(e.CorrectInWord, static_cast<int>(e.CurrentWord.size()));
    // For the word "дом" with one letter correct, TypedText is "д". With a mistake pending it is,
    // say, "дк": it still begins with "д" but is no longer a beginning of the word.
    if (!e.ErrorPending) {
      ASSERT_EQ(e.TypedText, done);
    } else {
      ASSERT_EQ(e.TypedText.compare(0, done.size(), done), 0);
      ASSERT_NE(e.CurrentWord.compare(0, e.TypedText.size(), e.TypedText), 0);
    }
  }
  if (f.ViewState() == vsStatistics) {
    // Exercises count from 1. With none, a first of 1 and a count of 0 give 1 + 0 - 1 = 0, which
    // still passes.
    ASSERT_GE(f.StatisticsScreen().Graph().GraphFirst, 1);
    ASSERT_LE(f.StatisticsScreen().Graph().GraphFirst + f.StatisticsScreen().Graph().GraphCount - 1,
              f.Stats().ExerciseCount);
  }
  for (const TEnterAnimation& a :
       {f.ReadyScreen().EnterAnimation(), f.ExerciseScreen().EnterAnimation()}) {
    ASSERT_GE(a.Frame, 1);
    ASSERT_LE(a.Frame, 21);
  }
}

// After a paint of a screen repainted in parts, the flags it owns are clear.
void CheckFlagsAfterPaint(const TfrmMain& f) {
  // Holds only right after a paint; between an event and its paint these flags may rightly be set.
  const TExerciseParts d = f.ExerciseScreen().PendingParts();
  if (f.ViewState() == vsTyping) {
    for (TExercisePart p :
         {epWhole, epHelpLine, epErrors, epSpeed, epTextLine, epTypedLine, epKeyboard, epKeys})
      ASSERT_FALSE(d.Has(p)) << int{p};
  } else if (f.ViewState() == vsReady) {
    const TReadyScreen& r = f.ReadyScreen();
    ASSERT_FALSE(r.PartsPending());
  }
}

void CheckFilesLoad(const TFixtureTree& tree) {
  if (tree.Exists("data/config.dat")) {
    auto parsed = ParseUserList(tree.ReadBytes("data/config.dat"));
    ASSERT_EQ(parsed.Damage, TUserListDamage::udNone);
    for (int n = 1; n <= parsed.List.UserCount; ++n) {
      std::string stat = "data/stat" + std::to_string(n) + ".dat";
      // A listed user need not have statistics on disk yet.
      if (!tree.Exists(stat)) continue;
      TUserStats stats;
      TExerciseMode mode;
      auto r = ParseStats(tree.ReadBytes(stat), stats, mode);
      ASSERT_TRUE(r.Present) << stat;
      // Writing the parsed values again must give the same bytes, which catches a value that loads
      // without complaint but changed.
      ASSERT_EQ(SerializeStats(stats, mode), tree.ReadBytes(stat)) << stat;
    }
  }
}

// Runs `events` random events from `seed`, which also seeds every program started, so that a
// seed replays a run. `trace` gets the screen after each event and every exercise's text.
void RunSoak(unsigned seed, long events, std::string& trace) {
  std::mt19937 rng(seed);
  // Gives 0 to n - 1, so n must be at least 1. The order of calls is part of what a seed means:
  // one more draw anywhere changes the rest of the run.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

  TFixtureTree tree;
  WriteDefaultTree(tree);
  tree.WriteSkin("другая");
  tree.WriteBytes("data/config.dat", Utf8ToCp1251("2\r\n1\r\nстандартная\r\nАнна\r\nБорис\r\n"));
  std::unique_ptr<TProgram> program;
  // A failure in here leaves no program: every call is wrapped so that the run stops there.
  auto restart = [&] {
    // The old program goes first, so that the files are checked in their final state and no two
    // programs share the tree.
    program.reset();
    ASSERT_NO_FATAL_FAILURE(CheckFilesLoad(tree));
    program = std::make_unique<TProgram>(tree);
    program->Platform.DesktopPath = (tree.Root() / "desktop").string();
    // The program's own random choices follow the seed too.
    program->Platform.Seed = static_cast<unsigned>(rng());
    program->Start();
  };
  ASSERT_NO_FATAL_FAILURE(restart());

  long perScreen[13] = {};
  T1251String lastText;
  // In this encoding a character is one byte, so any index picks a whole letter.
  const T1251String typeable = Utf8ToCp1251("абвгдежзийклмнопрстуфхцчшщъыьэюя .,");
  for (long i = 0; i < events; ++i) {
    THeadlessPlatform& pf = program->Platform;
    // Queued before the event, so that a question asked during it finds an answer; one in four is
    // Yes.
    pf.MessageAnswers.push_back(pick(4) == 0 ? TMsgResult::Yes : TMsgResult::No);
    // Kinds 0 to 2 move the clock. Kinds 3 to 5 type in an exercise, 3 to 7 on the new user
    // screen; whatever is left presses a key.
    int kind = pick(10);
    if (kind < 3) {
      pf.Advance(1 + pick(1200));
    } else if (kind < 6 && (program->Form->ViewState() == vsTyping ||
                            program->Form->ViewState() == vsTextArriving)) {
      // Mostly the right character, so exercises do finish.
      const TExercise& e = program->Form->Exercise();
      // Position counts from 1 and marks the start of the word. In "Мама мыла раму." the second
      // word has Position 6; with two letters correct the next index is 6 - 1 + 2 = 7, the "л".
      size_t next = static_cast<size_t>(e.Position - 1 + e.CorrectInWord);
      T1251String ch(1,
                     pick(5) != 0 && next < e.ExerciseText.size() && !e.ErrorPending
                         ? e.ExerciseText[next]
                         : typeable[static_cast<size_t>(pick(static_cast<int>(typeable.size())))]);
      // Half the time the mistake is erased; otherwise another character is typed on top of it.
      if (e.ErrorPending && pick(2) == 0)
        pf.PressKey(0x08);
      else
        pf.TypeText(ch);
    } else if (kind < 8 && program->Form->ViewState() == vsNewUser) {
      pf.TypeText(
          T1251String(1, typeable[static_cast<size_t>(pick(static_cast<int>(typeable.size())))]));
    } else {
      TShiftState shift;
      shift.Ctrl = pick(8) == 0;
      shift.Shift = pick(6) == 0;
      pf.PressKey(kKeys[pick(static_cast<int>(std::size(kKeys)))], shift);
    }
    pf.PaintPending();
    // The bound keeps a screen number past the table from being counted outside it.
    if (program->Form->ViewState() < 13) ++perScreen[program->Form->ViewState()];
    trace += static_cast<char>('a' + program->Form->ViewState());
    if (program->Form->Exercise().ExerciseText != lastText) {
      lastText = program->Form->Exercise().ExerciseText;
      trace.append("[").append(BytesOf(lastText)).append("]");
    }
    ASSERT_NO_FATAL_FAILURE(CheckInvariants(*program->Form)) << "event " << i;
    ASSERT_NO_FATAL_FAILURE(CheckFlagsAfterPaint(*program->Form)) << "event " << i;
    if (pf.Closed || pf.Terminated) {
      // Closing is a normal end of a run, while termination is how a failed start ends, so it
      // fails the test.
      ASSERT_FALSE(pf.Terminated) << "event " << i;
      // This destroys the platform that pf refers to; pf must not be used again before the next
      // pass binds it anew.
      ASSERT_NO_FATAL_FAILURE(restart()) << "files left by the run closed at event " << i;
    }
  }
  // The last program is still open here, so its files are written and checked as well.
  program->Form->FormClose();
  ASSERT_NO_FATAL_FAILURE(CheckFilesLoad(tree));
  std::printf("events per screen:");
  for (long n : perScreen) std::printf(" %ld", n);
  std::printf("\n");
}

}  // namespace

TEST(Soak, RandomKeysAndTicksKeepEveryInvariant) {
  const char* eventsEnv = std::getenv("VESKO_SOAK_EVENTS");
  const char* seedEnv = std::getenv("VESKO_SOAK_SEED");
  // Text that is not a number gives 0 events, which leaves just a start and a close.
  const long events = eventsEnv ? std::atol(eventsEnv) : 3000;
  const unsigned seed =
      seedEnv ? static_cast<unsigned>(std::atol(seedEnv))
              : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::printf("soak seed %u, %ld events\n", seed, events);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::string trace;
  RunSoak(seed, events, trace);
}

TEST(Soak, ASeedReplaysTheSameRun) {
  std::string first, second;
  ASSERT_NO_FATAL_FAILURE(RunSoak(7, 1500, first));
  ASSERT_NO_FATAL_FAILURE(RunSoak(7, 1500, second));
  // Without an exercise in the trace, equal runs would say little about the random choice of
  // texts.
  EXPECT_NE(first.find('['), std::string::npos) << "no exercise was started";
  EXPECT_EQ(first, second);
}
