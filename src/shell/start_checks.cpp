/*
 * Runs the gates that follow a log-in against the session's server. Each refusal ends the program
 * through SALIR.
 */
#include "shell/start_checks.h"

#include "shell/dialogs.h"
#include "shell/exit.h"
#include "shell/session.h"
#include "shell/user_checks.h"

namespace shell {

void check_version() {
  auto& s = session();
  const VersionCheck check = check_version_stamp(s.OSERVER);
  if (check == VersionCheck::kQueryFailed) {
    VERMEMO("ERROR==>" + s.OSERVER.Error());
    SALIR();
  }
  if (check == VersionCheck::kPasses) return;
  // An empty developer_user never matches, even when the user code is empty.
  const bool developer = !s.settings.developer_user.empty() && s.COD_USUARIO == s.settings.developer_user;
  // Answering yes still shows the new-version message and exits.
  if (developer && !CONFIRMA("Sistema modificado - Desea salir")) return;
  MSGBOX2(kNewVersionMessage);
  SALIR();
}

void record_login() {
  auto& s = session();
  if (!insert_login_row(s.OSERVER, s.COD_USUARIO, kLoginAction)) {
    MSGBOX2("Error al registrar su ingreso - reintente nuevamente");
    SALIR();
  }
}

}  // namespace shell
