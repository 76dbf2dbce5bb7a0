// Who makes a change, as the audit trail records it: the workstation's host name, its
// operating-system user and the program, read from the system rather than kept anywhere.
#pragma once

#include <string>

namespace audit {

struct Workstation {
  std::string host;     // Windows-1252
  std::string os_user;  // Windows-1252
  std::string program;  // the running program's name (horalis, horalisctl)
};

Workstation this_workstation();

}  // namespace audit
