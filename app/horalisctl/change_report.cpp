/*
 * Turns the end of a user change into a message and an exit status. A stored change and an
 * already-existing user print to standard output and return 0, and every other end goes through
 * fail. For kUnknown the connection dropped during the commit, so the message tells the user to
 * check the account.
 */
#include "change_report.h"

#include <iostream>

#include "messages.h"
#include "shell/session.h"

namespace horalisctl {

int report_change(admin::ChangeEnd end, const std::string& account, const std::string& done) {
  using End = admin::ChangeEnd;
  switch (end) {
    case End::kStored:
      std::cout << "Usuario " << account << " " << done << "\n";
      return 0;
    case End::kAlreadyThere:
      std::cout << "El usuario " << account << " ya existe; no se cambió nada\n";
      return 0;
    case End::kNoSuchUser: return fail("no existe el usuario " + account + "; no se cambió nada");
    case End::kOthersThere:
      return fail("la base de datos ya tiene usuarios: agréguelo con horalisctl usuario-agregar");
    case End::kRefused: return fail("Error: " + utf8(shell::session().OSERVER.Error()) + "; no se cambió nada");
    case End::kUnknown:
      return fail("se perdió la conexión al confirmar (" + utf8(shell::session().OSERVER.Error()) +
                  "): no se sabe si se guardó; revise el usuario " + account);
  }
  // Reached only for a value outside the listed enumerators.
  return kFailed;
}

}  // namespace horalisctl
