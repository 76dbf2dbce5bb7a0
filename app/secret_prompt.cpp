#include "secret_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "platform/os/terminal_signals.h"

namespace horalis {
namespace {

// Echo off on the terminal of standard input for the life of the object; whatever ends the
// wait for the line (Enter, end of input, an exception, a signal such as Ctrl+C), the echo
// comes back.
class EchoOff {
 public:
  EchoOff() : guard_(STDIN_FILENO) {
    termios quiet = guard_.saved_modes();
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  ~EchoOff() { ::tcsetattr(STDIN_FILENO, TCSANOW, &guard_.saved_modes()); }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  platform::TerminalSignalGuard guard_;
};

std::string read_line() {
  std::string line;
  std::getline(std::cin, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string read_secret(const char* prompt) {
  if (!::isatty(STDIN_FILENO)) return read_line();
  std::cerr << prompt << std::flush;
  std::string line;
  {
    EchoOff quiet;
    line = read_line();
  }
  std::cerr << "\n";
  return line;
}

}  // namespace horalis
