// Setting the supervisor password from the command line: asked twice without echo (or read
// from standard input when it is not a terminal), checked, and stored as a salted hash.
#pragma once

#include <string>

namespace horalis {

int set_supervisor_password(const std::string& settings_path);

}  // namespace horalis
