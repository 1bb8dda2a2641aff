#include <cerrno>

#include "app/frmMain.h"
#include "base/FileRead.h"
#include "base/Text.h"
#include "content/CorpusFile.h"

bool TfrmMain::LoadCorpora() {
  struct TCorpusFile {
    const char* Name;
    TCorpusKind Kind;
    std::vector<std::string>* Lines;
  };
  const TCorpusFile files[] = {
      {"data/txt/texts.txt", ckTexts, &Corpora.Texts},
      {"data/txt/words.txt", ckWords, &Corpora.Words},
      {"data/txt/syllables.txt", ckSyllables, &Corpora.Syllables},
  };
  for (const TCorpusFile& file : files) {
    std::string path = ExeDir + file.Name;
    // Read as the user files are: a FIFO or a device in place of a corpus can neither block
    // the start nor fill the memory.
    TReadResult r = ReadFileBytes(path, MaxCorpusBytes);
    if (!r.Ok()) {
      std::string reason = r.Status == TReadStatus::rsMissing ? SystemErrorText(ENOENT) : r.Error;
      ErrorMessage(CorpusReadErrorText(path, reason));
      return false;
    }
    std::vector<std::string> lines = ParseCorpusLines(r.Bytes);
    if (std::optional<TCorpusError> error = ValidateCorpus(file.Kind, lines)) {
      ErrorMessage(CorpusErrorText(path, *error));
      return false;
    }
    *file.Lines = std::move(lines);
  }
  return true;
}
