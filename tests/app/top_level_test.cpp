// The outermost frame of the programs: an exception nothing else caught ends the program with
// status 1 and a message on standard error, after the terminal was given back.
#include "top_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/console/console.h"
#include "platform/pty_child.h"
#include "platform/console/terminal/terminal_backend.h"

namespace {

using platformtest::PtyChild;

TEST(TopLevel, TheBodysStatusOrOneWithAMessage) {
  EXPECT_EQ(horalis::run_program("prueba", [] { return 2; }), 2);

  testing::internal::CaptureStderr();
  const int status = horalis::run_program("prueba", []() -> int { throw std::runtime_error("sin memoria"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prueba: error inesperado: sin memoria\n");
  EXPECT_EQ(status, 1);

  testing::internal::CaptureStderr();
  EXPECT_EQ(horalis::run_program("prueba", []() -> int { throw 42; }), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prueba: error inesperado\n");
}

// As horalis runs MAIN: the terminal attached to the program's console while the body runs.
void fail_with_the_screen_up(int report) {
  const int status = horalis::run_program("horalis", [report]() -> int {
    auto terminal = platform::TerminalBackend::open();
    if (!terminal) throw std::logic_error("no terminal: " + terminal.error());
    platform::AttachedBackend attached(platform::console(), std::move(terminal).value());
    platform::console().flush();
    PtyChild::say(report, "UP");
    throw std::runtime_error("falla de prueba");
  });
  PtyChild::say(report, "STATUS " + std::to_string(status));
}

TEST(TopLevel, AnExceptionWithTheScreenUpGivesTheTerminalBackBeforeTheMessage) {
  PtyChild child("xterm-256color", 40, 120, fail_with_the_screen_up);
  ASSERT_EQ(child.next_report(), "UP");
  EXPECT_EQ(child.next_report(), "STATUS 1");
  child.end_with();
  const std::string& output = child.output();
  const auto left_screen = output.find("\x1b[?1049l");
  const auto message = output.find("horalis: error inesperado: falla de prueba");
  ASSERT_NE(left_screen, std::string::npos);
  ASSERT_NE(message, std::string::npos);
  EXPECT_LT(left_screen, message);
  const tcflag_t modes = child.modes().c_lflag;
  EXPECT_EQ(modes & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
}

}  // namespace
