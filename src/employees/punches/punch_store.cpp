#include "employees/punches/punch_store.h"

#include "platform/text/trim.h"
#include "shell/text_routines.h"

namespace employees {

std::optional<std::vector<Punch>> newest_punches(db::Server& server, const shell::ErrorReport& report,
                                                 const std::string& clock_code) {
  auto result = shell::query_or_report(
      server, report,
      db::Sql("select * from marcas_reloj where rut = ? order by fecha desc, hora desc limit ?", clock_code,
              kListedPunches));
  if (!result) return std::nullopt;
  std::vector<Punch> punches;
  punches.reserve(static_cast<std::size_t>(result->LastRec()));
  for (long n = 1; n <= result->LastRec(); ++n) {
    const db::Row row = result->GetRow(n);
    punches.push_back({row.FieldGet("fecha").as_date(), shell::pad_right(row.FieldGet("hora").as_text(), 5),
                       platform::trim(row.FieldGet("tipo").as_text()) == "E", !row.FieldGet("l_original").as_bool()});
  }
  return punches;
}

bool store_manual_punch(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                        const Punch& punch) {
  return shell::query_or_report(
             server, report,
             db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values (?, ?, ?, ?, false)",
                     clock_code, punch.date, punch.time, punch.entry ? "E" : "S"))
      .has_value();
}

bool delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                   const Punch& punch, MinuteRows rows) {
  db::Sql statement("delete from marcas_reloj where rut = ? and fecha = ? and hora = ?", clock_code, punch.date,
                    punch.time);
  // A manual deletion must not reach clock punches of the same minute: removing those takes a
  // right the manual path does not ask for.
  if (rows == MinuteRows::kManualOnly) statement.add(" and l_original = false");
  return shell::query_or_report(server, report, statement).has_value();
}

bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows) {
  return punch.same_minute(deleted) && (rows == MinuteRows::kEvery || punch.manual);
}

}  // namespace employees
