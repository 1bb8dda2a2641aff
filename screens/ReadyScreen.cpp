/*
 * Runs a user's home screen: keys choose the exercise mode, open other screens or start an
 * exercise, and painting shows the result of those choices. Handlers change the options, mode and
 * records shared through C, then call MarkChanged, which invalidates rectangles and collects the
 * parts in Pending_. Paint redraws the collected parts and empties the set. One's own text lives
 * in two places, the options and the cache, and counts as usable while both agree on path and
 * check value.
 */
#include "screens/ReadyScreen.h"

#include "base/FileRead.h"

#include <algorithm>

#include "base/FileNames.h"
#include "base/Text.h"
#include "content/LessonChoice.h"
#include "content/Lessons.h"
#include "content/Placement.h"
#include "content/WeakSpots.h"
#include "platform/KeyCodes.h"
#include "screens/ReadySummary.h"
#include "skin/HelpFont.h"

void TReadyScreen::Enter(uint8_t /*previous*/) {
  EnterAnim_.Restart();
  // The window invalidates the whole of a screen it shows.
  Pending_.Add(rpWhole);
  // The mode line shows how far the text has been typed, which needs the text in the cache before
  // the first paint.
  if (C.Mode == emOwnText) RefreshOwnText();
}

// The cache must hold the file named in the options, without an error and with the same check
// value, since the kept position has a meaning only in that same text.
bool TReadyScreen::OwnTextUsable() const {
  return !C.Options.OwnTextPath.empty() && C.OwnText.Path == C.Options.OwnTextPath &&
         C.OwnText.Error.empty() && C.OwnText.Check == C.Options.OwnTextCheck;
}

bool TReadyScreen::RefreshOwnText() {
  if (C.Options.OwnTextPath.empty()) return false;
  // The file is read only when the cache holds another path.
  if (C.OwnText.Path != C.Options.OwnTextPath) ReadOwnText(C.Options.OwnTextPath, C.OwnText);
  // A changed file is turned into an error here, so OwnTextUsable below answers false and KeyPress
  // has a reason to show.
  if (C.OwnText.Error.empty() && C.OwnText.Check != C.Options.OwnTextCheck)
    C.OwnText.Error = "файл изменился с прошлого раза";
  return OwnTextUsable();
}

// From another mode with a file remembered, the key just switches to it. Pressed again in that
// mode, or with no file yet, it opens the dialog.
void TReadyScreen::OwnTextKey() {
  if (C.Mode != emOwnText && !C.Options.OwnTextPath.empty()) {
    C.Mode = emOwnText;
    RefreshOwnText();
  } else {
    ChooseOwnText();
  }
  MarkChanged({rpWhole});
  C.Host.UserChanged();
}

void TReadyScreen::ChooseOwnText() {
  const std::vector<TFileFilter> filters = {{Ru("Текстовые файлы"), {"*.txt"}},
                                            {Ru("Все файлы"), {"*"}}};
  const std::optional<std::string> path = C.Platform.ChooseTextFile(filters);
  if (!path) return;
  // Read into a local cache first: a cancelled dialog or an unusable file leaves the current text,
  // its place and the mode as they were.
  TOwnTextCache read;
  if (!ReadOwnText(*path, read)) {
    C.Host.ErrorMessage("Файл " + ShownFileName(*path) + " нельзя набирать: " + read.Error + ".");
    return;
  }
  // The same file unchanged goes on from its place; another one starts at its beginning.
  if (*path != C.Options.OwnTextPath || read.Check != C.Options.OwnTextCheck)
    C.Options.OwnTextPosition = 0;
  // Path, check value and cache are replaced together, because OwnTextUsable compares them. The
  // position was settled above, while the old path and check value were still there to compare.
  C.Options.OwnTextPath = *path;
  C.Options.OwnTextCheck = read.Check;
  C.OwnText = std::move(read);
  C.Mode = emOwnText;
  if (C.OwnText.Dropped > 0)
    C.Host.Message({"Знаков, которых нет на клавиатуре, в тексте пропущено: " +
                        std::to_string(C.OwnText.Dropped) + ".",
                    "Vesko", TMsgIcon::Info, TMsgButtons::Ok, TMsgResult::Ok});
}

// A key handled here is set to 0; others are left in `key` for the caller.
void TReadyScreen::KeyPress(char& key) {
  if (key == ch::Escape) {
    key = 0;
    C.Host.CloseUser();
    return;
  }
  if (key == '5') {
    key = 0;
    OwnTextKey();
    return;
  }
  if ((key >= '1' && key <= '4') || key == '6') {
    const TExerciseMode before = C.Mode;
    // Keys 1 to 4 stand for the first four mode values: '3' - '1' gives 2. Key 5 has been handled
    // above and key 6 is named on its own.
    C.Mode = key == '6' ? emWeakSpots : static_cast<TExerciseMode>(key - '1');
    // Placing happens on entering the lessons, not when their key is pressed again while they are
    // on.
    if (C.Mode == emLessons && before != emLessons) PlaceByRecord();
    // The help line of the lessons names more commands than the other modes', and key 6 is
    // named only in its own mode: entering or leaving either redraws the line.
    const bool lineChanged = (C.Mode == emLessons) != (before == emLessons) ||
                             (C.Mode == emWeakSpots) != (before == emWeakSpots);
    MarkChanged({lineChanged ? rpWhole : rpMode});
    C.Host.UserChanged();
    key = 0;
    return;
  }
  if (key != ch::Return) return;
  key = 0;
  if (C.Mode == emLessons) {
    StartLesson();
    return;
  }
  // A failed own text does not stop the start: after the message the code runs on to the
  // countdown, now with sentences.
  if (C.Mode == emOwnText && !RefreshOwnText()) {
    // Said once: the mode goes back to sentences. A file that is not there (a drive not
    // mounted) keeps its place in the options for key 5 to take up again; a file that changed
    // or cannot be typed is forgotten.
    const bool missing = !C.Options.OwnTextPath.empty() && !FileExists(C.Options.OwnTextPath) &&
                         !DirectoryExists(C.Options.OwnTextPath);
    // Worded before the path and the cache are emptied, as it needs both.
    const std::string name =
        C.Options.OwnTextPath.empty()
            ? std::string("Файл своего текста не выбран")
            : "Файл " + ShownFileName(C.Options.OwnTextPath) + ": " + C.OwnText.Error;
    // Clearing the path also drops the place: the next file chosen differs from an empty path, so
    // ChooseOwnText sets the position to 0. A missing file keeps both.
    if (!missing) C.Options.OwnTextPath.clear();
    // An emptied cache makes RefreshOwnText read the file again when key 5 returns to a path that
    // was kept.
    C.OwnText = TOwnTextCache{};
    C.Mode = emSentences;
    C.Host.UserChanged();
    C.Host.Message({name + (missing ? ". Пока его нет, упражнения составляются из предложений; "
                                      "клавиша 5 вернётся к нему с того же места."
                                    : ". Упражнения снова составляются из предложений."),
                    "Vesko", TMsgIcon::Info, TMsgButtons::Ok, TMsgResult::Ok});
  }
  C.Host.SetViewState(vsCountdown);
}

void TReadyScreen::TimerStep(TTimerId id) {
  if (id != tiAnimation) return;
  // The frame advances before the part is marked, so that the invalidated rectangle takes in the
  // new frame's size.
  EnterAnim_.Advance();
  MarkChanged({rpEnter});
}

// Parts add up until the next paint, so several changes in between are drawn together.
void TReadyScreen::MarkChanged(TParts parts) {
  for (TPart part : {rpWhole, rpEnter, rpMode})
    if (parts.Has(part)) C.Host.Invalidate(PartRect(part));
  Pending_.Add(parts);
}

TRect TReadyScreen::PartRect(TPart part) const {
  switch (part) {
    case rpWhole: return C.Layout.ClientRegion;
    // Joined with the prompt's own region, so the rectangle covers at least that region whatever
    // the frame's size.
    case rpEnter: return UnionRect(C.Layout.EnterRegion, EnterArea());
    default: return C.Layout.ModeRegion;
  }
}

TRect TReadyScreen::EnterArea() const {
  return EnterStepRect(C.Layout.EnterRegion, C.Skin, EnterAnim_);
}

void TReadyScreen::Paint(const TRect& clip) {
  // A paint of the whole client area may come from the window with no part marked here, and it
  // must then draw everything. A smaller clip adds nothing to the parts.
  if (RectsEqual(clip, C.Layout.ClientRegion)) Pending_.Add(rpWhole);
  const bool full = Pending_.Has(rpWhole), enterChanged = Pending_.Has(rpEnter),
             modeChanged = Pending_.Has(rpMode);
  const int cw = C.Painter.ClientWidth(), ch = C.Painter.ClientHeight(),
            h = C.Skin.BlueGlyphHeight(), s = C.Skin.PictureScale;
  const TImageEntry& enter = C.Skin.EnterFrame(EnterAnim_.Frame);
  // Taken before DrawnFrame is updated below, while it still names the frame on the screen that
  // has to be erased.
  const TRect enterArea = EnterArea();

  std::vector<TRect> parts;
  if (full) {
    parts.push_back(C.Layout.ClientRegion);
  } else {
    if (enterChanged) parts.push_back(enterArea);
    if (modeChanged) parts.push_back(C.Layout.ModeRegion);
  }
  TCanvas& frame = C.Painter.BeginFrame(parts);
  if (full) C.Painter.FillBackground(frame);

  if (enterChanged || full) {
    C.Painter.RestoreBackground(frame, C.Skin.BackgroundImage.Empty()
                                           ? UnionRect(C.Layout.EnterRegion, enterArea)
                                           : enterArea);
    frame.DrawImage(enter.Image, C.Layout.EnterRegion.Left, C.Layout.EnterRegion.Top);
    // Remembered so that the next EnterArea also covers this frame, even if the one after it is
    // smaller.
    EnterAnim_.DrawnFrame = EnterAnim_.Frame;
  }
  if (modeChanged || full) {
    C.Painter.RestoreBackground(frame, C.Layout.ModeRegion);
    const T1251String label = Ru("Режим: ");
    // Puts the end of the label at the middle of the window, so mode names start there: a width of
    // 800 and a label of 130 give x = 270.
    int x = cw / 2 - C.Painter.GlyphTextWidth(gsBlue, label);
    if (C.Mode == emOwnText) {
      PaintOwnTextMode(frame, x);
    } else {
      T1251String mode = ModeName(C.Mode);
      if (C.Mode == emLessons) {
        // The lessons' longer line is centred whole, within margins on both sides; a glyph is
        // drawn only right of its own width, so the margin holds the first letter's.
        const int margin = C.Painter.GlyphTextWidth(gsBlue, label.substr(0, 1)) + 10 * s;
        // With a window 800 wide and a margin of 40, the label and the text together get 720.
        mode = LessonModeText(cw - 2 * margin);
        x = (cw - C.Painter.GlyphTextWidth(gsBlue, label + mode)) / 2;
      } else if (C.Mode == emWeakSpots && !WeakSpotsJudgeable(C.Pairs)) {
        // The name starts where the other modes' names do; the note goes where it fits.
        const T1251String noted = mode + Ru(" (пока как слова)");
        // The note is added only if the line still ends 10 scaled pixels before the right edge;
        // otherwise the bare mode name stays.
        if (x + C.Painter.GlyphTextWidth(gsBlue, label + noted) <= cw - 10 * s) mode = noted;
      }
      C.Painter.DrawGlyphText(frame, gsBlue, label + mode, x, C.Layout.ModeRegion.Top);
    }
  }
  if (full) {
    // Places a summary line so that its label ends at the middle. The label is measured in the
    // blue glyphs whichever set draws the line.
    auto labelled = [&](TGlyphSet set, const std::string& label, const T1251String& line, int y) {
      C.Painter.DrawGlyphText(frame, set, line,
                              cw / 2 - C.Painter.GlyphTextWidth(gsBlue, Ru(label)), y);
    };
    labelled(gsBlue, "Рекорд: ", RecordLine(C.Stats.RecordSpeed), 50 * s);
    labelled(gsGreen, "Средняя: ", AverageLine(C.Stats.AverageSpeed), h + 50 * s);
    labelled(gsRed, "Ошибки: ", ErrorsLine(C.Stats.AverageErrors), 2 * h + 50 * s);
    const T1251String prompt = Ru("Для начала нажмите:");
    C.Painter.DrawGlyphText(frame, gsBlue, prompt,
                            cw / 2 - C.Painter.GlyphTextWidth(gsBlue, prompt) / 2, 4 * h + 50 * s);

    const TSkinOptions& so = C.Skin.SkinOptions;
    const TFontFace font = HelpFont(so);
    // The band is the text height plus 5 scaled pixels above and below: for a window 600 high,
    // text of 16 and scale 1 it starts at 574 and the text at 579.
    const int t = MeasureHelpText(so).Single;
    if (so.HelpLineBackColor != 0)
      frame.FillRect(so.HelpLineBackColor, 0, ch - 10 * s - t, cw, t + 10 * s);
    if (C.Mode == emLessons) {
      PaintLessonHelpLine(frame, ch - t - 5 * s);
    } else {
      const auto& commands = ReadyHelpCommands(C.Mode);
      // Five entries bound the list: ReadyHelpCommands must not return more commands than these
      // arrays hold.
      std::array<int, 5> widths{};
      for (size_t i = 0; i < commands.size(); ++i) widths[i] = MeasureText(font, commands[i]).Width;
      const std::array<int, 5> xs = ReadyHelpPositions(widths, cw, s);
      for (size_t i = 0; i < commands.size(); ++i)
        frame.DrawText(font, so.HelpTextColor, xs[i], ch - t - 5 * s, commands[i]);
    }
  }

  // Emptied only at the end, since the parts drawn above were chosen from it.
  Pending_.Clear();
}

// The lesson's progress as long as it fits: the newest open letters when not all do.
T1251String TReadyScreen::LessonModeText(int width) const {
  const T1251String label = Ru("Режим: ");
  const auto fits = [&](const T1251String& text) {
    // Measures with the label in front, because Paint centres label and text as one line.
    return C.Painter.GlyphTextWidth(gsBlue, label + text) <= width;
  };
  const int level = C.KeyRecord.LessonLevel;
  const int practised = PractisedLesson(C.Options.LessonChosen, level);
  // A practised lesson below the opened level was chosen by the learner and is worded as such.
  // Otherwise the line shows the progress at the level itself.
  if (practised < ClampLessonLevel(level)) return ChosenLessonModeLine(practised, fits);
  return LessonModeLine(C.KeyRecord, level, fits);
}

// Enter leads to one of three places: the placement exercise if its offer is taken, the hands'
// screen while it has not been shown, or the countdown.
void TReadyScreen::StartLesson() {
  if (C.Options.LessonPlacement == 0) {
    // Set before the question is asked, so the offer comes once whichever answer is given.
    C.Options.LessonPlacement = 1;
    const bool taken = OfferPlacement();
    C.Host.UserChanged();
    if (taken) {
      // Set before the countdown starts, to tell that the coming exercise is the placement.
      C.PlacementNext = true;
      C.Host.SetViewState(vsCountdown);
      return;
    }
    // After a refusal the level is still raised or kept by what the record shows, and the mode
    // line is redrawn because it names the lesson.
    PlaceByRecord();
    MarkChanged({rpMode});
  }
  // A learner's first lesson begins with where the hands go.
  if (!C.Options.HandsShown) {
    C.Host.SetViewState(vsHands);
    C.Host.Invalidate(C.Layout.ClientRegion);
    return;
  }
  C.Host.SetViewState(vsCountdown);
}

bool TReadyScreen::OfferPlacement() {
  const int level = PlacementLevel(C.KeyRecord, C.KeyRecord.LessonLevel);
  // The answer counts as taken only when it is Yes; any other result is a refusal.
  return C.Host.Message({PlacementOfferText(level), "Уроки", TMsgIcon::Question, TMsgButtons::YesNo,
                         TMsgResult::No}) == TMsgResult::Yes;
}

void TReadyScreen::PlaceByRecord() {
  const int level = PlacementLevel(C.KeyRecord, C.KeyRecord.LessonLevel);
  // An unchanged level returns early, so nothing is reported as changed.
  if (level == C.KeyRecord.LessonLevel) return;
  C.KeyRecord.LessonLevel = level;
  C.Host.UserChanged();
}

// Moves from the current choice within what the lesson level allows. A step that leaves the choice
// as it was causes neither a redraw nor a report of a change.
void TReadyScreen::ChooseLesson(int step) {
  const int chosen = StepLessonChoice(C.Options.LessonChosen, C.KeyRecord.LessonLevel, step);
  if (chosen == C.Options.LessonChosen) return;
  C.Options.LessonChosen = chosen;
  MarkChanged({rpMode});
  C.Host.UserChanged();
}

void TReadyScreen::PaintLessonHelpLine(TCanvas& frame, int y) {
  const TSkinOptions& so = C.Skin.SkinOptions;
  const TFontFace font = HelpFont(so);
  const TLessonHelpLine line =
      LayLessonHelpLine([&](const T1251String& text) { return MeasureText(font, text).Width; },
                        C.Painter.ClientWidth(), C.Skin.PictureScale);
  // Positions and commands are matched by index, and the widths were measured in the same font
  // that draws them.
  for (size_t i = 0; i < line.Xs.size(); ++i)
    frame.DrawText(font, so.HelpTextColor, line.Xs[i], y, (*line.Commands)[i]);
}

void TReadyScreen::KeyDown(TVirtualKey key, const TShiftState& shift) {
  switch (key) {
    case vk::Back:
      if (!shift.Ctrl) return;
      // When the host does not zero the records, the key ends here without a redraw or a message.
      if (!C.Host.ZeroUserRecords()) return;
      // The whole screen is marked because the record, average and error lines all show the zeroed
      // figures.
      MarkChanged({rpWhole});
      C.Host.Message(
          {"Статистика обнулена", "Vesko", TMsgIcon::None, TMsgButtons::Ok, TMsgResult::Ok});
      return;
    case vk::F1: ShowHelp(); return;
    case vk::F2:
      // The view changes first; the whole client area is then invalidated so that the new screen
      // replaces this one.
      C.Host.SetViewState(vsStatistics);
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    case vk::F3:
      C.Host.SetViewState(vsSettings);
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    case vk::F4:
      // Seen now: the hands' screen returns here, and the first lesson does not show it again.
      if (!C.Options.HandsShown) {
        C.Options.HandsShown = true;
        C.Host.UserChanged();
      }
      C.Host.SetViewState(vsHands);
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    case vk::F10:
      CreateShortcut();
      C.Host.Invalidate(C.Layout.ClientRegion);
      return;
    case vk::Left:
    case vk::Right:
      // The arrows act only in the lessons, and the other modes ignore them.
      if (C.Mode == emLessons) ChooseLesson(key == vk::Left ? -1 : 1);
      return;
    default: return;
  }
}

// "Режим: Свой текст: Чехов.txt, 34 %": the glyphs have no Latin letters, so the name is set
// in the text font, as tall as the glyphs' capitals.
void TReadyScreen::PaintOwnTextMode(TCanvas& frame, int x) {
  // Drawn from left to right in up to three pieces: the head in glyphs, the file name in the text
  // font, and the percentage in glyphs again. Each piece starts where the measured width of the
  // one before it ends.
  const int y = C.Layout.ModeRegion.Top, h = C.Skin.BlueGlyphHeight();
  T1251String head = Ru("Режим: ") + ModeName(emOwnText);
  // With no file chosen the line is the mode's name alone, without a colon.
  if (C.Options.OwnTextPath.empty()) {
    C.Painter.DrawGlyphText(frame, gsBlue, head, x, y);
    return;
  }
  head += ": ";
  C.Painter.DrawGlyphText(frame, gsBlue, head, x, y);
  std::string name = ShownFileName(C.Options.OwnTextPath);
  // Keeps what follows the last slash, so the folders are not shown; a name without a slash stays
  // whole.
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  const TSkinOptions& so = C.Skin.SkinOptions;
  // The largest bold size whose line is no taller than the glyphs'.
  TFontFace font{so.TextFontName, std::max(6, h * 3 / 4), true};
  TTextSize size = MeasureTextUtf8(font, name);
  // Starts at three quarters of the glyph height, 24 for glyphs of 32, and goes down a point at a
  // time. It stops at 6 even if the name is still taller.
  while (font.SizePt > 6 && size.Height > h) {
    --font.SizePt;
    size = MeasureTextUtf8(font, name);
  }
  const int nameX = x + C.Painter.GlyphTextWidth(gsBlue, head);
  // Centres the name on the glyphs' height: a name 28 tall beside glyphs of 32 starts 2 pixels
  // lower.
  frame.DrawTextUtf8(font, so.HorizTextColor, nameX, y + (h - size.Height) / 2.0, name);
  // The percentage needs the text and a position that belongs to it, so a changed or unreadable
  // file shows its name alone.
  if (!OwnTextUsable()) return;
  const T1251String tail =
      ", " + Digits1251(OwnTextPercent(C.OwnText.Text, C.Options.OwnTextPosition)) + " %";
  C.Painter.DrawGlyphText(frame, gsBlue, tail, nameX + size.Width, y);
}
