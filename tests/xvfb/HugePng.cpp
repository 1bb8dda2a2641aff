// Writes a valid one-bit PNG of any size for the real-window tests of hostile skins.
// Usage: vesko_huge_png <path> <width> <height>
#include <cstdlib>
#include <iostream>

#include "tests/support/HostilePictures.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vesko_huge_png <path> <width> <height>\n";
    return 2;
  }
  hostile::WriteHugePng(argv[1], static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                        static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
  return 0;
}
