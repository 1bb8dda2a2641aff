#pragma once
// Texts about keys (Windows-1251): the result's line of the keys that failed most and the
// statistics' list of the worst keys.
#include <string>
#include <vector>

#include "exercise/KeyRecord.h"

// How a character is named in a list: itself, or a word for the space.
std::string KeyName(char c);
// "Чаще всего ошибки: р (2), ы (1)"; empty when nothing failed.
std::string FailedKeysLine(const std::vector<TKeyFailure>& failed);
// "ф: 12,5% ошибок, 180 зн/мин" for a key of the statistics.
std::string WorstKeyLine(const std::string& name, double errorShare, int speedCpm);
