// The exercise's midend without a window: scripts of inputs, each row with the state, the
// counts and the parts of the screen that the input changed.
#include <gtest/gtest.h>

#include <map>

#include "base/Text.h"
#include "exercise/ExerciseMidend.h"
#include "exercise/KeyMap.h"

namespace {

// A front end with every glyph ten pixels wide on a window 1000 pixels wide, whose timers only
// record whether they run.
struct TFakeFront : IExerciseFrontEnd {
  // Starts where the midend starts, so that Play can compare the two states from the first step
  // on.
  uint8_t State = vsCountdown;
  // A timer that was never started or stopped has no entry and counts as not running.
  std::map<TExerciseTimer, bool> Running;
  std::vector<T1251String> Texts;  // handed out in turn; none left: no text can be made
  bool Caps = false;
  bool Picture = false;

  // Keeps the state the midend announces, apart from the midend's own State(), so that a change it
  // forgot to announce shows up in Play.
  void SetState(uint8_t state) override {
    State = state;
    // The screen's animation interval: none for the countdown, the line's for the rest.
    Running[TExerciseTimer::Animation] = state != vsCountdown;
  }
  // The interval is ignored because no timer ever fires here: the tests call the tick methods
  // themselves, as often as they need.
  void StartTimer(TExerciseTimer timer, int /*intervalMs*/) override { Running[timer] = true; }
  void StopTimer(TExerciseTimer timer) override { Running[timer] = false; }
  bool TimerRunning(TExerciseTimer timer) const override {
    // Looked up with find, since operator[] would insert an entry and can't be used in a const
    // method.
    auto it = Running.find(timer);
    return it != Running.end() && it->second;
  }
  std::optional<T1251String> NewExerciseText() override {
    if (Texts.empty()) return std::nullopt;
    // Copied before the erase, which would leave a reference to the front element dangling.
    T1251String text = Texts.front();
    Texts.erase(Texts.begin());
    return text;
  }
  TExerciseView View() const override { return {1000, 1, Picture}; }
  int TextWidth(const T1251String& text) const override {
    // Windows-1251 has one byte per character, so the size is the number of glyphs: "дом" is 30
    // pixels wide.
    return 10 * static_cast<int>(text.size());
  }
  // Cyrillic letters lie above 0x7F in Windows-1251 and are negative where char is signed; without
  // the cast they would compare as less than a space.
  bool Typeable(char c) const override { return static_cast<unsigned char>(c) >= ' '; }
  bool CapsLockOn() const override { return Caps; }
  // A fixed day, so that a test knows under which key the day record files the exercise.
  TDate LocalDate() const override { return 20270104; }
};

// Everything one midend works on, owned in one place. The members stand before M because they are
// initialised in this order and M's initialiser uses them. Tests change Mode and Options after
// construction and read Stats, Days and KeyRecord afterwards, so M has to work on these very
// objects.
struct TMidendRun {
  TFakeFront Front;
  TOptions Options;
  TExerciseMode Mode = emSentences;
  TUserStats Stats;
  TKeyRecord KeyRecord;
  TDayRecord Days;
  TPairRecord Pairs;
  TExerciseMidend M{Front, {Options, Mode, Stats, KeyRecord, Days, Pairs}};
  // The run's clock in milliseconds. Input alone moves it, and M.Key is the one call that receives
  // it.
  int64_t Now = 0;

  // Queues a single text, after M has been built. A second exercise in the same run would find
  // none.
  explicit TMidendRun(const std::string& textUtf8) { Front.Texts = {Ru(textUtf8.c_str())}; }
};

// One input of a script.
enum TInput : uint8_t {
  inStart,      // the countdown starts
  inCountdown,  // the countdown's timer
  inSecond,     // the seconds' timer
  inTick,       // one animation tick
  inSettle,     // animation ticks until the state changes (the change is the last tick's)
  inKey,        // Text: one character (UTF-8), "\b" for Backspace
  inCommand,    // Command
  inCaps,       // Caps Lock switched
  inPress,      // Text: Esc or Enter
};

// One row of a script: the input first, then what must hold after it. The defaults let a test
// write {inKey, k} and hand it straight to Input, which never looks at the expectations.
struct TStep {
  TInput Input;
  const char* Text = "";
  // Read for inCommand alone; in the other rows ecLighting just fills the column so that the
  // expectations can follow.
  TExerciseCommand Cmd = ecLighting;
  // What follows the input.
  uint8_t State = 0;
  const char* Typed = "";
  int Errors = 0;
  TExerciseParts Parts;
  TExerciseSound Sound = TExerciseSound::None;
};

// Translates a row into the midend's call and returns the change it reports. Time moves on before
// the call, so a key carries the moment at which it is pressed.
TExerciseChange Input(TMidendRun& r, const TStep& s) {
  switch (s.Input) {
    case inStart: return r.M.StartCountdown();
    case inCountdown: return r.M.CountdownTick();
    case inSecond: r.Now += 1000; return r.M.SecondTick();
    case inTick: r.Now += 12; return r.M.AnimationTick();
    case inSettle: {
      const uint8_t from = r.M.State();
      TExerciseChange change;
      // The cap keeps an animation that never ends from hanging the test: after 10000 ticks, two
      // minutes of the run's clock, the loop gives up and the caller's check of the state fails.
      for (int i = 0; i < 10000 && r.M.State() == from; ++i) {
        r.Now += 12;
        change = r.M.AnimationTick();
      }
      return change;
    }
    case inKey: {
      r.Now += 150;
      // Converted first, because a Cyrillic letter takes two bytes in UTF-8 and c[0] has to be the
      // whole character.
      const T1251String c = Ru(s.Text);
      // Backspace types no character, so the search through the character tables below can't find
      // it.
      if (c == "\b") return r.M.Key(VkBackspace, {}, r.Now);
      // The three tables share their index, so the place of a character gives its physical key:
      // "О" is found among the shifted characters and goes out with Shift, "ж" among the unshifted
      // and goes without. Caps Lock isn't passed on, so after inCaps a letter still arrives as the
      // script writes it.
      for (int i = 0; i < TranslatedKeyCount; ++i) {
        const bool shifted = ShiftedChars()[i] == c[0];
        if (shifted || UnshiftedChars()[i] == c[0])
          return r.M.Key(VkCodes[i], {.Shift = shifted}, r.Now);
      }
      // Reports the script's mistake without stopping it; the empty change then fails the row's
      // expectations as well.
      ADD_FAILURE() << "no key types " << s.Text;
      return {};
    }
    case inCommand: return r.M.Command(s.Cmd);
    // The front end has to show the new lock before the midend is told, since the midend can ask
    // CapsLockOn() during the call.
    case inCaps: r.Front.Caps = !r.Front.Caps; return r.M.CapsLockChanged();
    case inPress: return r.M.Press(s.Text[0]);
  }
  return {};
}

// Runs a script and checks every row in full. The checks are EXPECTs, so one wrong row doesn't
// hide the rows after it, and the trace names the step that failed.
void Play(TMidendRun& r, const std::vector<TStep>& script) {
  for (size_t i = 0; i < script.size(); ++i) {
    const TStep& s = script[i];
    const TExerciseChange change = Input(r, s);
    SCOPED_TRACE(testing::Message()
                 << "step " << i << " (" << int{s.Input} << " " << s.Text << ")");
    EXPECT_EQ(r.M.State(), s.State);
    EXPECT_EQ(r.Front.State, s.State);
    EXPECT_EQ(r.M.Exercise().TypedText, Ru(s.Typed));
    EXPECT_EQ(r.M.Exercise().ErrorCount, s.Errors);
    // The sets must be equal: a part repainted without need fails just as a forgotten one does.
    EXPECT_TRUE(change.Parts == s.Parts);
    EXPECT_EQ(change.Sound, s.Sound);
  }
}

using P = TExerciseParts;
// Short names that keep the state column of the scripts narrow.
constexpr uint8_t Cd = vsCountdown, Ar = vsTextArriving, Ty = vsTyping, Le = vsTextLeaving;

}  // namespace

// Walks through all the states in turn. A space empties the typed text, because the finished word
// leaves it, while the error count stays at 1 after the wrong letter is erased. The statistics are
// fresh, so this first exercise sets a record: the last key sounds Record and the way leads
// through vsFadeOut to vsRecordResult.
TEST(ExerciseMidend, AnExerciseFromTheCountdownToTheRecord) {
  TMidendRun r("Ом ом");
  r.Options.Sound = slKeys;
  Play(r,
       {
           {inStart, "", ecLighting, Cd, "", 0, P{epWhole}},
           {inCountdown, "", ecLighting, Cd, "", 0, P{epCountdown}},
           {inCountdown, "", ecLighting, Cd, "", 0, P{epCountdown}},
           {inCountdown, "", ecLighting, Ar, "", 0, P{epWhole, epCountdown}},
           // Without a background picture the countdown's line fades as the text comes in.
           {inTick, "", ecLighting, Ar, "", 0, P{epCountdown, epTextLine}},
           {inSettle, "", ecLighting, Ty, "", 0,
            P{epCountdown, epTextLine, epHelpLine, epErrors, epSpeed, epKeyboard, epKeys,
              epFingerHint}},
           // A wrong key where a capital is wanted: its error, the Backspace lit.
           {inKey, "ж", ecLighting, Ty, "ж", 1,
            P{epTypedLine, epTextLine, epErrors, epKeys, epFingerHint}, TExerciseSound::Divergence},
           {inKey, "\b", ecLighting, Ty, "", 1, P{epTypedLine, epTextLine, epKeys, epFingerHint}},
           {inKey, "О", ecLighting, Ty, "О", 1, P{epTypedLine, epTextLine, epKeys, epFingerHint},
            TExerciseSound::Key},
           {inSecond, "", ecLighting, Ty, "О", 1, P{epSpeed}},
           {inCaps, "", ecLighting, Ty, "О", 1, P{epHelpLine, epKeys}},
           {inKey, "м", ecLighting, Ty, "Ом", 1, P{epTypedLine, epTextLine, epKeys, epFingerHint},
            TExerciseSound::Key},
           {inKey, " ", ecLighting, Ty, "", 1, P{epTypedLine, epTextLine, epKeys, epFingerHint},
            TExerciseSound::Key},
           {inKey, "о", ecLighting, Ty, "о", 1, P{epTypedLine, epTextLine, epKeys, epFingerHint},
            TExerciseSound::Key},
           // The last key: the exercise joins the records, the keyboard goes.
           {inKey, "м", ecLighting, Le, "ом", 1,
            P{epTypedLine, epTextLine, epKeys, epFingerHint, epKeyboard}, TExerciseSound::Record},
           {inSettle, "", ecLighting, vsFadeOut, "ом", 1, P{epWhole, epTextLine}},
           {inSettle, "", ecLighting, vsRecordResult, "ом", 1, P{epWhole, epErrors, epSpeed}},
           {inTick, "", ecLighting, vsRecordResult, "ом", 1, P{epEnter, epSparks}},
       });
  EXPECT_EQ(r.Stats.ExerciseCount, 1);
  // at() throws when the day has no entry, which fails the test too.
  EXPECT_EQ(r.Days.Days.at(20270104).Exercises, 1);
  // Capital and small letters are counted apart: the text has one "О" and one "о", and folding
  // them together would give 2.
  EXPECT_EQ(r.KeyRecord[Ru("О")[0]].Count, 1);
  EXPECT_FALSE(r.Front.TimerRunning(TExerciseTimer::Seconds));
  // 13 is Enter, which leaves the result screen.
  const TExerciseChange enter = r.M.Press(13);
  EXPECT_TRUE(enter.BackToReady && enter.Handled);
}

// Two pauses during the countdown cancel out and use up none of its three ticks. Once lighting and
// finger zones are off, the last key repaints just the typed line and the keys, where the same
// kind of key in the test above also repaints the text line and the finger hint.
TEST(ExerciseMidend, SwitchesAndThePauseAnswerOnlyWhereTheyMatter) {
  TMidendRun r("дом");
  Play(r, {
              {inStart, "", ecLighting, Cd, "", 0, P{epWhole}},
              {inCommand, "", ecLighting, Cd, "", 0, P{}},
              {inCommand, "", ecPause, Cd, "", 0, P{epWhole}},
              {inCommand, "", ecPause, Cd, "", 0, P{epWhole}},
              {inCountdown, "", ecLighting, Cd, "", 0, P{epCountdown}},
              {inCountdown, "", ecLighting, Cd, "", 0, P{epCountdown}},
              {inCountdown, "", ecLighting, Ar, "", 0, P{epWhole, epCountdown}},
              // F5 while the line arrives; F2, F3 and F4 wait for it to rest.
              {inCommand, "", ecSound, Ar, "", 0, P{epHelpLine}},
              {inCommand, "", ecLighting, Ar, "", 0, P{}},
              {inCommand, "", ecKeyboard, Ar, "", 0, P{}},
              // A key typed while the line arrives shows at once, with the speed.
              {inKey, "д", ecLighting, Ar, "д", 0, P{epTypedLine, epTextLine, epSpeed, epKeys},
               TExerciseSound::Key},
              {inSettle, "", ecLighting, Ty, "д", 0,
               P{epCountdown, epTextLine, epHelpLine, epErrors, epSpeed, epKeyboard, epFingerHint}},
              {inCommand, "", ecLighting, Ty, "д", 0, P{epTextLine}},
              {inCommand, "", ecKeyboard, Ty, "д", 0, P{epKeyboard}},
              {inCommand, "", ecKeyboard, Ty, "д", 0, P{epKeyboard, epKeys}},
              {inCommand, "", ecZones, Ty, "д", 0, P{epKeyboard, epKeys, epFingerHint}},
              // Paused, keys do nothing.
              {inCommand, "", ecPause, Ty, "д", 0, P{epWhole}},
              {inKey, "о", ecLighting, Ty, "д", 0, P{}},
              {inCommand, "", ecPause, Ty, "д", 0, P{epWhole}},
              {inKey, "о", ecLighting, Ty, "до", 0, P{epTypedLine, epKeys}, TExerciseSound::Key},
          });
  EXPECT_FALSE(r.Options.Lighting);
  EXPECT_FALSE(r.Options.FingerZones);
  // A single ecSound led here, and the "д" typed right after it already expects the key sound.
  EXPECT_EQ(r.Options.Sound, slKeys);
  EXPECT_FALSE(r.M.Paused());
}

// What the keyboard shows is one list, which both a whole repaint and a key's repaint draw.
TEST(ExerciseMidend, LitKeysFollowTheTypingAndTheLocks) {
  // Keys are typed first, then Caps Lock is switched if Caps is set. Lit is compared as a vector,
  // so its order counts: the wanted key, its shift, then Backspace or Caps Lock.
  struct TCase {
    const char* Name;
    std::vector<const char*> Keys;
    bool Caps;
    std::vector<TLitKey> Lit;
  };
  // The capital "М" is looked up by its small letter, since the key table has no places for
  // capitals. The left hand types it, hence the right Shift in the cases.
  const int m = KeyTablePosition(Ru("м")[0]), o = KeyTablePosition(Ru("о")[0]),
            back = KeyTablePosition('\b'), caps = KeyTablePosition(CapsLockChar);
  const TCase cases[] = {
      {"the first key, a capital, with its shift",
       {},
       false,
       {{m, m, klLit}, {RightShiftKey, RightShiftKey, klLit}}},
      {"a wrong key keeps them and lights Backspace",
       {"ж"},
       false,
       {{m, m, klLit}, {RightShiftKey, RightShiftKey, klLit}, {back, back, klLit}}},
      {"erased, the capital is wanted again",
       {"ж", "\b"},
       false,
       {{m, m, klLit}, {RightShiftKey, RightShiftKey, klLit}}},
      {"the capital typed, its shift unlit", {"М"}, false, {{o, o, klLit}}},
      {"Caps Lock on", {"М"}, true, {{o, o, klLit}, {caps, caps, klLit}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMidendRun r("Мо");
    r.M.StartCountdown();
    // Three ticks end the countdown; the loop below then brings the line to rest, where typing
    // begins.
    for (int i = 0; i < 3; ++i) r.M.CountdownTick();
    while (r.M.State() == vsTextArriving) r.M.AnimationTick();
    for (const char* k : c.Keys) Input(r, {inKey, k});
    if (c.Caps) Input(r, {inCaps});
    EXPECT_EQ(r.M.LitKeys(), c.Lit);
  }
}

// In the sentences mode a wrong letter enters the typed text and Backspace lights up. Here it is
// counted but not entered, so the typed line needs no repaint and there is nothing to erase.
TEST(ExerciseMidend, LessonsRefuseAWrongKeyAndMarkIt) {
  TMidendRun r("дом");
  r.Mode = emLessons;
  r.M.StartCountdown();
  for (int i = 0; i < 3; ++i) r.M.CountdownTick();
  while (r.M.State() == vsTextArriving) r.M.AnimationTick();
  const TExerciseChange change = Input(r, {inKey, "ж"});
  EXPECT_TRUE(change.Parts == (P{epErrors, epKeys}));
  EXPECT_EQ(r.M.Exercise().TypedText, "");
  EXPECT_EQ(r.M.Exercise().ErrorCount, 1);
  const int zh = KeyTablePosition(Ru("ж")[0]), d = KeyTablePosition(Ru("д")[0]);
  // The wrong key is marked ahead of the wanted one, which stays lit.
  EXPECT_EQ(r.M.LitKeys(), (std::vector<TLitKey>{{zh, zh, klWrong}, {d, d, klLit}}));
  EXPECT_TRUE(r.Front.TimerRunning(TExerciseTimer::Seconds));
}

TEST(ExerciseMidend, NoTextGoesBackToTheReadyScreen) {
  TMidendRun r("дом");
  // Takes away the text that the constructor queued, so that the front end has none to give.
  r.Front.Texts.clear();
  r.M.StartCountdown();
  r.M.CountdownTick();
  r.M.CountdownTick();
  // The tick that brings in the text in the other tests; here it has to report both the missing
  // text and the way back.
  const TExerciseChange change = r.M.CountdownTick();
  EXPECT_TRUE(change.NoText && change.BackToReady);
}

TEST(ExerciseMidend, EscapeLeavesExceptWhileTheLineLeaves) {
  const struct {
    uint8_t State;
    bool Handled;
  } cases[] = {{vsCountdown, true}, {vsTyping, true}, {vsTextLeaving, false}};
  for (const auto& c : cases) {
    // A text of one character, so that a single key finishes it and sends the line off.
    TMidendRun r("я");
    r.M.StartCountdown();
    if (c.State != vsCountdown) {
      for (int i = 0; i < 3; ++i) r.M.CountdownTick();
      while (r.M.State() == vsTextArriving) r.M.AnimationTick();
    }
    if (c.State == vsTextLeaving) Input(r, {inKey, "я"});
    // An ASSERT, because the answer to Esc says nothing if the run hasn't reached the state of the
    // case.
    ASSERT_EQ(r.M.State(), c.State);
    // 27 is Esc.
    const TExerciseChange change = r.M.Press(27);
    // The state is a uint8_t, which a stream would print as a character; int shows its number.
    EXPECT_EQ(change.Handled, c.Handled) << int{c.State};
    EXPECT_EQ(change.BackToReady, c.Handled) << int{c.State};
  }
}
