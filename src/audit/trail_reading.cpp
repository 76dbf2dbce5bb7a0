/*
 * Reads the audit trail for display. trail_statement builds the select from a filter, and
 * read_trail turns each row into a TrailRow. trail_headings and trail_fields give twelve headings
 * and twelve field texts in the same order. employee_keys lists the rut values under which one
 * employee's rows may be filed. They are the rut itself, the code shell::CODIRELOJ makes for each
 * operario row, and that row's stored codi_reloj.
 */
#include "audit/trail_reading.h"

#include "platform/text/trim.h"
#include "shell/text_routines.h"

namespace audit {
namespace {

// Trailing blanks are trimmed from CHAR padding.
std::string text(const db::Row& row, const char* column) { return platform::trim_right(row.FieldGet(column).as_text()); }

TrailRow trail_row(const db::Row& row) {
  return {row.FieldGet("n_auditoria").as_number().integer(),
          text(row, "momento"),
          text(row, "usuario"),
          text(row, "estacion"),
          text(row, "usuario_so"),
          text(row, "programa"),
          text(row, "accion"),
          text(row, "tabla"),
          text(row, "clave"),
          text(row, "rut"),
          row.FieldGet("antes").as_text(),
          row.FieldGet("despues").as_text()};
}

db::Sql trail_statement(const TrailFilter& filter) {
  db::Sql statement(
      "select n_auditoria, date_format(fecha_hora, '%d/%m/%Y %H:%i:%s') as momento, usuario, estacion, usuario_so,"
      " programa, accion, tabla, clave, rut, antes, despues from auditoria where true");
  if (!filter.from.empty()) statement.add(" and fecha_hora >= ?", filter.from);
  // The upper bound is the day after `to`, exclusive, so every moment of the `to` day is included.
  if (!filter.to.empty()) statement.add(" and fecha_hora < ?", filter.to + 1);
  if (!filter.user.empty()) statement.add(" and usuario = ?", filter.user);
  if (!filter.table.empty()) statement.add(" and tabla = ?", filter.table);
  if (!filter.ruts.empty()) {
    statement.add(" and rut in (?", filter.ruts.front());
    for (std::size_t i = 1; i < filter.ruts.size(); ++i) statement.add(", ?", filter.ruts[i]);
    statement.add(")");
  }
  statement.add(" order by n_auditoria");
  return statement;
}

}  // namespace

const std::vector<std::string>& trail_headings() {
  // Kept parallel to trail_fields: the same twelve entries in the same order.
  static const std::vector<std::string> kHeadings = {"n", "fecha_hora", "usuario", "estacion", "usuario_so", "programa",
                                                     "accion", "tabla", "clave", "rut", "antes", "despues"};
  return kHeadings;
}

std::vector<std::string> trail_fields(const TrailRow& r) {
  return {std::to_string(r.number), r.moment, r.user, r.host, r.os_user, r.program, r.action, r.table, r.key, r.rut,
          r.before, r.after};
}

platform::Result<std::vector<TrailRow>> read_trail(db::Server& server, const TrailFilter& filter) {
  db::ResultSet rows = server.Query(trail_statement(filter));
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  std::vector<TrailRow> trail;
  trail.reserve(static_cast<std::size_t>(rows.LastRec()));
  for (long n = 1; n <= rows.LastRec(); ++n) trail.push_back(trail_row(rows.GetRow(n)));
  return trail;
}

platform::Result<std::vector<std::string>> employee_keys(db::Server& server, const std::string& rut) {
  db::ResultSet rows = server.Query(db::Sql("select codi_oper, codi_reloj from operario where rut = ?", rut));
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  // The plain rut comes first, then two possible codes for each matching operario row.
  std::vector<std::string> keys{rut};
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    keys.push_back(shell::CODIRELOJ(rut, static_cast<double>(row.FieldGet("codi_oper").as_number().integer())));
    // An empty codi_reloj adds no key.
    if (const std::string stored = text(row, "codi_reloj"); !stored.empty()) keys.push_back(stored);
  }
  return keys;
}

}  // namespace audit
