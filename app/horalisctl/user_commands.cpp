// horalisctl usuario-agregar, usuario-clave, usuario-accesos and usuario-desactivar: users and
// their rights without SQL by hand, for a user with the configuration right.
#include <iostream>

#include "admin/user_changes.h"
#include "change_report.h"
#include "commands.h"
#include "login.h"
#include "messages.h"
#include "new_password.h"
#include "platform/text/codepage.h"
#include "shell/access_rights.h"
#include "shell/session.h"

namespace horalisctl {
namespace {

// What each user command needs: the open server connection, the acting user's code, and the target
// account already converted to Windows-1252.
struct Change {
  db::Server& server;
  std::string actor;    // the logged-in user
  std::string account;  // Windows-1252
};

// The session's user may change users; otherwise why not (UTF-8).
std::optional<Change> allowed_change(const Options& options, std::string& refused) {
  // user_holds fills refused with the reason, which the caller reports.
  if (!user_holds(shell::kRightConfig, refused)) return std::nullopt;
  auto& s = shell::session();
  // The account is converted once here, so every admin call below receives it in Windows-1252,
  // while messages keep using the UTF-8 form from options.
  return Change{s.OSERVER, s.COD_USUARIO, platform::utf8_to_ansi(options.account)};
}

}  // namespace

std::string check_user_command(const Options& o) {
  if (o.user.empty()) return "falta --usuario";
  if (o.account.empty()) return "falta --cuenta";
  return "";
}

std::string check_rights_command(const Options& o) {
  if (std::string error = check_user_command(o); !error.empty()) return error;
  // At least one change is required. A --secciones that is present counts even with an empty
  // value, because only its presence is tested.
  if (o.grant.empty() && o.revoke.empty() && !o.sections) return "usuario-accesos necesita --dar, --quitar o --secciones";
  // Naming the same right in both lists is refused, for example --dar x --quitar x. The comparison
  // is exact, so differences in case pass.
  for (const std::string& right : o.grant)
    for (const std::string& taken : o.revoke)
      if (right == taken) return "no se puede dar y quitar " + right + " a la vez";
  return "";
}

int run_add_user(const Options& options) {
  std::string refused;
  const auto change = allowed_change(options, refused);
  if (!change) return fail(refused);
  const auto exists = admin::user_exists(change->server, change->account);
  // user_exists gives no value when the query fails, and the reason is then read from the server
  // connection itself.
  if (!exists) return fail("Error: " + utf8(change->server.Error()));
  // An existing account goes to report_change as kAlreadyThere before any password is asked.
  if (*exists) return report_change(admin::ChangeEnd::kAlreadyThere, options.account, "");
  const auto password = ask_new_password();
  // When no password is obtained, the command ends with kFailed and prints no further message
  // here.
  if (!password) return kFailed;
  return report_change(admin::add_user(change->server, change->actor, change->account, *password), options.account,
                       "agregado: activo, puede entrar al sistema, sin otros accesos");
}

int run_set_password(const Options& options) {
  std::string refused;
  const auto change = allowed_change(options, refused);
  if (!change) return fail(refused);
  const auto exists = admin::user_exists(change->server, change->account);
  if (!exists) return fail("Error: " + utf8(change->server.Error()));
  // The account is checked before the password prompt, so nobody types a password for an account
  // that is not there.
  if (!*exists) return report_change(admin::ChangeEnd::kNoSuchUser, options.account, "");
  const auto password = ask_new_password();
  if (!password) return kFailed;
  return report_change(admin::set_password(change->server, change->actor, change->account, *password),
                       options.account, "con su clave nueva");
}

int run_edit_rights(const Options& options) {
  std::string refused;
  const auto change = allowed_change(options, refused);
  if (!change) return fail(refused);
  // The grant and revoke lists and the sections are passed as typed. Unlike the other commands, no
  // existence check is made here first.
  admin::RightsEdit edit{options.grant, options.revoke, options.sections};
  return report_change(admin::edit_rights(change->server, change->actor, change->account, edit), options.account,
                       "con sus accesos cambiados");
}

int run_deactivate_user(const Options& options) {
  std::string refused;
  const auto change = allowed_change(options, refused);
  if (!change) return fail(refused);
  // A user who deactivated himself could not undo it.
  if (change->account == change->actor) return fail("un usuario no puede desactivarse a sí mismo");
  // Reached only when the target account differs from the session's user code.
  return report_change(admin::deactivate_user(change->server, change->actor, change->account), options.account,
                       "desactivado");
}

}  // namespace horalisctl
