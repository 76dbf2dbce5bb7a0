// How horalisctl speaks: messages on standard error in UTF-8, prefixed with its name.
#pragma once

#include <string>

namespace horalisctl {

inline constexpr int kFailed = 1;
inline constexpr int kBadCommandLine = 2;
// importar: no punch file to import (neither adam.dat nor a file an import left unfinished), so
// that a scheduled job can tell "nothing to do" from a failure.
inline constexpr int kNothingToImport = 3;

// Writes "horalisctl: " and the message (UTF-8) to standard error; returns kFailed.
int fail(const std::string& message);

// Windows-1252 text (the database's, the program's) as the terminal shows it.
std::string utf8(const std::string& ansi);

}  // namespace horalisctl
