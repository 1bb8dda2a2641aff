#pragma once
// data/pairs<N>.dat: a user's record per letter pair and evenness by day, as text of ASCII
// digits and words. Lines end at CR or LF when read and with CR LF when written:
//   vesko-pairs 1
//   <first> <second> <count> <errors> <timed> <total ms> <errors>:<ms> ...  (one line per pair)
//   day <yyyymmdd> <exercises> <percent sum>                                 (one line per day)
//   end
// A pair line holds a pair that ever came: the Windows-1251 codes of its two characters, its
// four totals, then its recent occurrences, oldest first, as in keys<N>.dat. The pairs come in
// the order of their codes, then the days oldest first; a day holds its exercises that had an
// evenness and their percentages added up.
#include <cstdint>
#include <string>
#include <string_view>

#include "exercise/PairRecord.h"

constexpr int PairsFileVersion = 1;
// Every pair of 256 characters with the longest lines there can be is under 25 MB, and a
// century of days adds under 2 MB; a longer file can only be damaged. A learner's file is a
// few hundred kilobytes.
constexpr size_t MaxPairsFileBytes = 32u << 20;
// Far more exercises than a day holds: a count past it can only come from a damaged file.
// Pair counts are bounded as key counts are (MaxKeyCount).
constexpr int64_t MaxEvennessExercises = 1'000'000'000'000;

// On damage the lines that read well are kept and the rest is left out; the first damage
// found is named, except that a file without its end line is named truncated.
enum class TPairsDamage {
  pdNone,
  pdTooLarge,        // longer than MaxPairsFileBytes: nothing is read
  pdNoHeader,        // the first line is not "vesko-pairs <version>" (an empty file too)
  pdUnknownVersion,  // a version this program does not know: nothing is read
  pdBadLine,         // a line that is neither a pair, a day nor the end, or lines after the end
  pdNegative,        // a negative number: the line is left out
  pdOutOfRange,      // a code past 255, a count past its limit, an occurrence past its type
  pdInconsistent,    // totals that no typing gives (as in keys<N>.dat), a pair that never
                     // came, a day without an exercise or with more than 100 percent each
  pdBadDate,         // no such calendar day
  pdDuplicate,       // a second line for one pair or one day: left out
  pdTooManyRecent,   // more than PairRecentCount recent occurrences: the newest are kept
  pdTruncated,       // no end line: the file ends early
};

// Sets record in every case: from the bytes, or as much of it as reads well.
TPairsDamage ParsePairRecord(std::string_view bytes, TPairRecord& record);

// Every record that ParsePairRecord can give comes back exactly. Any other record is first
// brought within what a file may hold (the newest PairRecentCount occurrences of a pair, totals
// that cover them, only real days with an exercise, percentages within 0..100 each), so that
// every file written loads back without damage.
std::string SerializePairRecord(const TPairRecord& record);
