#pragma once
// The statistics (vsStatistics): the summary and the history graph, paged and zoomed with
// the arrows; Tab goes from the graph to the keys, to the days, to the letter pairs and back
// to the graph.
#include "exercise/DayRecord.h"
#include "exercise/KeyRecord.h"
#include "exercise/PairRecord.h"
#include "screens/GraphColumns.h"
#include "screens/GraphScale.h"
#include "screens/Screen.h"
#include "skin/KeyboardPictures.h"

struct TStatisticsContext : TScreenTools {
  const IPlatform& Platform;  // today's date
  const TUserStats& Stats;
  const TKeyRecord& KeyRecord;
  const TDayRecord& Days;
  const TPairRecord& Pairs;
};

class TStatisticsScreen : public TScreen {
 public:
  explicit TStatisticsScreen(const TStatisticsContext& context)
      : TScreen(context.Host, vsStatistics), C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;
  void Resized() override;
  void Leave() override;

  const TGraphView& Graph() const { return Graph_; }
  bool ShowsKeys() const { return View_ == kKeys; }
  bool ShowsDays() const { return View_ == kDays; }
  bool ShowsPairs() const { return View_ == kPairs; }
  const TGraphSummary& Summary() const { return Summary_; }
  const TKeyboardPictures& Keyboard() const { return Keyboard_; }

 protected:
  int AnimationInterval(uint8_t /*state*/) const override { return 0; }

 private:
  void PaintKeyView(TCanvas& frame);
  void PaintDaysView(TCanvas& frame);
  void PaintPairsView(TCanvas& frame);
  void PaintSwitchHint(TCanvas& frame);
  // The keys' view shows the plain keyboard: composed before the paint that shows it.
  void ComposeKeyboard();

  enum TView { kGraph, kKeys, kDays, kPairs };
  TStatisticsContext C;
  TGraphView Graph_;
  TView View_ = kGraph;
  // The history by blocks, made by the first paint of a view with more exercises than the
  // plot has columns.
  TGraphSummary Summary_;
  TKeyboardPictures Keyboard_;  // the keys at rest, from the first showing of the keys' view
};
