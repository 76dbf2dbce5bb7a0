/*
 * Builds the list's select: active employees, with the section and place names joined from tablas.
 * The user's visible sections, the search text over nom_oper and rut, and any chosen section then
 * narrow the rows, which are ordered by nom_oper.
 */
#include "employees/browser/employee_list_query.h"

#include "shell/user_sections.h"

namespace employees {

db::Sql employee_query(const EmployeeSearch& search) {
  db::Sql query(
      "select o.rut, o.digito_verif, o.codi_oper, o.nom_oper, o.codi_grupo,"
      " s.nombre_tab as seccion_trabajo, l.nombre_tab as lugar_trabajo, o.ope_activo"
      " from operario o"
      " left join tablas s on s.codigo_tab = o.codi_seccion and s.tipo_tabla = 7"
      " left join tablas l on l.codigo_tab = o.codi_lugar and l.tipo_tabla = 8"
      " where o.ope_activo = true");
  shell::add_visible_section_condition(query, db::Ident("codi_seccion"), search.user);
  shell::add_search_condition(query, search.text, search.mode, db::Ident("nom_oper"), db::Ident("rut"));
  // The section code is passed as a bound parameter; an empty one adds no condition.
  if (!search.section.empty()) query.add(" and o.codi_seccion = ?", search.section);
  query.add(" order by o.nom_oper");
  return query;
}

}  // namespace employees
