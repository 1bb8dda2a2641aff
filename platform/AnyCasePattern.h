#pragma once
#include <string>
#include <string_view>

// A file-name pattern ("*.png") that matches its letters in either case ("*.[pP][nN][gG]"),
// as the file dialogs of the desktop the program was made for do. ASCII letters only.
std::string AnyCasePattern(std::string_view pattern);
