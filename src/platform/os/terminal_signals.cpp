#include "platform/os/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

// Those that end a program from outside, then those of a crash (an abort, a bad memory access,
// a bad division): both leave a terminal unusable unless its modes are put back first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
static_assert(std::size(kEndingSignals) == TerminalSignalGuard::kHandledSignals);
constexpr std::size_t kClosingCapacity = 256;

// What the handler needs, in plain memory that it may read while the program is interrupted
// anywhere. The active guard's slot is reached through `active_slot`: the one piece of state
// shared on purpose between the program and its signal handler.
struct TerminalSignalGuard::Slot {
  int fd = -1;
  termios modes{};
  char closing[kClosingCapacity] = {};
  std::size_t closing_size = 0;
  Slot* previous = nullptr;
};

namespace {

TerminalSignalGuard::Slot* volatile active_slot = nullptr;

extern "C" void restore_terminal_and_end(int signal_number) {
  // Only async-signal-safe calls here. The latest guard first, so that the modes of the first
  // one, which the terminal had before the program touched it, are the last put back.
  for (TerminalSignalGuard::Slot* slot = active_slot; slot != nullptr; slot = slot->previous) {
    if (slot->closing_size != 0 && ::write(slot->fd, slot->closing, slot->closing_size) < 0) {
      // The terminal may be gone (SIGHUP); its modes are put back all the same.
    }
    ::tcsetattr(slot->fd, TCSANOW, &slot->modes);
  }
  // Delivered, with the default action, when this handler returns: the exit status names the
  // signal (and a crash leaves its core as it would have). A fault of the program's own code
  // would come again when its instruction runs again, and end the program the same way.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Changes of the active slot happen with the ending signals held back, so the handler never
// sees a slot half made.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : kEndingSignals) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

}  // namespace

TerminalSignalGuard::TerminalSignalGuard(int fd) {
  SignalsHeld held;
  Slot* slot = new Slot;
  slot->fd = fd;
  ::tcgetattr(fd, &slot->modes);
  slot->previous = active_slot;
  slot_ = slot;
  active_slot = slot;
  struct sigaction action {};
  action.sa_handler = restore_terminal_and_end;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
    sigaction(kEndingSignals[i], &action, &previous_actions_[i]);
}

TerminalSignalGuard::~TerminalSignalGuard() {
  SignalsHeld held;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
    sigaction(kEndingSignals[i], &previous_actions_[i], nullptr);
  // Guards normally end in the reverse order of their making; one that ends out of turn is
  // simply taken out of the chain.
  Slot* own = slot_;
  if (active_slot == own) {
    active_slot = own->previous;
  } else {
    for (Slot* s = active_slot; s != nullptr; s = s->previous)
      if (s->previous == own) s->previous = own->previous;
  }
  delete own;
}

void TerminalSignalGuard::set_closing_bytes(std::string_view bytes) {
  SignalsHeld held;
  const std::size_t size = std::min(bytes.size(), kClosingCapacity);
  std::memcpy(slot_->closing, bytes.data(), size);
  slot_->closing_size = size;
}

const termios& TerminalSignalGuard::saved_modes() const { return slot_->modes; }

std::string without_padding(std::string_view capability) {
  std::string bytes;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const auto end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    bytes += capability[i];
  }
  return bytes;
}

}  // namespace platform
