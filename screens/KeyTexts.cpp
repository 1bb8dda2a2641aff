/*
 * Words keys and their error figures as CP1251 text, spelling the space out because a bare one
 * would be invisible in a list.
 */
#include "screens/KeyTexts.h"

#include "base/Text.h"

T1251String KeyName(char c) { return c == ' ' ? Ru("пробел") : T1251String(1, c); }

T1251String FailedKeysLine(const std::vector<TKeyFailure>& failed) {
  if (failed.empty()) return {};
  T1251String line = Ru("Чаще всего ошибки: ");
  for (size_t i = 0; i < failed.size(); ++i) {
    if (i > 0) line += ", ";
    line += KeyName(failed[i].Char) + " (" + Digits1251(failed[i].Errors) + ")";
  }
  return line;
}

// errorShare is a fraction, not a percentage: 0.125 is shown as 12.5 percent.
T1251String WorstKeyLine(const T1251String& name, double errorShare, int speedCpm) {
  return name + ": " + FormatFixed2(errorShare * 100) + Ru("% ошибок, ") + Digits1251(speedCpm) +
         Ru(" зн/мин");
}
