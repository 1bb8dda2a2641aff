#pragma once
// File names are the file system's bytes (UTF-8 here), while the data files that remember a
// name are Windows-1251. These keep a name through such a file without losing it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

bool IsValidUtf8(std::string_view text);

// The name in Windows-1251 when every character of it has a form there, else nullopt.
// A name that is not valid UTF-8 has no such form.
std::optional<T1251String> FileNameTo1251(std::string_view name);

// How a Windows-1251 file keeps a name, as the file's bytes: in Windows-1251 when it can, as
// the name's own bytes when it cannot.
std::string StoredFileName(std::string_view name);

// Whether a name exists on disk, in the sense the caller needs (a file, a skin folder).
using TNameExists = std::function<bool(const std::string&)>;

// The name that a text read from a Windows-1251 file stands for: its Windows-1251 reading
// when that exists; else the text's own bytes when they exist; else the own bytes when they
// are valid UTF-8 that Windows-1251 cannot hold (a name stored so, missing for now); else the
// Windows-1251 reading. Storing the result gives back the same text, except for a name
// written by hand as UTF-8 that Windows-1251 can hold: that is stored in Windows-1251 after.
std::string FileNameFromStored(std::string_view stored, const TNameExists& exists);

// The name as UTF-8 to show to a person: itself when it is valid UTF-8, else its
// Windows-1251 reading.
std::string ShownFileName(std::string_view name);
