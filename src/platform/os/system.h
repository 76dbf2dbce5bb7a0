// Services of the operating system: its name, running programs, opening a file with the program
// associated with its type. No service ever passes text to a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/system_command_line.h"
#include "platform/os/system_process.h"
#include "platform/base/system_result.h"

namespace platform {

// The operating system's name and release, as in "Linux 6.1.0-18-amd64".
std::string system_name();

// The name of this machine, as the network knows it; empty when the system does not say.
std::string host_name();

// Runs argv[0] with the other words as its arguments, each passed as it is (blanks, quotes and
// any other characters included), waits for it and returns its exit status. Its input is empty.
Result<ProcessEnd> run_program(const std::vector<std::string>& argv, ChildOutput output = ChildOutput::Discard);

// Opens a file with the program associated with its type: `opener` (xdg-open) gets the file's
// absolute path as its one argument. A missing file or a failing opener is an error value.
Status open_with_associated_program(const std::string& path, const std::string& opener = "xdg-open");

}  // namespace platform
