/*
 * Reads an employee's company name from the group row in tablas of type 4, giving empty text on a
 * failed statement or no row; one form uses the shared connection.
 */
#include "attendance/listing/company_name.h"

#include "db/sql.h"
#include "shell/session.h"

namespace attendance {

std::string NOMBRE_EMPRESA(db::Server& server, std::string_view rut) {
  auto result = server.Query(db::Sql(
      "select tablas.nombre_aux from tablas inner join operario on operario.codi_grupo = tablas.codigo_tab"
      " where tablas.tipo_tabla = 4 and operario.rut = ?",
      rut));
  if (result.NetErr() || result.LastRec() == 0) return {};
  return result.GetRow(1).FieldGet("nombre_aux").as_text();
}

std::string NOMBRE_EMPRESA(std::string_view rut) { return NOMBRE_EMPRESA(shell::session().OSERVER, rut); }

}  // namespace attendance
