/*
 * Turns what the result and statistics screens say into tagged UTF-8 lines; PaintScreen asks for
 * them after a paint while tracing is on and passes them on when they differ from the last ones.
 */
#include "app/ScreenTrace.h"

#include "app/frmMain.h"
#include "base/Text.h"
#include "screens/PairsView.h"

std::vector<std::string> ShownTexts(const TfrmMain& form) {
  std::vector<std::string> lines;
  const uint8_t state = form.ViewState();
  if (state == vsResult || state == vsRecordResult) {
    const TExerciseScreen& e = form.ExerciseScreen();
    lines.push_back("result-pairs " + Cp1251ToUtf8(e.SlowPairsLineText()));
    lines.push_back("result-evenness " + Cp1251ToUtf8(e.EvennessLineText()));
  } else if (state == vsStatistics && form.StatisticsScreen().ShowsPairs()) {
    // Built anew from the session's pairs on each call, so the lines follow the current records.
    const TPairsView view = BuildPairsView(form.Session().Pairs);
    for (const TPairsViewRow& row : view.Slowest)
      lines.push_back("pairs-slowest " + Cp1251ToUtf8(PairRowLine(row)));
    for (const TPairsViewRow& row : view.Mistaken)
      lines.push_back("pairs-mistaken " + Cp1251ToUtf8(PairRowLine(row)));
    if (!view.Note.empty()) lines.push_back("pairs-note " + Cp1251ToUtf8(view.Note));
  }
  return lines;
}
