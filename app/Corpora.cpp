#include <fstream>
#include <iterator>
#include <optional>

#include "app/frmMain.h"
#include "base/Text.h"
#include "content/CorpusFile.h"

namespace {

std::optional<std::string> ReadWholeFile(const std::string& pathUtf8) {
  std::ifstream in(pathUtf8, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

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
    std::string shownPath = Utf8ToCp1251(path);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
      ErrorMessage(Ru("Не удалось прочитать файл ") + shownPath + ".");
      return false;
    }
    std::vector<std::string> lines = ParseCorpusLines(*bytes);
    if (std::optional<TCorpusError> error = ValidateCorpus(file.Kind, lines)) {
      ErrorMessage(CorpusErrorText(shownPath, *error));
      return false;
    }
    *file.Lines = std::move(lines);
  }
  return true;
}
