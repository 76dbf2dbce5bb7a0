// Opening a finished document for the user with the desktop's program for its type.
#pragma once

#include <string>

namespace platform {

// The desktop can open files when its opener is a program this process can run: a path to an
// executable file, or a name found as one in a folder of PATH. Without it (a server console) the
// user is not asked, and the file is only left in its folder.
bool desktop_opener_available(const std::string& opener);

}  // namespace platform
