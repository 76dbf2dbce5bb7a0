// The terminal backend on a real (pseudo) terminal: a child process opens it on a pty and reports
// each key it reads through a pipe, while the test types escape sequences into the pty as a
// terminal emulator would.
#include "platform/console/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/console/keys.h"
#include "platform/pty_child.h"
#include "platform/os/terminal_signals.h"

using namespace platform;
using namespace platform::literals;

namespace {

using platformtest::PtyChild;

// The child of these tests: shows a small screen and reports each key it reads, until 'q'.
void show_and_report_keys(int report) {
  auto opened = TerminalBackend::open();
  if (!opened) {
    PtyChild::say(report, "ERROR " + opened.error());
    return;
  }
  auto backend = std::move(opened).value();
  Screen screen;
  screen.box(0, 0, 2, 10, kSingleFrame, "+g/n"_color);
  screen.write(1, 1, "ñandú"_oem, "+w/r"_color);
  screen.write(1, 8, Oem::raw("\x11"), "+w/r"_color);
  backend->show(screen);
  PtyChild::say(report, "READY");
  for (;;) {
    const int key = backend->read_key(-1);
    PtyChild::say(report, std::to_string(key));
    if (key == 'q') break;
  }
}

}  // namespace

TEST(TerminalBackend, DecodesTheKeysOfXtermLikeTerminals) {
  for (const char* term : {"xterm-256color", "screen"}) {
    PtyChild child(term, 40, 120, show_and_report_keys);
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
      EXPECT_EQ(child.next_report(), std::to_string(c.code)) << term << " " << c.typed.substr(1);
    }
    child.type("q");
    EXPECT_EQ(child.next_report(), "113");
    // The screen reached the terminal as Unicode: frame, accented letters, the triangle of code 17.
    EXPECT_NE(child.output().find("┌"), std::string::npos) << term;
    EXPECT_NE(child.output().find("ñandú"), std::string::npos) << term;
    EXPECT_NE(child.output().find("◄"), std::string::npos) << term;
  }
}

TEST(TerminalBackend, RefusesATerminalSmallerThanTheScreen) {
  PtyChild child("xterm-256color", 24, 80, show_and_report_keys);
  EXPECT_EQ(child.next_report(), "ERROR " + terminal_too_small_text(24, 80));
  EXPECT_NE(terminal_too_small_text(24, 80).find("36 filas y 100 columnas"), std::string::npos);
}

TEST(TerminalBackend, ASignalThatEndsTheProgramGivesTheTerminalBackFirst) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    PtyChild child("xterm-256color", 40, 120, show_and_report_keys);
    ASSERT_EQ(child.next_report(), "READY");
    const termios taken = child.modes();
    EXPECT_EQ(taken.c_lflag & (ECHO | ICANON), 0u) << "the backend did not take the terminal over";
    const std::size_t before_signal = child.output().size();

    const int status = child.end_with(signal_number);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    const termios left = child.modes();
    EXPECT_EQ(left.c_lflag & (ECHO | ICANON | ISIG), static_cast<tcflag_t>(ECHO | ICANON | ISIG));
    // Leaving the full-screen mode and showing the cursor again (xterm's rmcup and cnorm).
    const std::string farewell = child.output().substr(before_signal);
    EXPECT_NE(farewell.find("\x1b[?1049l"), std::string::npos);
    EXPECT_NE(farewell.find("\x1b[?25h"), std::string::npos);
  }
}

namespace {

// The child of the crash test: crashes in the way the key it reads names.
void crash_on_key(int report) {
  auto opened = TerminalBackend::open();
  if (!opened) return PtyChild::say(report, "ERROR " + opened.error());
  auto backend = std::move(opened).value();
  backend->show(Screen());
  PtyChild::say(report, "READY");
  switch (backend->read_key(-1)) {
    case 'a':
      std::abort();
    case 's': {
      // A real bad access (not a raised signal): a write to a page that may not be written.
      void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      *static_cast<volatile char*>(page) = 1;
      break;
    }
    case 'b':
      std::raise(SIGBUS);
      break;
    case 'f':
      std::raise(SIGFPE);
      break;
  }
  PtyChild::say(report, "NOT CRASHED");
}

}  // namespace

TEST(TerminalBackend, ACrashGivesTheTerminalBackAndEndsWithItsSignal) {
  const std::pair<const char*, int> cases[] = {{"a", SIGABRT}, {"s", SIGSEGV}, {"b", SIGBUS}, {"f", SIGFPE}};
  for (const auto& [key, signal_number] : cases) {
    SCOPED_TRACE(signal_number);
    PtyChild child("xterm-256color", 40, 120, crash_on_key);
    ASSERT_EQ(child.next_report(), "READY");
    const std::size_t before_crash = child.output().size();

    child.type(key);
    const int status = child.end_with();

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    const termios left = child.modes();
    EXPECT_EQ(left.c_lflag & (ECHO | ICANON | ISIG), static_cast<tcflag_t>(ECHO | ICANON | ISIG));
    EXPECT_NE(child.output().find("\x1b[?1049l", before_crash), std::string::npos);
  }
}

TEST(TerminalBackend, PaddingIsNotSentAsText) {
  EXPECT_EQ(without_padding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
  EXPECT_EQ(without_padding("$<5*/>a$<b"), "a$<b");
  EXPECT_EQ(without_padding(""), "");
}

namespace {

// The child of the mouse test: asks for mouse reports and reports what a click reads as.
void report_clicks(int report) {
  auto opened = TerminalBackend::open();
  if (!opened) return PtyChild::say(report, "ERROR " + opened.error());
  auto backend = std::move(opened).value();
  backend->show(Screen());
  backend->report_mouse(true);
  PtyChild::say(report, "READY");
  for (;;) {
    const int key = backend->read_key(-1);
    PtyChild::say(report, std::to_string(key));
    if (key == 'q') break;
  }
}

}  // namespace

TEST(TerminalBackend, AClickOfTheLeftButtonArrivesWithItsCell) {
  PtyChild child("xterm-256color", 40, 120, report_clicks);
  ASSERT_EQ(child.next_report(), "READY");
  child.type("\x1b[<0;43;8M\x1b[<0;43;8m");  // press and release at column 43, row 8 (1-based)
  EXPECT_EQ(child.next_report(), std::to_string(key::click(7, 42)));
  child.type("\x1b[Z");
  EXPECT_EQ(child.next_report(), std::to_string(key::kShiftTab));
  child.type("q");
  EXPECT_EQ(child.next_report(), "113");
}
