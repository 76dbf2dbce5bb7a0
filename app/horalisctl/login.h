// Opening a Horalis session from the command line: the settings, the connection, the same user
// checks as the log-in screen, the version gate and the audit row.
#pragma once

#include <string>

#include "options.h"

namespace horalisctl {

// On success the shared session holds the connection and the user; otherwise the reason
// (UTF-8), ready for standard error.
std::string open_session(const Options& options, const std::string& password);

// The password: HORALIS_CLAVE when set, else the service credential horalis-clave, otherwise
// asked without echo.
std::string read_password();

// True when the user holds `right`; otherwise the reason (UTF-8) in `error`.
bool user_holds(const char* right, std::string& error);

}  // namespace horalisctl
