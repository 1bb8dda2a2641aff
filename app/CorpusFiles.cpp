#include "app/CorpusFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "base/FileRead.h"
#include "base/Text.h"
#include "content/CorpusFile.h"
#include "content/LessonWords.h"
#include "content/WeakSpots.h"
#include "platform/RunFolders.h"

std::optional<std::string> LoadCorpora(TCorpora& corpora, const std::vector<std::string>& folders) {
  struct TCorpusFile {
    const char* Name;
    TCorpusKind Kind;
    std::vector<T1251String>* Lines;
  };
  const TCorpusFile files[] = {
      {TextsFile, ckTexts, &corpora.Texts},
      {WordsFile, ckWords, &corpora.Words},
      {SyllablesFile, ckSyllables, &corpora.Syllables},
  };
  for (const TCorpusFile& file : files) {
    // A corpus of the person's own, whatever shape it is in, is the one meant: a broken one
    // is reported rather than passed over for the shipped one.
    std::string path = FirstHolding(folders, file.Name, [](const std::string& p) {
      struct stat st;
      return ::lstat(p.c_str(), &st) == 0;
    });
    // Read as the user files are: a FIFO or a device in place of a corpus can neither block
    // the start nor fill the memory.
    TReadResult r = ReadFileBytes(path, MaxCorpusBytes);
    if (!r.Ok()) {
      std::string reason = r.Status == TReadStatus::rsMissing ? SystemErrorText(ENOENT) : r.Error;
      return CorpusReadErrorText(path, reason);
    }
    std::vector<T1251String> lines = ParseCorpusLines(r.Bytes);
    if (std::optional<TCorpusError> error = ValidateCorpus(file.Kind, lines)) {
      return CorpusErrorText(path, *error);
    }
    *file.Lines = std::move(lines);
  }
  PrepareLessonWords(corpora);
  PrepareWeakSpotWords(corpora);
  return std::nullopt;
}
