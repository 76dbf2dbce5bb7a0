#include "employees/browser/employee_list_query.h"

#include <vector>

#include "shell/text_routines.h"
#include "shell/user_sections.h"

namespace employees {
namespace {

void add_name_condition(db::Sql& query, const EmployeeSearch& search) {
  const std::string text = platform::to_ansi(search.text);
  if (text.empty()) return;
  if (search.mode == SearchMode::kPrefix) {
    query.add(" and o.nom_oper like ?", like_text(text) + "%");
    return;
  }
  const std::vector<std::string> words = shell::CTOARR(text);
  if (words.size() == 1) {
    const std::string anywhere = "%" + like_text(words.front()) + "%";
    query.add(" and (o.nom_oper like ? or o.rut like ?)", anywhere, anywhere);
    return;
  }
  for (const std::string& word : words) query.add(" and o.nom_oper like ?", "%" + like_text(word) + "%");
}

}  // namespace

std::string like_text(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

db::Sql employee_query(const EmployeeSearch& search) {
  db::Sql query(
      "select o.rut, o.digito_verif, o.codi_oper, o.nom_oper, o.codi_grupo,"
      " s.nombre_tab as seccion_trabajo, l.nombre_tab as lugar_trabajo, o.ope_activo"
      " from operario o"
      " left join tablas s on s.codigo_tab = o.codi_seccion and s.tipo_tabla = 7"
      " left join tablas l on l.codigo_tab = o.codi_lugar and l.tipo_tabla = 8"
      " where o.ope_activo = true");
  shell::add_visible_section_condition(query, db::Ident("codi_seccion"), search.user);
  add_name_condition(query, search);
  if (!search.section.empty()) query.add(" and o.codi_seccion = ?", search.section);
  query.add(" order by o.nom_oper");
  return query;
}

}  // namespace employees
