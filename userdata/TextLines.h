#pragma once
#include <string_view>
#include <vector>

// Lines of a text file: a line ends at CR LF, at a lone CR or at a lone LF. A last line
// without an ending counts; an ending at the very end does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text);
// The words of a line, split at spaces and tabs.
std::vector<std::string_view> SplitAtBlanks(std::string_view line);
