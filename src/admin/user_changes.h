// Changes to Horalis users and their rights. Every one of them reaches the database through
// store_user_change, in its own transaction, so that each is recorded like the program's other
// changes in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/server.h"
#include "db/sql.h"

namespace admin {

enum class ChangeEnd {
  kStored,
  kNoSuchUser,   // the statement matched no row: nothing stored
  kAlreadyThere, // a user of that name exists: nothing stored
  kOthersThere,  // the first user was asked of a database that has users: nothing stored
  kRefused,      // the server refused a statement or the commit: nothing stored (see Error())
  kUnknown,      // the connection was lost during the commit: read the user back to know
};

// Runs `statements` (inserts or updates of the one row of `account` in `usuarios`) on behalf of
// `actor`, together in one transaction. A statement that matches no row stores nothing.
ChangeEnd store_user_change(db::Server& server, const std::string& actor, const std::string& account,
                            const std::vector<db::Sql>& statements);

// Whether `account` is a user, and whether there is any user; nothing when the server did not
// say (see Error()).
std::optional<bool> user_exists(db::Server& server, const std::string& account);
std::optional<bool> any_user(db::Server& server);

// The rights a user may be given, each a logical column of `usuarios`: the access to the
// system, full access, and the rights of the catalogue.
const std::vector<std::string>& grantable_rights();
bool is_grantable_right(std::string_view right);

// A new active user who may enter the system, without any other right; the password as the
// log-in checks it (the hash the server's password() gives of it, Windows-1252).
ChangeEnd add_user(db::Server& server, const std::string& actor, const std::string& account,
                   const std::string& password);

// The first user of a database without users: active, with every right and full access.
// kAlreadyThere when the user exists; kOthersThere when other users do.
ChangeEnd add_first_user(db::Server& server, const std::string& account, const std::string& password);

ChangeEnd set_password(db::Server& server, const std::string& actor, const std::string& account,
                       const std::string& password);
struct RightsEdit {
  std::vector<std::string> grant, revoke;  // rights of grantable_rights()
  std::optional<std::string> sections;     // the codes of the sections the user sees, "1,2,7"
};
// Every change of the edit lands, or none.
ChangeEnd edit_rights(db::Server& server, const std::string& actor, const std::string& account, const RightsEdit& edit);
ChangeEnd deactivate_user(db::Server& server, const std::string& actor, const std::string& account);

}  // namespace admin
