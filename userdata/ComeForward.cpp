/*
 * Lets a second start reach the copy already running on the same folder. Both sides derive the
 * same socket name through SocketAddress, so no address has to be exchanged. The asking side
 * connects and waits for one byte; the listening side sends it from TakeRequest, to be called when
 * Fd() becomes readable.
 */
#include "userdata/ComeForward.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kAnswer = 'k';
constexpr int kAnswerWaitMs = 3000;

// An abstract socket (no file to leave behind, no limit on the folder's path length) named
// after the user and the folder's real path, so that two folders, or two users, never meet.
bool SocketAddress(const std::string& dataDir, sockaddr_un& address, socklen_t& length) {
  // Resolving the path first makes different spellings of one folder, or a link to it, give the
  // same name.
  char real[PATH_MAX];
  if (!::realpath(dataDir.c_str(), real)) return false;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char* c = real; *c; ++c)
    hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  char name[64];
  const int n =
      std::snprintf(name, sizeof name, "vesko-%u-%016llx", static_cast<unsigned>(::getuid()),
                    static_cast<unsigned long long>(hash));
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The zero byte left at sun_path[0] marks the address as abstract.
  std::memcpy(address.sun_path + 1, name, static_cast<size_t>(n));
  // Every byte within the length belongs to an abstract name, so the unused tail must not be
  // counted.
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return true;
}

}  // namespace

TComeForwardListener::~TComeForwardListener() {
  if (Fd_ >= 0) ::close(Fd_);
}

bool TComeForwardListener::Listen(const std::string& dataDir) {
  sockaddr_un address;
  socklen_t length;
  if (Fd_ >= 0 || !SocketAddress(dataDir, address, length)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return false;
  }
  Fd_ = fd;
  return true;
}

bool TComeForwardListener::TakeRequest() {
  if (Fd_ < 0) return false;
  // The listening socket is non-blocking, so with nobody waiting this returns at once with -1.
  const int peer = ::accept4(Fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) return false;
  ucred who{};
  socklen_t size = sizeof who;
  const bool same =
      ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &who, &size) == 0 && who.uid == ::getuid();
  // MSG_NOSIGNAL keeps a peer that has already gone from raising SIGPIPE here.
  if (same) ::send(peer, &kAnswer, 1, MSG_NOSIGNAL);
  ::close(peer);
  return same;
}

bool AskToComeForward(const std::string& dataDir) {
  sockaddr_un address;
  socklen_t length;
  if (!SocketAddress(dataDir, address, length)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    pollfd p{fd, POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, kAnswerWaitMs);
    while (ready < 0 && errno == EINTR);
    char answer = 0;
    // A connection closed without an answer also wakes poll, but recv then returns 0 and the
    // request counts as unanswered.
    answered = ready == 1 && ::recv(fd, &answer, 1, 0) == 1 && answer == kAnswer;
  }
  ::close(fd);
  return answered;
}
