// A new password for a Horalis user, asked twice without echo.
#pragma once

#include <optional>
#include <string>

namespace horalisctl {

// The password (Windows-1252, as the log-in hashes it), or nothing after saying on standard
// error why it was refused: empty, or the two differ.
std::optional<std::string> ask_new_password();

}  // namespace horalisctl
