// The password prompt on a real (pseudo) terminal: the secret is not echoed, and the terminal
// gets its echo back however the prompt ends, Ctrl+C included.
#include "secret_prompt.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/pty_child.h"

namespace {

using platformtest::PtyChild;

// The prompt is written before the echo goes off: waits up to 5 seconds for the echo to go.
bool echo_goes_off(const PtyChild& child) {
  for (int i = 0; i < 500; ++i) {
    if ((child.modes().c_lflag & ECHO) == 0) return true;
    usleep(10000);
  }
  return false;
}

void prompt_and_report(int report) {
  PtyChild::say(report, "READ " + horalis::read_secret("Clave: "));
}

TEST(SecretPrompt, ReadsALineWithoutEchoAndGivesTheEchoBack) {
  PtyChild child("xterm-256color", 24, 80, prompt_and_report);
  ASSERT_TRUE(child.wait_for_output("Clave: "));
  ASSERT_TRUE(echo_goes_off(child));
  child.type("s3cr\xc3\xa9to\r");
  EXPECT_EQ(child.next_report(), "READ s3cr\xc3\xa9to");
  const int status = child.end_with();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(child.output().find("s3cr"), std::string::npos) << "the secret was echoed";
  EXPECT_NE(child.modes().c_lflag & ECHO, 0u);
}

TEST(SecretPrompt, InterruptOrStopWhileWaitingGivesTheEchoBack) {
  struct Case {
    const char* what;
    std::string typed;  // what the person types, when the signal comes from the keyboard
    int signal_sent;    // otherwise the signal sent to the program
    int ended_by;
  };
  for (const Case& c : {Case{"Ctrl+C", "ab\x03", 0, SIGINT}, Case{"SIGTERM", "", SIGTERM, SIGTERM},
                        Case{"SIGHUP", "", SIGHUP, SIGHUP}}) {
    SCOPED_TRACE(c.what);
    PtyChild child("xterm-256color", 24, 80, prompt_and_report);
    ASSERT_TRUE(child.wait_for_output("Clave: "));
    ASSERT_TRUE(echo_goes_off(child));
    if (!c.typed.empty()) child.type(c.typed);
    const int status = child.end_with(c.signal_sent);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.ended_by) << status;
    EXPECT_NE(child.modes().c_lflag & ECHO, 0u) << "the terminal was left without echo";
  }
}

}  // namespace
