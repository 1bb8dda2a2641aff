#pragma once
// The statistics (vsStatistics): the summary and the history graph, paged and zoomed with
// the arrows.
#include "screens/GraphColumns.h"
#include "screens/MenuState.h"
#include "screens/Screen.h"

class TStatisticsScreen : public IScreen {
 public:
  explicit TStatisticsScreen(const TScreenContext& context) : C(context) {}

  void Enter(uint8_t previous) override;
  void Paint(const TRect& clip) override;
  void KeyDown(TVirtualKey key, const TShiftState& shift) override;
  void KeyPress(char& key) override;

  void SetupGraph();
  void PaintStatistics();
  void StatisticsKeyDown(TVirtualKey key);
  // Tab switches between the graph and the keys.
  void PaintKeyView(TCanvas& frame);
  void PaintSwitchHint(TCanvas& frame);

  TGraphView Graph;
  bool KeyView = false;
  // The history by blocks, made by the first paint of a view with more exercises than the
  // plot has columns.
  TGraphSummary Summary;

 private:
  TScreenContext C;
};
