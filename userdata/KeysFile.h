#pragma once
// data/keys<N>.dat: a user's record per key and lesson level, as text of ASCII digits and
// words. Lines end at CR or LF when read and with CR LF when written:
//   vesko-keys 1
//   level <lesson level>
//   <code> <count> <errors> <timed> <total ms> <errors>:<ms> ...   (one line per character)
//   end
// A key line holds a character that ever came: its Windows-1251 code, its four totals, then
// its recent occurrences, oldest first. Characters that never came have no line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/KeyRecord.h"

constexpr int KeysFileVersion = 1;
// The longest file a record can give is about 270 KB; a longer one can only be damaged.
constexpr size_t MaxKeysFileBytes = 1u << 20;
// Occurrences of one character ever: ten keys a second without a break for three thousand
// years. A count above it can only come from a damaged file.
constexpr int64_t MaxKeyCount = 1'000'000'000'000;
// Far more lesson groups than any alphabet has.
constexpr int32_t MaxStoredLessonLevel = 1000;

// On damage the lines that read well are kept and the rest is left out; the first damage
// found is named, except that a file without its end line is named truncated.
enum class TKeysDamage {
  kdNone,
  kdTooLarge,        // longer than MaxKeysFileBytes: nothing is read
  kdNoHeader,        // the first line is not "vesko-keys <version>" (an empty file too)
  kdUnknownVersion,  // a version this program does not know: nothing is read
  kdBadLevel,        // no second line "level <integer>": level 1
  kdBadLine,         // a line that is neither a key line nor the end, or lines after the end
  kdNegative,        // a negative number: the line is left out
  kdOutOfRange,      // a code past 255, a count past MaxKeyCount, an occurrence past its type
  kdInconsistent,    // totals that no typing gives (more timed than counted, recent ones
                     // beyond the totals, a mean time under 1 ms or over 65535 ms)
  kdDuplicateKey,    // a second line for one character: left out
  kdTooManyRecent,   // more than KeyRecentCount recent occurrences: the newest are kept
  kdTruncated,       // no end line: the file ends early
};

// Sets record in every case: from the bytes, or as much of it as reads well. A level out of
// 1..MaxStoredLessonLevel is no damage: it is brought within, and *levelAsWritten (when
// given) keeps the number the file held (saturated to 32 bits), for the caller to say so.
TKeysDamage ParseKeyRecord(std::string_view bytes, TKeyRecord& record,
                           int32_t* levelAsWritten = nullptr);

// Every record that ParseKeyRecord can give comes back exactly. Any other record is first
// brought within what a file may hold (the newest KeyRecentCount occurrences, totals that
// cover them, the level within 1..MaxStoredLessonLevel), so that every file written loads
// back without damage.
std::string SerializeKeyRecord(const TKeyRecord& record);

// The numbers of a line after what it counts, shared with the record per pair: the four totals
// (count, errors, timed, total ms), then the recent occurrences, oldest first.
// Reads them from tokens[first] on into s, keeping the newest recentCount occurrences
// (kdTooManyRecent, with s set, when there were more; the older ones must still be
// well-formed). Any other damage leaves s unusable.
TKeysDamage ReadKeyStats(const std::vector<std::string_view>& tokens, size_t first,
                         size_t recentCount, TKeyStats& s);
// The stats brought within what a line may hold: the newest recentCount occurrences and totals
// that cover them.
TKeyStats StorableKeyStats(const TKeyStats& from, size_t recentCount);
// Appends " <count> <errors> <timed> <total ms> <errors>:<ms> ...".
void AppendKeyStats(std::string& out, const TKeyStats& s);
// A decimal number at most max: kdBadLine when it is none, kdNegative, kdOutOfRange.
TKeysDamage ReadBoundedNumber(std::string_view text, int64_t max, int64_t& value);
