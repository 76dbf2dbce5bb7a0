// Reading a secret from the person at the terminal: a line without echo, or a plain line when
// standard input is not a terminal (a pipe from a script).
#pragma once

#include <string>

namespace horalis {

// The prompt goes to standard error so that standard output stays clean for reports.
std::string read_secret(const char* prompt);

}  // namespace horalis
