#include "shifts/holiday_store.h"

#include "audit/tracked_change.h"

namespace shifts {
namespace {

std::vector<Holiday> holidays_of(db::ResultSet& rows) {
  std::vector<Holiday> holidays;
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    holidays.push_back({row.FieldGet("fecha").as_date(), row.FieldGet("descripcion").as_text()});
  }
  return holidays;
}

std::optional<std::vector<Holiday>> holidays_from(db::Server& server, const shell::ErrorReport& report,
                                                  const db::Sql& statement) {
  auto rows = shell::query_or_report(server, report, statement);
  if (!rows) return std::nullopt;
  return holidays_of(*rows);
}

audit::Rows holiday_rows(platform::Date date) { return {"feriados_asignacion", {{"fecha", date}}}; }

}  // namespace

std::optional<std::vector<Holiday>> read_holidays(db::Server& server, const shell::ErrorReport& report) {
  return holidays_from(server, report, db::Sql("select * from feriados_asignacion"));
}

std::optional<std::vector<Holiday>> read_holiday(db::Server& server, const shell::ErrorReport& report,
                                                 platform::Date date) {
  return holidays_from(server, report, db::Sql("select * from feriados_asignacion where fecha = ?", date));
}

bool insert_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& holiday) {
  return audit::run_recorded(server, report, holiday_rows(holiday.date),
                                db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, ?)",
                                        holiday.date, holiday.description))
      .has_value();
}

bool update_holiday(db::Server& server, const shell::ErrorReport& report, const Holiday& holiday) {
  return audit::run_recorded(
             server, report, holiday_rows(holiday.date),
             db::Sql("update feriados_asignacion set fecha = ?, descripcion = ? where fecha = ?", holiday.date,
                     holiday.description, holiday.date))
      .has_value();
}

bool delete_holiday(db::Server& server, const shell::ErrorReport& report, platform::Date date) {
  return audit::run_recorded(server, report, holiday_rows(date),
                             db::Sql("delete from feriados_asignacion where fecha = ?", date))
      .has_value();
}

}  // namespace shifts
