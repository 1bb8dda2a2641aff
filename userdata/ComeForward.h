#pragma once
// A second start on a data folder that a running copy holds asks that copy to bring its window
// forward, through a local socket named after the folder: no signal, which a library in the
// same process (the help's web engine) may take for its own. Only a process of the same user
// is heard.
#include <string>

class TComeForwardListener {
 public:
  TComeForwardListener() = default;
  ~TComeForwardListener();
  TComeForwardListener(const TComeForwardListener&) = delete;
  TComeForwardListener& operator=(const TComeForwardListener&) = delete;

  // Starts listening for dataDir (ending with '/'), which this process has locked; false when
  // no socket could be made (a second start then tells its user instead).
  bool Listen(const std::string& dataDir);
  // The socket to watch for readability; -1 when not listening.
  int Fd() const { return Fd_; }
  // Takes one waiting request and answers it; true when it came from this user.
  bool TakeRequest();

 private:
  int Fd_ = -1;
};

// Asks the copy listening for dataDir to come forward; true once it has answered.
bool AskToComeForward(const std::string& dataDir);
