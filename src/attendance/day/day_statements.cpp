/*
 * Writes the from, where and order by parts shared by the day queries. Each operand is either a
 * bound value or a column taken from the surrounding statement.
 */
#include "attendance/day/day_statements.h"

namespace attendance {
namespace {

// A value becomes a placeholder bound to the statement. Program text is written in as it is, so it
// can name another table's column.
void add_operand(db::Sql& sql, const Operand& operand) {
  if (const auto* value = std::get_if<db::Value>(&operand))
    sql.add("?", *value);
  else
    sql.add(std::get<db::SqlText>(operand));
}

}  // namespace

void add_shift_assignments(db::Sql& sql, const Operand& rut, const Operand& day) {
  sql.add(" from turnos_definicion inner join turnos_asignacion"
          " on turnos_definicion.codi_turno = turnos_asignacion.codi_turno"
          " where turnos_asignacion.rut = ");
  add_operand(sql, rut);
  sql.add(" and turnos_asignacion.fecha_inicio <= ");
  add_operand(sql, day);
  sql.add(" and turnos_asignacion.fecha_fin >= ");
  add_operand(sql, day);
  sql.add(" order by turnos_asignacion.fecha_inicio desc");
}

void add_day_leaves(db::Sql& sql, const Operand& rut, const Operand& day) {
  sql.add(" from permisos_asignacion inner join permisos_definicion"
          " on permisos_asignacion.codi_permiso = permisos_definicion.codi_permiso"
          " where permisos_asignacion.rut = ");
  add_operand(sql, rut);
  sql.add(" and permisos_asignacion.fecha_inicio <= ");
  add_operand(sql, day);
  sql.add(" and permisos_asignacion.fecha_fin >= ");
  add_operand(sql, day);
  sql.add(" order by permisos_asignacion.fecha_inicio desc, permisos_asignacion.hora_inicio desc,"
          " permisos_asignacion.n_permiso desc");
}

void add_item_seconds(db::Sql& sql, const Operand& item) {
  // addtime with zero reads the item the way the server reads durations. Its seconds are then
  // turned into text by concat.
  sql.add("concat(time_to_sec(addtime('00:00:00', ");
  add_operand(sql, item);
  sql.add(")))");
}

}  // namespace attendance
