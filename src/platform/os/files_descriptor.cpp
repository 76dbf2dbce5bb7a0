#include "platform/os/files_descriptor.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

// While alive, SIGPIPE is held back for this thread; a SIGPIPE raised meanwhile by our own write
// is taken off the pending set, so that only the EPIPE error value remains.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    sigemptyset(&pipe_set_);
    sigaddset(&pipe_set_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set_, &previous_);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeldBack() {
    if (raised_ && !was_pending_) {
      const timespec no_wait{};
      while (sigtimedwait(&pipe_set_, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  void note_broken_pipe() { raised_ = true; }

 private:
  sigset_t pipe_set_;
  sigset_t previous_;
  bool was_pending_ = false;
  bool raised_ = false;
};

}  // namespace

Status FileDescriptor::close(std::string_view what) {
  if (fd_ < 0) return {};
  const int fd = release();
  // After EINTR the descriptor is already gone on Linux; retrying could close another one.
  if (::close(fd) != 0 && errno != EINTR) return errno_failure(what, errno);
  return {};
}

void FileDescriptor::reset() {
  if (fd_ >= 0) ::close(release());
}

Status write_all(int fd, std::string_view bytes, std::string_view what) {
  SigpipeHeldBack held_back;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      if (error == EPIPE) held_back.note_broken_pipe();
      return errno_failure(what, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status write_all_at(int fd, std::string_view bytes, long long offset, std::string_view what) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_failure(what, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return {};
}

Result<std::string> read_all(int fd, std::string_view what) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return content;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_failure(what, errno);
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace platform
