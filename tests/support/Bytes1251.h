#pragma once
// File contents written as the program's own Russian texts: the Windows-1251 bytes of UTF-8
// source text, for the byte-level readers and writers.
#include <string>
#include <string_view>

#include "base/Text.h"

inline std::string RuBytes(std::string_view utf8) { return BytesString(Ru(utf8)); }
