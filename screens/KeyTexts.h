#pragma once
// Texts about keys: the result's line of the keys that failed most and the
// statistics' list of the worst keys.
#include <string>
#include <vector>

#include "base/Text.h"
#include "exercise/KeyRecord.h"

// How a character is named in a list: itself, or a word for the space.
T1251String KeyName(char c);
// "Чаще всего ошибки: р (2), ы (1)"; empty when nothing failed.
T1251String FailedKeysLine(const std::vector<TKeyFailure>& failed);
// "ф: 12,5% ошибок, 180 зн/мин" for a key of the statistics.
T1251String WorstKeyLine(const T1251String& name, double errorShare, int speedCpm);
