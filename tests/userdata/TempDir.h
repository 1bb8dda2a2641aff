/*
 * Gives a test a folder of its own for its lifetime, and reads and writes whole files as raw
 * bytes.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TTempDir {
 public:
  TTempDir() {
    // mkdtemp writes the folder's final name into this array, so it can't be a constant.
    char name[] = "/tmp/vesko-userdata-XXXXXX";
    Path = ::mkdtemp(name);
    Path += '/';
  }
  ~TTempDir() {
    std::error_code ec;
    // A folder without owner rights can't be emptied, so they are restored first.
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Path, ec);
  }
  std::string operator/(const std::string& name) const { return Path + name; }
  std::string Path;  // trailing '/'
};

inline void PutFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string GetFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
