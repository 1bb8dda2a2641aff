/*
 * Reads the executable's path from Linux's /proc link; if that fails, the path is empty and the
 * folder becomes "./".
 */
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/Platform.h"

std::string ExecutablePath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

std::string ExecutableDir() {
  std::string p = ExecutablePath();
  auto slash = p.rfind('/');
  return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}
