// A command line from a setting, cut into the program and its arguments without any shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system_result.h"

namespace platform {

// Words are separated by blanks or tabs. Inside '...' every character is taken as it is; inside
// "..." a backslash keeps the next '"' or '\' literal; elsewhere a backslash keeps the next
// character literal. Nothing else is special: no variables, patterns, redirections or pipes, so
// ">" or "$HOME" reach the program as written. An unclosed quote or an empty line is an error.
Result<std::vector<std::string>> split_command_line(std::string_view line);

}  // namespace platform
