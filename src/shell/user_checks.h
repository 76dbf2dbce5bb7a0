// The log-in checks that need no screen: the user and password, the version gate and the audit
// row. The log-in screen shows their refusals in message boxes; the command-line tool prints them.
#pragma once

#include <string>
#include <string_view>

#include "db/server.h"

namespace shell {

enum class UserCheck { kAccepted, kQueryFailed, kWrongPassword, kInactive, kNotAuthorised };

// Looks the user up by code and compares its stored hash (the server's password()) with the
// typed password's (both Windows-1252, as typed) here: neither the password nor its hash is
// ever sent.
UserCheck check_user(db::Server& server, const std::string& user, const std::string& password);

// What the log-in says for each refusal (Windows-1252); empty for kAccepted.
std::string user_check_message(UserCheck check);

enum class VersionCheck { kPasses, kQueryFailed, kOtherVersion };

// Compares the build's stamp with the one the database expects.
VersionCheck check_version_stamp(db::Server& server);

// Windows-1252.
extern const std::string_view kNewVersionMessage;

// Inserts the audit row of a log-in by `user` (trimmed, lower case), stamped with the
// workstation's clock; false when the server refused it.
bool insert_login_row(db::Server& server, const std::string& user, const std::string& action);

inline constexpr const char* kLoginAction = "Ingreso sistema HORALIS";

}  // namespace shell
