#pragma once
// The texts of the screen on show that real-window tests read, since they cannot read glyphs
// off the screen: the result's lines about letter pairs and evenness, and the statistics'
// pairs view. VESKO_TRACE_SCREEN=1 prints them to stderr whenever a paint shows other texts.
#include <string>
#include <vector>

class TfrmMain;

// UTF-8 lines, each "<what> <text>"; none for a screen without such texts.
std::vector<std::string> ShownTexts(const TfrmMain& form);
