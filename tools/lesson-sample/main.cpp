// lesson-sample LEVEL COUNT [--corpora FOLDER] [--seed N] [--stats]
// Prints COUNT lesson texts of LEVEL, UTF-8, one a line, for a learner with no record and no
// drill of new letters pending, made from the corpora the program in the same folder reads
// (data/txt/ beside this executable) or from FOLDER. With --stats it prints instead one line of
// figures about the words of those texts. A LEVEL past the last prints nothing and exits 1;
// wrong arguments exit 2.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "base/Text.h"
#include "content/Corpora.h"
#include "content/CorpusFile.h"
#include "content/LessonWords.h"
#include "content/Lessons.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lesson-sample LEVEL COUNT [--corpora FOLDER] [--seed N] [--stats]\n");
  return 2;
}

bool ParseCount(const std::string& s, long& out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stol(s);
  return true;
}

bool ReadLines(const std::string& path, std::vector<T1251String>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lines = ParseCorpusLines(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  return true;
}

std::string OwnFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0);
  return exe.parent_path().string();
}

// The words of a text without capitals, digits and signs, as the corpora's words are kept.
std::vector<T1251String> WordsOf(const T1251String& text) {
  std::vector<T1251String> words;
  T1251String word;
  for (char c : text + " ") {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0xC0) {
      word += u <= 0xDF ? static_cast<char>(u + 0x20) : c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> plain;
  std::string folder;
  unsigned seed = 1;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long n = 0;
    if (a == "--corpora" && i + 1 < argc)
      folder = argv[++i];
    else if (a == "--seed" && i + 1 < argc && ParseCount(argv[++i], n))
      seed = static_cast<unsigned>(n);
    else if (a == "--stats")
      stats = true;
    else if (!a.empty() && a[0] != '-')
      plain.push_back(a);
    else
      return Usage();
  }
  long level = 0, count = 0;
  if (plain.size() != 2 || !ParseCount(plain[0], level) || !ParseCount(plain[1], count) ||
      level < 1)
    return Usage();
  if (level > LessonGroupCount()) return 1;
  if (folder.empty()) folder = OwnFolder(argv[0]) + "/data/txt";
  TCorpora corpora;
  for (auto [name, lines] :
       {std::pair{TextsFile, &corpora.Texts}, std::pair{WordsFile, &corpora.Words},
        std::pair{SyllablesFile, &corpora.Syllables}}) {
    if (!ReadLines(folder + "/" + name, *lines)) {
      std::fprintf(stderr, "lesson-sample: cannot read %s/%s\n", folder.c_str(), name);
      return 2;
    }
  }
  std::mt19937 rng(seed);
  const TRandom random = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  const TKeyRecord record;
  PrepareLessonWords(corpora);
  const TLessonWords& model = *corpora.LessonWords;
  const std::set<T1251String> real(model.Words.begin(), model.Words.end());
  long words = 0, realWords = 0, absentPair = 0, badStart = 0;
  const T1251String noStart = Ru("ыьъ");
  for (long i = 0; i < count; ++i) {
    const T1251String text =
        *GenerateLessonTextWithoutDrill(corpora, record, static_cast<int>(level), random);
    if (!stats) {
      std::printf("%s\n", Cp1251ToUtf8(text).c_str());
      continue;
    }
    for (const T1251String& w : WordsOf(text)) {
      ++words;
      realWords += real.count(w) ? 1 : 0;
      badStart += noStart.find(w.front()) != T1251String::npos ? 1 : 0;
      for (size_t k = 0; k + 1 < w.size(); ++k)
        if (!model.HasPair(w[k], w[k + 1])) {
          ++absentPair;
          break;
        }
    }
  }
  if (stats) {
    const double n = words > 0 ? static_cast<double>(words) : 1.0;
    std::printf(
        "level %ld: %ld words, %.1f %% real, %.1f %% with a pair absent from the corpora, "
        "%ld starting with ы, ь or ъ\n",
        level, words, 100.0 * static_cast<double>(realWords) / n,
        100.0 * static_cast<double>(absentPair) / n, badStart);
  }
  return 0;
}
