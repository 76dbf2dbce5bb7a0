/*
 * Builds the leave report's parameterised statement from a LeaveSearch and turns each returned row
 * into the six grid texts. The select list fixes the field positions leave_grid_row reads, so the
 * two must change together.
 */
#include "leaves/report/leave_search.h"

#include "platform/text/trim.h"

namespace leaves {
namespace {

// Cut at every blank: blanks in a row give empty words, which every name contains.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    // At the last word blank is npos and the length is huge, so substr takes the rest: "ANA PEREZ"
    // gives ANA, then PEREZ.
    words.push_back(text.substr(start, blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

std::string moment(const db::Value& date, const db::Value& hour) {
  return date.as_date().dmy() + "  " + hour.as_text();
}

}  // namespace

db::Sql leave_search_statement(const LeaveSearch& search) {
  db::Sql sql(
      "select a.fecha_inicio, a.hora_inicio, a.fecha_fin, a.hora_fin, d.desc_permiso, a.usuario, o.nom_oper, "
      "a.observaciones from permisos_asignacion a "
      "inner join permisos_definicion d on d.codi_permiso = a.codi_permiso "
      "inner join operario o on o.rut = a.rut where ");
  if (search.strict)
    sql.add("a.fecha_inicio >= ? and a.fecha_fin <= ?", search.from, search.to);
  else
    sql.add("(a.fecha_inicio between ? and ? or a.fecha_fin between ? and ?)", search.from, search.to, search.from,
            search.to);
  if (!platform::trim(search.type_code).empty()) sql.add(" and a.codi_permiso = ?", search.type_code);
  // An empty filter adds nothing; one made only of blanks still adds empty words.
  if (!search.words.empty())
    for (const std::string& word : words_of(search.words)) sql.add(" and instr(o.nom_oper, ?) > 0", word);
  sql.add(" order by a.fecha_inicio, a.fecha_fin");
  return sql;
}

std::vector<std::string> leave_grid_row(const db::Row& row) {
  // FieldGet counts from 1 along the select list: 1 to 4 are start date, start hour, end date and
  // end hour; 5 to 8 are type, user, employee and observations.
  return {moment(row.FieldGet(1), row.FieldGet(2)),   moment(row.FieldGet(3), row.FieldGet(4)),
          platform::trim(row.FieldGet(5).as_text()),  platform::trim(row.FieldGet(6).as_text()),
          platform::trim(row.FieldGet(7).as_text()),  platform::trim(row.FieldGet(8).as_text())};
}

}  // namespace leaves
