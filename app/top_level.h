// The outermost frame of both programs. An exception that nothing else caught ends the program
// here, with status 1 and a message on standard error. By the time the message is written,
// everything the body held, the terminal among it, was given back as the exception left it, so
// the message lands on a terminal in its ordinary modes.
#pragma once

#include <functional>
#include <string_view>

namespace horalis {

inline constexpr int kUnexpectedFailure = 1;

// The body's status, or kUnexpectedFailure after "<program>: error inesperado: <what>".
int run_program(std::string_view program, const std::function<int()>& body);

}  // namespace horalis
