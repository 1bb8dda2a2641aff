/*
 * Stands in for a real window: calls that drive it pass events to the attached IWindowEvents, and
 * most then paint through PaintAfterEvent, which does nothing when PaintAfterEvents is off.
 * Invalidate gathers damage that PaintPending hands to FormPaint, drawing into a bitmap that
 * persists between paints. Timers run on a virtual clock that moves only in Advance. Dialogs
 * record each request and take the next scripted answer from a queue.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/KeyCodes.h"
#include "platform/KeyDispatch.h"

THeadlessPlatform::THeadlessPlatform(int width, int height)
    : Width_(std::max(width, 1)),
      Height_(std::max(height, 1)),
      Window_(TBitmap::Create(Width_, Height_, false)) {}

void THeadlessPlatform::Show() {
  if (Events_) Events_->FormShow();
  Invalidate({0, 0, Width_, Height_});
  Activate();
}

void THeadlessPlatform::SetClientSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // An unchanged size sends no FormResize and paints nothing.
  if (width == Width_ && height == Height_) return;
  // Pixels that nobody repaints keep what they showed, as on a real window.
  TBitmap resized = TBitmap::Create(width, height, false);
  {
    TCanvas c(resized);
    c.DrawImage(Window_, 0, 0);
  }
  // The image and both sizes change before FormResize, so the handler already sees the new client
  // size.
  Window_ = resized;
  Width_ = width;
  Height_ = height;
  if (Events_) Events_->FormResize();
  Invalidate({0, 0, Width_, Height_});
  PaintAfterEvent();
}

void THeadlessPlatform::Invalidate(const TRect& r) {
  // Damage reported from inside FormPaint is dropped, not kept for the next paint.
  if (Painting_) return;
  Invalid_.Add(r);
}

bool THeadlessPlatform::PaintPending() {
  if (Painting_ || !Events_) return false;
  const TRect client{0, 0, Width_, Height_};
  const TRect clip = IntersectRect(Invalid_.Bounds(), client);
  std::vector<TRect> pieces = Invalid_.Within(client);
  // Cleared before painting, which also discards damage outside the client. With no events
  // attached the early return above keeps it.
  Invalid_.Clear();
  if (clip.IsEmpty()) return false;
  Painting_ = true;
  {
    TCanvas canvas(Window_);
    canvas.SetClip(clip, pieces);
    Events_->FormPaint(canvas, clip);
  }
  Painting_ = false;
  ++PaintCount_;
  LastClip_ = clip;
  LastPieces_ = std::move(pieces);
  return true;
}

void THeadlessPlatform::PressKey(TVirtualKey key, const TShiftState& shift) {
  if (!Events_) return;
  SendKeyPress(*Events_, key, shift);
  PaintAfterEvent();
}

bool THeadlessPlatform::TypeText(T1251View text) {
  bool all = true;
  for (char c : text) {
    TVirtualKey key = 0;
    bool shifted = false;
    if (!KeyForChar(c, key, shifted)) {
      // The rest of the text is still typed after a character that has no key.
      all = false;
      continue;
    }
    TShiftState s;
    s.Shift = shifted;
    PressKey(key, s);
  }
  return all;
}

void THeadlessPlatform::Deactivate() {
  if (Events_) Events_->AppEventsDeactivate();
  PaintAfterEvent();
}

void THeadlessPlatform::Activate() {
  Minimized = false;
  if (Events_) {
    Events_->FormActivate();
    Events_->AppEventsRestore();
  }
  PaintAfterEvent();
}

void THeadlessPlatform::StartTimer(TTimerId id, int intervalMs) {
  TTimer& t = Timers_[id];
  t.Running = true;
  // At least 1 ms, so that each firing moves Due forward and the loop in Advance comes to an end.
  t.Interval = std::max(intervalMs, 1);
  t.Due = Now_ + t.Interval;
}

void THeadlessPlatform::StopTimer(TTimerId id) { Timers_[id].Running = false; }

void THeadlessPlatform::Fire(TTimerId id) {
  TTimer& t = Timers_[id];
  // Set before the handler runs, so a StartTimer or StopTimer made there has the last word.
  t.Due = Now_ + t.Interval;
  if (Events_) Events_->TimerFired(id);
  PaintAfterEvent();
}

void THeadlessPlatform::Advance(int ms) {
  const int64_t target = Now_ + std::max(ms, 0);
  for (;;) {
    int next = -1;
    for (int i = 0; i < tiCount; ++i) {
      const TTimer& t = Timers_[i];
      // The strict comparison lets the lower id go first on a tie. From 0, with intervals 30 and
      // 50, Advance(100) fires at 30, 50, 60, 90 and 100.
      if (t.Running && t.Due <= target && (next < 0 || t.Due < Timers_[next].Due)) next = i;
    }
    if (next < 0 || Closed || Terminated) break;
    Now_ = Timers_[next].Due;
    Fire(static_cast<TTimerId>(next));
  }
  // Reached also when closing or terminating cut the loop short, so the clock still moves the full
  // span.
  Now_ = target;
}

bool THeadlessPlatform::Tick(TTimerId id) {
  if (!Timers_[id].Running) return false;
  Fire(id);
  return true;
}

void THeadlessPlatform::ProcessMessages() {
  ++ProcessMessagesCalls;
  PaintPending();
  if (WhileProcessingMessages) WhileProcessingMessages();
}

TMsgResult THeadlessPlatform::ShowMessage(const TMessageBox& box) {
  Messages.push_back(box);
  if (MessageAnswers.empty()) return box.Default;
  TMsgResult answer = MessageAnswers.front();
  MessageAnswers.pop_front();
  return answer;
}

void THeadlessPlatform::Close() {
  if (Closing_) return;
  // Set before FormClose, so that a Close called from that handler returns at once; Closed turns
  // true only afterwards.
  Closing_ = true;
  if (Events_) Events_->FormClose();
  Closed = true;
  // After FormClose, so timers started by it stop too.
  for (TTimer& t : Timers_) t.Running = false;
}

void THeadlessPlatform::Terminate(int exitCode) {
  // The first exit code stands; unlike Close, this sends no FormClose.
  if (Terminated) return;
  Terminated = true;
  ExitCode = exitCode;
  for (TTimer& t : Timers_) t.Running = false;
}

std::optional<TColor> THeadlessPlatform::ChooseColor(TColor initial) {
  ColorDialogs.push_back(initial);
  // A queued nullopt cancels just as an empty queue does, which lets a script cancel one dialog
  // and answer the next.
  if (ColorAnswers.empty()) return std::nullopt;
  auto answer = ColorAnswers.front();
  ColorAnswers.pop_front();
  return answer;
}

std::optional<std::string> THeadlessPlatform::ChooseTextFile(
    const std::vector<TFileFilter>& /*filters*/) {
  ++TextFileDialogs;
  if (TextFileAnswers.empty()) return std::nullopt;
  auto answer = TextFileAnswers.front();
  TextFileAnswers.pop_front();
  return answer;
}

std::optional<std::string> THeadlessPlatform::ChoosePicture(
    const std::vector<TFileFilter>& filters) {
  PictureDialogs.push_back(filters);
  if (PictureAnswers.empty()) return std::nullopt;
  auto answer = PictureAnswers.front();
  PictureAnswers.pop_front();
  return answer;
}

void THeadlessPlatform::ShowHelp(const std::string& htmlPathUtf8, int width, int height,
                                 int pictureScale) {
  HelpCalls.push_back({htmlPathUtf8, width, height, pictureScale});
}
