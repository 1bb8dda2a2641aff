// The journal decides which files the next start renames and removes: whatever it accepts names
// only plain files of the data folder that a change of its kind touches, and writes back as the
// same steps.
#include <cstdint>
#include <string>
#include <string_view>

#include "userdata/Journal.h"

namespace {

bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\0') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<TJournal> journal = ParseJournal(bytes);
  if (!journal) return 0;
  for (const TJournalStep& step : journal->Steps) {
    if (!PlainName(step.From)) __builtin_trap();
    if (step.Kind != TJournalStepKind::jsRemove && !PlainName(step.To)) __builtin_trap();
    // Only the user's files, and the list by its temporary, are ever touched; the list is
    // never removed or moved away, and no other user's files are put.
    const bool list = step.Kind == TJournalStepKind::jsPut && step.To == "config.dat";
    if (!list && UserFileNumber(step.From) == 0) __builtin_trap();
    if (step.Kind == TJournalStepKind::jsPut && !list && UserFileNumber(step.To) != journal->User)
      __builtin_trap();
    if (step.Kind == TJournalStepKind::jsRemove && UserFileNumber(step.From) != journal->User)
      __builtin_trap();
  }
  // The steps come back as they were read; the user's name is only carried along (the list
  // never holds a name with line breaks in it, which a damaged journal may).
  const std::optional<TJournal> again = ParseJournal(SerializeJournal(*journal));
  if (!again || again->Change != journal->Change || again->User != journal->User ||
      again->Steps != journal->Steps)
    __builtin_trap();
  return 0;
}
