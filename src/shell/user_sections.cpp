/*
 * Queries the work sections, the rows of `tablas` with tipo_tabla 7. Visibility comes from one
 * shared condition, which tests the section code against the user's access list in `usuarios`.
 * Both lookups return the server's error text when the statement fails.
 */
#include "shell/user_sections.h"

namespace shell {
namespace {

constexpr int kSectionTable = 7;  // `tipo_tabla` of the work sections in `tablas`

}  // namespace

// The subquery is bound to the user and tested once for each candidate row. The section code
// column is passed as an identifier, so instr() looks for that row's code inside the list.
void add_visible_section_condition(db::Sql& statement, const db::Ident& code_column, std::string_view user) {
  statement.add(" and instr((select acc_seccion_horalis from usuarios where usuario = ?), ?) > 0", std::string(user),
                code_column);
}

platform::Result<std::vector<Section>> visible_sections(db::Server& server, std::string_view user) {
  db::Sql statement("select * from tablas where tipo_tabla = ?", kSectionTable);
  add_visible_section_condition(statement, db::Ident("codigo_tab"), user);
  statement.add(" order by nombre_tab");
  db::ResultSet result = server.Query(statement);
  if (result.NetErr()) return platform::Result<std::vector<Section>>::failure(server.Error());
  std::vector<Section> sections;
  // Each remaining row becomes one Section, in the name order the statement asked for.
  for (; !result.Eof(); result.Skip()) {
    const db::Row row = result.GetRow();
    sections.push_back({row.FieldGet("codigo_tab").as_number().integer(), row.FieldGet("nombre_tab").as_text()});
  }
  return sections;
}

platform::Result<bool> section_exists(db::Server& server, long long code) {
  db::ResultSet result =
      server.Query(db::Sql("select codigo_tab from tablas where tipo_tabla = ? and codigo_tab = ?", kSectionTable, code));
  if (result.NetErr()) return platform::Result<bool>::failure(server.Error());
  // Ignores visibility: this tells only whether any section row has that code.
  return result.LastRec() > 0;
}

}  // namespace shell
