#include "audit/workstation.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/text/codepage.h"

namespace audit {
namespace {

std::string host_name() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "?";
  return name;
}

// The account the process runs as; a login name the password file does not know (a container's
// numeric user) is written as its number.
std::string os_user() {
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) return entry->pw_name;
  return std::to_string(geteuid());
}

}  // namespace

Workstation this_workstation() {
  return {platform::utf8_to_ansi(host_name()), platform::utf8_to_ansi(os_user()), program_invocation_short_name};
}

}  // namespace audit
