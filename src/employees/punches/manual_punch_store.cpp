#include "employees/punches/manual_punch_store.h"

#include "db/transaction.h"
#include "platform/text/trim.h"
#include "shell/text_routines.h"

namespace employees {

namespace {

Punch punch_of(const db::Row& row) {
  return {row.FieldGet("fecha").as_date(), shell::pad_right(row.FieldGet("hora").as_text(), 5),
          platform::trim(row.FieldGet("tipo").as_text()) == "E", !row.FieldGet("l_original").as_bool()};
}

}  // namespace

std::optional<std::vector<Punch>> newest_punches(db::Server& server, const shell::ErrorReport& report,
                                                 const std::string& clock_code) {
  return shell::rows_or_report<Punch>(
      server, report,
      db::Sql("select * from marcas_reloj where rut = ? order by fecha desc, hora desc limit ?", clock_code,
              kListedPunches),
      punch_of);
}

bool store_manual_punch(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                        const Punch& punch) {
  return shell::run_or_report(
      server, report,
      db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values (?, ?, ?, ?, false)", clock_code,
              punch.date, punch.time, punch.entry ? "E" : "S"));
}

PunchesStore store_manual_punches(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                                  const std::vector<Punch>& punches) {
  db::Transaction transaction(server);
  if (!shell::started_or_report(transaction, server, report)) return PunchesStore::kNotStored;
  for (const Punch& punch : punches)
    if (!store_manual_punch(server, report, clock_code, punch)) return PunchesStore::kNotStored;
  switch (shell::commit_or_report(transaction, server, report)) {
    case db::Transaction::Commit::kDone: return PunchesStore::kStored;
    case db::Transaction::Commit::kUnknown: return PunchesStore::kUnknown;
    case db::Transaction::Commit::kRefused: break;
  }
  return PunchesStore::kNotStored;
}

shell::Change delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                   const Punch& punch, MinuteRows rows) {
  db::Sql statement("delete from marcas_reloj where rut = ? and fecha = ? and hora = ?", clock_code, punch.date,
                    punch.time);
  // A manual deletion must not reach clock punches of the same minute: removing those takes a
  // right the manual path does not ask for.
  if (rows == MinuteRows::kManualOnly) statement.add(" and l_original = false");
  return shell::change_or_report(server, report, statement);
}

bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows) {
  return punch.same_minute(deleted) && (rows == MinuteRows::kEvery || punch.manual);
}

}  // namespace employees
