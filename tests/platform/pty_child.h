// A child process on a pseudo terminal, for tests of what a program does to its terminal. The
// child runs a function with standard input, output and error on the pty's terminal side and
// reports lines through a pipe; the test types into the pty as a person would, reads what the
// child wrote to the terminal, and looks at the terminal's modes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace platformtest {

class PtyChild {
 public:
  // The child's work; it reports through the descriptor it is given (see say()). The child
  // ends with status 0 when the function returns.
  using Body = std::function<void(int report)>;

  // Runs `body` in a child on a pty of `rows` x `cols` with the terminal type `term`.
  PtyChild(const char* term, int rows, int cols, const Body& body) {
    int report[2];
    if (pipe(report) != 0) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(report[0]);
      setenv("TERM", term, 1);
      body(report[1]);
      _exit(0);
    }
    close(report[1]);
    report_ = report[0];
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtyChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (report_ >= 0) close(report_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // Called in the child: one line to the test.
  static void say(int report, const std::string& line) {
    const std::string text = line + "\n";
    if (write(report, text.data(), text.size()) < 0) _exit(1);
  }

  // The next line the child reports; empty after 5 seconds without one.
  std::string next_report() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      const auto newline = reports_.find('\n');
      if (newline != std::string::npos) {
        std::string line = reports_.substr(0, newline);
        reports_.erase(0, newline + 1);
        return line;
      }
      pollfd fds[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
      poll(fds, 2, 100);
      char buf[4096];
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(report_, buf, sizeof buf);
        if (n > 0) reports_.append(buf, static_cast<std::size_t>(n));
        if (n == 0 && reports_.find('\n') == std::string::npos) return {};
      }
      if (fds[1].revents & POLLIN) drain();  // keep the terminal's output flowing, and keep it
    }
    return {};
  }

  // Waits up to 5 seconds for the child to write `text` to the terminal.
  bool wait_for_output(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pollfd fd = {master_, POLLIN, 0};
      poll(&fd, 1, 100);
      drain();
    }
    return true;
  }

  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  const std::string& output() const { return output_; }

  // Sends `signal_number` to the child (none: 0) and waits for it to end; its wait status, as
  // waitpid gives it. What the child wrote to the terminal until then is added to output().
  int end_with(int signal_number = 0) {
    if (signal_number != 0) kill(pid_, signal_number);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    drain();
    return status;
  }
  // The modes of the terminal as the child has set them.
  termios modes() const {
    termios now{};
    tcgetattr(master_, &now);
    return now;
  }

 private:
  void drain() {
    char buf[4096];
    for (ssize_t n; (n = read(master_, buf, sizeof buf)) > 0;) output_.append(buf, static_cast<std::size_t>(n));
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  std::string reports_;
  std::string output_;
};

}  // namespace platformtest
