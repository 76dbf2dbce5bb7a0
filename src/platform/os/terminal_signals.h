// A program that changes its terminal's modes (no echo, raw keys, the full-screen mode) must put
// them back however it ends. An exception unwinds to the code that restores them; a signal that
// ends the program (SIGINT, SIGTERM, SIGHUP, and those of a crash: SIGABRT, SIGSEGV, SIGBUS,
// SIGFPE) does not. While a guard lives, those signals first
// write its closing bytes to the terminal (the sequences that leave the full-screen mode), put
// back the modes the terminal had when the guard was made, and then end the program as the
// signal would have (the signal is raised again with its default action).
#pragma once

#include <termios.h>

#include <csignal>
#include <string>
#include <string_view>

namespace platform {

class TerminalSignalGuard {
 public:
  // Saves the modes of the terminal on `fd` (the caller checked that it is one).
  explicit TerminalSignalGuard(int fd);
  // The signals are handled again as they were before the guard.
  ~TerminalSignalGuard();
  TerminalSignalGuard(const TerminalSignalGuard&) = delete;
  TerminalSignalGuard& operator=(const TerminalSignalGuard&) = delete;

  // Written to the terminal before its modes are put back; longer text is cut (256 bytes).
  void set_closing_bytes(std::string_view bytes);
  // The modes saved when the guard was made.
  const termios& saved_modes() const;

  struct Slot;  // the signal handler's view of a guard
  static constexpr std::size_t kHandledSignals = 7;

 private:
  Slot* slot_;
  struct sigaction previous_actions_[kHandledSignals];
};

// A capability string of the terminal description with its padding ("$<5>") removed: the
// bytes to send.
std::string without_padding(std::string_view capability);

}  // namespace platform
