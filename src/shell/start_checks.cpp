#include "shell/start_checks.h"

#include "db/sql.h"
#include "platform/clock.h"
#include "shell/dialogs.h"
#include "shell/exit.h"
#include "shell/session.h"

namespace shell {

namespace {

constexpr const char* kNewVersion = "Existe una nueva versi\xF3n de este sistema - debe actualizarla para continuar";

bool version_passes(const db::ResultSet& result, const std::string& stored) {
  const std::string stamp = VERSIONEXE();
  return result.LastRec() > 0 && stored.compare(0, stamp.size(), stamp) == 0;
}

}  // namespace

void check_version() {
  auto& s = session();
  auto result = s.OSERVER.Query(db::Sql("select version_sistema_horalis from paramet"));
  if (result.NetErr()) {
    VERMEMO("ERROR==>" + s.OSERVER.Error());
    SALIR();
  }
  const std::string stored = result.GetRow(1).FieldGet(1).as_text();
  if (version_passes(result, stored)) return;
  const bool developer = !s.settings.developer_user.empty() && s.COD_USUARIO == s.settings.developer_user;
  if (developer && !CONFIRMA("Sistema modificado - Desea salir")) return;
  MSGBOX2(kNewVersion);
  SALIR();
}

void record_login() {
  auto& s = session();
  auto& clock = platform::clock();
  const std::string moment = clock.today().dmy_short() + "  " + clock.hhmm();
  auto result = s.OSERVER.Query(db::Sql("insert into accesos (usuario, acceso, accion) values (?, ?, ?)",
                                        s.COD_USUARIO, moment, "Ingreso sistema HORALIS"));
  if (result.NetErr()) {
    s.OSERVER.Error();
    MSGBOX2("Error al registrar su ingreso - reintente nuevamente");
    SALIR();
  }
}

}  // namespace shell
