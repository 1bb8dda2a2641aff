#include "screens/ExerciseScreen.h"

#include <algorithm>

#include "base/Text.h"
#include "content/ExerciseText.h"
#include "content/GlyphAlphabet.h"
#include "content/LessonChoice.h"
#include "content/Lessons.h"
#include "content/Placement.h"
#include "content/WeakSpots.h"
#include "exercise/KeyMap.h"
#include "platform/KeyCodes.h"
#include "screens/KeyTexts.h"
#include "screens/PairsView.h"

namespace {

TTimerId TimerOf(TExerciseTimer timer) {
  switch (timer) {
    case TExerciseTimer::Seconds: return tiTick;
    case TExerciseTimer::Countdown: return tiCountdown;
    default: return tiAnimation;
  }
}

}  // namespace

// ---- what the midend asks ----

void TExerciseScreen::TFrontEnd::SetState(uint8_t state) {
  S.SetState(state);
  // The finished exercise is on disk as soon as its result has been drawn.
  if (state == vsResult || state == vsRecordResult) S.C.Host.UserChanged();
}

void TExerciseScreen::TFrontEnd::StartTimer(TExerciseTimer timer, int intervalMs) {
  S.C.Host.StartTimer(TimerOf(timer), intervalMs);
}

void TExerciseScreen::TFrontEnd::StopTimer(TExerciseTimer timer) {
  S.C.Host.StopTimer(TimerOf(timer));
}

bool TExerciseScreen::TFrontEnd::TimerRunning(TExerciseTimer timer) const {
  return S.C.Host.TimerRunning(TimerOf(timer));
}

TExerciseView TExerciseScreen::TFrontEnd::View() const {
  return {S.C.Painter.ClientWidth(), S.C.Skin.PictureScale, !S.C.Skin.BackgroundImage.Empty()};
}

int TExerciseScreen::TFrontEnd::TextWidth(const T1251String& text) const {
  return S.C.Painter.GlyphTextWidth(gsBlue, text);
}

bool TExerciseScreen::TFrontEnd::Typeable(char c) const { return InGlyphAlphabet(c); }

bool TExerciseScreen::TFrontEnd::CapsLockOn() const { return S.C.Platform.CapsLockOn(); }

TDate TExerciseScreen::TFrontEnd::LocalDate() const { return S.C.Platform.LocalDate(); }

// ---- the screen's events ----

void TExerciseScreen::Paint(const TRect& clip) {
  // The grey of the pause lies over a whole screen drawn anew, so that no part is greyed twice.
  if (Paused()) Pending.Add(epWhole);
  switch (State()) {
    case vsCountdown: PaintCountdown(); break;
    case vsTextArriving:
    case vsTyping:
    case vsTextLeaving:
    case vsResult: PaintParts(clip); break;
    case vsFadeOut: PaintFadeOut(); break;
    case vsRecordResult: PaintRecordResult(); break;
    default: break;
  }
  if (Paused()) PaintPause();
}

void TExerciseScreen::Enter(uint8_t /*previous*/) {
  if (State() == vsCountdown) StartCountdown();
}

void TExerciseScreen::Leave() {
  if (Midend.Paused()) C.Host.HoldExercise(false);
  Midend.Leave();
  // The seconds and the countdown stop with the exercise.
  C.Host.StopTimer(tiTick);
  C.Host.StopTimer(tiCountdown);
  ReleaseTypingPictures();
  // The next screen draws itself whole; what was pending here is dropped.
  Pending.Clear();
  PendingKeys.clear();
}

void TExerciseScreen::Resizing() { Midend.Resizing(); }

// The exercise goes on as it stood; only its pictures and the places measured in them change.
void TExerciseScreen::Resized() {
  const uint8_t state = State();
  const int scale = C.Skin.PictureScale;
  if (state >= vsCountdown && state <= vsTextLeaving) {
    // The new skin's bands, keyboards and finger's words, composed now rather than by the paint.
    Pictures.Prepare(C.Options.FingerZones);
    if (state == vsTyping && C.Options.FingerZones) Pictures.ComposeFingerHint(Midend.HintChar());
  }
  // The arriving line's screen fades the countdown's line out in the countdown's place.
  if (state == vsTextArriving) C.Host.ComputeLayout(vsCountdown);
  const TExerciseChange change = Midend.Resized();
  if (state == vsRecordResult) {
    // The sparks fly again from places in the new width.
    auto random = [this](int n) { return C.Host.Random(n); };
    for (TFirework& fw : Fireworks) LaunchFirework(fw, C.Painter.ClientWidth(), random, scale);
  }
  // The window invalidates the whole client after a change of size.
  Pending.Add(change.Parts);
}

void TExerciseScreen::KeyDown(TVirtualKey key, const TShiftState& shift) {
  switch (key) {
    case vk::Pause:
    case vk::F6: Apply(Midend.Command(ecPause)); return;
    case vk::F2: Apply(Midend.Command(ecLighting)); return;
    case vk::F3: Apply(Midend.Command(ecKeyboard)); return;
    case vk::F4: Apply(Midend.Command(ecZones)); return;
    case vk::F5: Apply(Midend.Command(ecSound)); return;
    default: Apply(Midend.Key(key, shift, C.Host.ExerciseClockMs())); return;
  }
}

void TExerciseScreen::KeyPress(char& key) {
  const TExerciseChange change = Midend.Press(key);
  if (change.Handled) key = 0;
  Apply(change);
}

void TExerciseScreen::TimerStep(TTimerId id) {
  switch (id) {
    case tiTick: Apply(Midend.SecondTick()); return;
    case tiCountdown: Apply(Midend.CountdownTick()); return;
    default: break;
  }
  const uint8_t before = State();
  const TExerciseChange change = Midend.AnimationTick();
  if (before == vsTextLeaving && State() != vsTextLeaving) ReleaseTypingPictures();
  if (before != vsRecordResult && State() == vsRecordResult) {
    auto random = [this](int n) { return C.Host.Random(n); };
    for (TFirework& fw : Fireworks)
      LaunchFirework(fw, C.Painter.ClientWidth(), random, C.Skin.PictureScale);
  }
  if (change.Parts.Has(epEnter))
    StepResult(change);
  else
    Apply(change);
}

void TExerciseScreen::LockKeysChanged() { Apply(Midend.CapsLockChanged()); }

// ---- the exercise ----

void TExerciseScreen::ReleaseTypingPictures() {
  if (!Pictures.Held()) return;
  Pictures.Release();
  // The heap would otherwise keep their pages until the next exercise takes them again.
  C.Platform.ReturnFreedMemory();
}

void TExerciseScreen::StartCountdown() {
  // The bands and the keyboards are composed, the keyboards from the skin's files, while the
  // countdown stands still, not in the middle of the line's motion.
  Pictures.Prepare(C.Options.FingerZones);
  Apply(Midend.StartCountdown());
}

std::optional<T1251String> TExerciseScreen::NewExerciseText() {
  const auto random = [this](int n) { return C.Host.Random(n); };
  std::optional<T1251String> text;
  // The placement exercise is the one exercise begun after the learner took it.
  Placing = C.Mode == emLessons && C.PlacementNext;
  C.PlacementNext = false;
  const int level = C.KeyRecord.LessonLevel;
  const int practised = PractisedLesson(C.Options.LessonChosen, level);
  if (Placing) {
    text = GeneratePlacementText(C.Corpora, random);
  } else if (C.Mode == emLessons && practised < ClampLessonLevel(level)) {
    text = GenerateLessonTextWithoutDrill(C.Corpora, C.KeyRecord, practised, random, &C.Pairs);
  } else if (C.Mode == emLessons) {
    text = GenerateLessonText(C.Corpora, C.KeyRecord, level, random, &C.Pairs);
  } else if (C.Mode == emWeakSpots) {
    text = GenerateWeakSpotsText(C.Corpora, C.KeyRecord, C.Pairs, random);
  } else if (C.Mode == emOwnText && !C.OwnText.Text.empty()) {
    TOwnTextPart part = OwnTextPartAt(C.OwnText.Text, C.Options.OwnTextPosition);
    OwnTextNext = part.Next;
    text = std::move(part.Text);
  } else {
    text = GenerateExerciseText(C.Mode == emOwnText ? emSentences : C.Mode, C.Corpora, random);
  }
  if (!text) return text;
  NewKeys.clear();
  if (C.Mode == emLessons && !Placing && practised == ClampLessonLevel(level))
    for (char c : LessonNewChars(C.KeyRecord, C.KeyRecord.LessonLevel))
      NewKeys.push_back(BaseKey(KeyTablePosition(c)));
  return text;
}

void TExerciseScreen::Apply(const TExerciseChange& change) {
  if (change.NoText) {
    // Back to the ready screen before the message, so that no timer of the exercise runs
    // while it is open.
    C.BackToReady();
    C.Host.ErrorMessage(std::string("Не удалось составить текст упражнения: в файле ") +
                        CorpusFileOf(C.Mode) + " нет строк, из которых можно составить текст.");
    return;
  }
  if (change.BackToReady) {
    C.BackToReady();
    return;
  }
  if (change.PauseChanged) C.Host.HoldExercise(Midend.Paused());
  // What the paint shows is composed here, before it: the other keyboard at rest, the words
  // of the finger for the next key.
  if (change.ZonesChanged) Pictures.ComposeResting(C.Options.FingerZones);
  if (change.Parts.Has(epFingerHint) && State() == vsTyping && C.Options.FingerZones)
    Pictures.ComposeFingerHint(Midend.HintChar());
  if (change.Finished) Finished();
  switch (change.Sound) {
    case TExerciseSound::Divergence: C.Platform.PlaySound(TSoundEvent::Divergence); break;
    case TExerciseSound::Finished: C.Platform.PlaySound(TSoundEvent::Finished); break;
    case TExerciseSound::Record: C.Platform.PlaySound(TSoundEvent::Record); break;
    case TExerciseSound::Key: C.Platform.PlaySound(TSoundEvent::Key); break;
    default: break;
  }
  MarkChanged(change);
}

// The lessons move on, and the result's lines are worded, once the exercise has joined the
// records.
void TExerciseScreen::Finished() {
  const int levelBefore = C.KeyRecord.LessonLevel;
  C.KeyRecord.LessonLevel = LessonLevelAfter(C.KeyRecord, C.KeyRecord.LessonLevel);
  NewKeysText = NewKeysLine(levelBefore, C.KeyRecord.LessonLevel);
  if (Placing) {
    // The placement is judged by this exercise's keys alone, not by older ones of the record.
    C.KeyRecord.LessonLevel =
        std::max(C.KeyRecord.LessonLevel,
                 LevelAfterPlacement(Midend.ExerciseKeys(), C.KeyRecord.LessonLevel));
    const int width = C.Painter.ClientWidth() - 20 * C.Skin.PictureScale;
    NewKeysText = PlacementResultLine(
        Midend.ExerciseKeys(), C.KeyRecord.LessonLevel,
        [&](const T1251String& text) { return C.Painter.GlyphTextWidth(gsGreen, text) <= width; });
  }
  if (C.Mode == emOwnText && !C.OwnText.Text.empty()) C.Options.OwnTextPosition = OwnTextNext;
  FailedKeysText = FailedKeysLine(MostFailed(Midend.ExerciseKeys(), 5));
  const std::vector<TPairTally> slowest = SlowestExercisePairs(Midend.ExerciseKeys(), 2);
  SlowPairsText = SlowPairsLine(slowest, true);
  SlowPairsShort = SlowPairsLine(slowest, false);
  EvennessText = EvennessLine(ExerciseEvenness(Midend.ExerciseKeys()));
  EnterAnim.Restart();
}

void TExerciseScreen::StepResult(const TExerciseChange& change) {
  // Only the prompt and the sparks move: the places they leave and the places they reach are
  // drawn anew over the background; the rest of the frame stays.
  MarkChanged(change.Parts);
  EnterAnim.Advance();
  if (change.Parts.Has(epSparks))
    StepFireworks(
        Fireworks, C.Painter.ClientWidth(), [this](int n) { return C.Host.Random(n); },
        C.Skin.PictureScale);
  MarkChanged(change.Parts);
}
