// The headless console of screen tests, whose key script must be used up: a key left over or a
// checkpoint never reached fails the test, since the screen then returned early or took another
// path than the script describes (and the checks of that checkpoint never ran).
#pragma once

#include <gtest/gtest.h>

#include "platform/console/headless_console.h"

namespace platformtest {

// Fails the current test when part of the script was never reached; for tests that run
// several screens on one console and want each to use its own keys.
inline void expect_script_used_up(const platform::HeadlessBackend& script) {
  EXPECT_EQ(script.unused(), "") << "the screen returned before the script's end";
}

class ScriptedConsole : public platform::HeadlessConsole {
 public:
  ScriptedConsole() = default;
  ~ScriptedConsole() { expect_script_used_up(script()); }
};

}  // namespace platformtest
