/*
 * Splits a corpus file's bytes into lines, checks that the generators can work with them and words
 * the messages for files that are refused or unreadable. Lines keep their Windows-1251 bytes from
 * parsing through validation, so line numbers in errors match the file. Only syllables are checked
 * line by line; the other corpora need just one line.
 */
#include "content/CorpusFile.h"

#include "base/Text.h"
#include "content/CorpusDraw.h"
#include "content/SyllableClasses.h"

std::vector<T1251String> ParseCorpusLines(std::string_view bytes) {
  std::vector<T1251String> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(As1251(bytes.substr(start, i - start)));
    // CR LF is one break, so "a\r\n\r\nb" gives "a", "" and "b"; taken as two it would add empty
    // lines and shift the reported numbers.
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < bytes.size()) lines.push_back(As1251(bytes.substr(start)));
  return lines;
}

namespace {

std::optional<TCorpusError> ValidateSyllables(const std::vector<T1251String>& lines) {
  for (size_t k = 0; k < lines.size(); ++k) {
    const T1251String& s = lines[k];
    int line = static_cast<int>(k) + 1;
    // This check must come first: front() and back() below, and in the second pass, are undefined
    // on an empty string.
    if (s.empty()) return TCorpusError{line, Ru("пустая строка")};
    if (!IsConsonant(s.front()) && !IsVowel(s.front()))
      return TCorpusError{
          line, Ru("слог «") + s + Ru("» начинается не с гласной и не с согласной буквы")};
    if (!IsConsonant(s.back()) && !IsVowel(s.back()))
      return TCorpusError{line,
                          Ru("слог «") + s + Ru("» кончается не гласной и не согласной буквой")};
  }
  // Only the lines that can be drawn matter for what may follow what.
  size_t drawable = DrawableLineCount(lines.size());
  bool vowelStart = false, consonantStart = false;
  for (size_t k = 0; k < drawable; ++k) {
    vowelStart |= IsVowel(lines[k].front());
    consonantStart |= IsConsonant(lines[k].front());
  }
  for (size_t k = 0; k < drawable; ++k) {
    char last = lines[k].back();
    int line = static_cast<int>(k) + 1;
    if (IsConsonant(last) && !vowelStart)
      return TCorpusError{
          line, Ru("за слогом «") + lines[k] +
                    Ru("» не может идти ни один слог: нет слогов, начинающихся с гласной")};
    if (IsVowel(last) && !consonantStart)
      return TCorpusError{
          line, Ru("за слогом «") + lines[k] +
                    Ru("» не может идти ни один слог: нет слогов, начинающихся с согласной")};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TCorpusError> ValidateCorpus(TCorpusKind kind,
                                           const std::vector<T1251String>& lines) {
  if (lines.empty()) return TCorpusError{0, Ru("файл пуст")};
  if (kind == ckSyllables) return ValidateSyllables(lines);
  return std::nullopt;
}

std::string CorpusErrorText(const std::string& fileName, const TCorpusError& error) {
  std::string text = "Ошибка в файле " + fileName;
  if (error.Line > 0) text += ", строка " + std::to_string(error.Line);
  return text + ": " + Cp1251ToUtf8(error.Problem) + ".";
}

std::string CorpusReadErrorText(const std::string& fileName, const std::string& reason) {
  return "Не удалось прочитать файл " + fileName + ":\n" + Sentence(reason);
}
