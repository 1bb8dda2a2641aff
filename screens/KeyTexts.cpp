/*
 * Assembles the key texts by plain concatenation, so what joins the Ru literals must be in their
 * encoding, as the raw character in KeyName is.
 */
#include "screens/KeyTexts.h"

#include "base/Text.h"

std::string KeyName(char c) { return c == ' ' ? Ru("пробел") : std::string(1, c); }

std::string FailedKeysLine(const std::vector<TKeyFailure>& failed) {
  if (failed.empty()) return {};
  std::string line = Ru("Чаще всего ошибки: ");
  for (size_t i = 0; i < failed.size(); ++i) {
    if (i > 0) line += ", ";
    line += KeyName(failed[i].Char) + " (" + std::to_string(failed[i].Errors) + ")";
  }
  return line;
}

// errorShare is a fraction: 0.125 is shown as 12.5 percent.
std::string WorstKeyLine(const std::string& name, double errorShare, int speedCpm) {
  return name + ": " + FormatFixed2(errorShare * 100) + Ru("% ошибок, ") +
         std::to_string(speedCpm) + Ru(" зн/мин");
}
