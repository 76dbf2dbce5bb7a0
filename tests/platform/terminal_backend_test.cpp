// The terminal backend on a real (pseudo) terminal: a child process opens it on a pty and reports
// each key it reads through a pipe, while the test types escape sequences into the pty as a
// terminal emulator would.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/keys.h"

using namespace platform;
using namespace platform::literals;

namespace {

// Child process running the terminal backend on a pty: the test types into the pty master, reads
// the child's reports from a pipe, and keeps whatever the child drew on the terminal.
class PtyChild {
 public:
  // Runs the backend in a child on a pty of `rows` x `cols` with the terminal type `term`.
  PtyChild(const char* term, int rows, int cols) {
    int report[2];
    // If the pipe cannot be made, no child starts and every descriptor stays -1.
    if (pipe(report) != 0) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // forkpty gives the child the pty's terminal side as its standard input, output and error, and
    // sets the window size before the child runs; the too-small test depends on that size.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    // In the child: the read end is closed, TERM is set so the backend picks that terminal type,
    // and _exit ends the child without running the parent's exit handlers.
    if (pid_ == 0) {
      close(report[0]);
      setenv("TERM", term, 1);
      run_child(report[1]);
      _exit(0);
    }
    // Closing the write end here lets the read end reach end of file once the child has exited.
    close(report[1]);
    report_ = report[0];
    // Reads from the master then never block when no output is waiting.
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtyChild() {
    // Kills and reaps the child in any state, so a test that fails midway leaves no process
    // behind.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (report_ >= 0) close(report_);
  }

  // The next line the child reports; empty after 5 seconds without one.
  std::string next_report() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Lines already buffered are returned first; otherwise both descriptors are polled for up to
    // 100 ms per round until the 5-second deadline.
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
        // A zero read means the child closed its end of the pipe; with no complete line left there
        // is nothing more to wait for.
        if (n == 0 && reports_.find('\n') == std::string::npos) return {};
      }
      if (fds[1].revents & POLLIN) {  // keep the terminal's output flowing, and keep it
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
      }
    }
    return {};
  }

  // ASSERT in a void method: a short write fails the test but only leaves this method.
  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  const std::string& output() const { return output_; }

 private:
  static void say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // Runs in the child, where a failed report write ends the child with status 1.
    if (write(fd, text.data(), text.size()) < 0) _exit(1);
  }

  // Opens the backend, draws a small screen, reports READY, then reports each key code as a
  // decimal line until it reads 'q'; an open failure is reported as ERROR with its text.
  static void run_child(int report) {
    auto opened = TerminalBackend::open();
    if (!opened) {
      say(report, "ERROR " + opened.error());
      return;
    }
    auto backend = std::move(opened).value();
    Screen screen;
    screen.box(0, 0, 2, 10, kSingleFrame, "+g/n"_color);
    screen.write(1, 1, "ñandú"_oem, "+w/r"_color);
    // A raw byte written without conversion; the first test looks for it in the output as ◄.
    screen.write(1, 8, Oem::raw("\x11"), "+w/r"_color);
    backend->show(screen);
    say(report, "READY");
    for (;;) {
      const int key = backend->read_key(-1);
      say(report, std::to_string(key));
      if (key == 'q') break;
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  std::string reports_;
  std::string output_;
};

}  // namespace

TEST(TerminalBackend, DecodesTheKeysOfXtermLikeTerminals) {
  // Each terminal type gets its own child and goes through every case.
  for (const char* term : {"xterm-256color", "screen"}) {
    PtyChild child(term, 40, 120);
    ASSERT_EQ(child.next_report(), "READY") << term;
    struct Case {
      std::string typed;
      int code;
    };
    const Case cases[] = {
        {"\x1bOP", key::kF1},           {"\x1b[21~", key::kF10},        {"\x1b[23~", key::kF11},
        {"\x1b[21;5~", key::kCtrlF10},  {"\x1b[23;5~", key::kCtrlF11},  {"\x1b[2;3~", key::kAltIns},
        {"\x1b[5;5~", key::kCtrlPgUp},  {"\x1b[6;5~", key::kCtrlPgDn},  {"\x1b[A", key::kUp},
        {"\x1b[3~", key::kDel},         {"\r", key::kEnter},            {"\n", key::kCtrlEnter},
        {"\x7f", key::kBackspace},      {"\x1b", key::kEsc},            {"ñ", key::kLowerEnye},
        {"Ñ", key::kUpperEnye},         {"a", 'a'},                     {"\x17", key::kCtrlW},
    };
    for (const auto& c : cases) {
      child.type(c.typed);
      // Each typed sequence must give exactly one report, so a sequence decoded as two keys would
      // throw off every later comparison; the message drops the first byte so the rest prints
      // readably.
      EXPECT_EQ(child.next_report(), std::to_string(c.code)) << term << " " << c.typed.substr(1);
    }
    // 'q' ends the child's loop, and its code 113 is the last report.
    child.type("q");
    EXPECT_EQ(child.next_report(), "113");
    // The screen reached the terminal as Unicode: frame, accented letters, the triangle of code 17.
    EXPECT_NE(child.output().find("┌"), std::string::npos) << term;
    EXPECT_NE(child.output().find("ñandú"), std::string::npos) << term;
    EXPECT_NE(child.output().find("◄"), std::string::npos) << term;
  }
}

TEST(TerminalBackend, RefusesATerminalSmallerThanTheScreen) {
  // A 24 by 80 pty is smaller than the screen, so the backend refuses to open and the child
  // reports ERROR with the backend's own message.
  PtyChild child("xterm-256color", 24, 80);
  EXPECT_EQ(child.next_report(), "ERROR " + terminal_too_small_text(24, 80));
  // Also pins the size stated in that message: 36 rows and 100 columns.
  EXPECT_NE(terminal_too_small_text(24, 80).find("36 filas y 100 columnas"), std::string::npos);
}
