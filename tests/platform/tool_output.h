// Running an outside checker (qpdf, pdftotext) from a test, without a shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/system.h"

namespace platformtest {

// What the program printed; the test fails when it could not run or ended with another status than 0.
inline std::string tool_output(const std::vector<std::string>& argv) {
  auto end = platform::run_program(argv, platform::ChildOutput::Capture);
  EXPECT_TRUE(end.ok()) << argv[0] << ": " << end.error();
  if (!end.ok()) return "";
  EXPECT_EQ(end.value().exit_status, 0) << argv[0] << ": " << end.value().output;
  return end.value().output;
}

}  // namespace platformtest
