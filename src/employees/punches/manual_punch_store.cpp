#include "employees/punches/manual_punch_store.h"

#include "audit/punch_chains.h"
#include "audit/recorded_work.h"
#include "audit/trail.h"
#include "db/transaction.h"
#include "platform/text/trim.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

Punch punch_of(const db::Row& row) {
  return {row.FieldGet("fecha").as_date(), shell::pad_right(row.FieldGet("hora").as_text(), 5),
          platform::trim(row.FieldGet("tipo").as_text()) == "E", !row.FieldGet("l_original").as_bool()};
}

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

// Which punches a deletion of the minute takes, for the select that reads them and the
// delete that removes them alike.
void add_minute_rows(db::Sql& statement, const std::string& clock_code, const Punch& punch, MinuteRows rows) {
  statement.add(" where rut = ? and fecha = ? and hora = ?", clock_code, punch.date, punch.time);
  // A manual deletion must not reach clock punches of the same minute: removing those takes a
  // right the manual path does not ask for.
  if (rows == MinuteRows::kManualOnly) statement.add(" and l_original = false");
}

std::string minute_key(const std::string& clock_code, const Punch& punch) {
  return "rut=" + clock_code + "; fecha=" + punch.date.dmy() + "; hora=" + punch.time;
}

// Inside the caller's transaction, with the clock code's chain locked: the punch as the next
// link of its chain, and its audit row.
platform::Status insert_sealed(db::Server& server, audit::PunchChains& chains, const std::string& clock_code,
                               const Punch& punch) {
  const audit::PunchValues values{clock_code, punch.date, punch.time, punch.entry ? "E" : "S", false, false};
  const audit::Link link = chains.store(values);
  if (server
          .Query(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, n_sello, sello)"
                         " values (?, ?, ?, ?, false, ?, ?)",
                         clock_code, punch.date, punch.time, values.type, link.number, link.seal))
          .NetErr())
    return failure(server);
  return audit::record(server, {std::string(audit::kInserted), "marcas_reloj", minute_key(clock_code, punch),
                                clock_code, "", audit::link_text(link)});
}

// Inside the caller's transaction: the punches of a day, sealed in turn, and the chain's new head.
platform::Status insert_all_sealed(db::Server& server, const std::string& clock_code,
                                   const std::vector<Punch>& punches) {
  audit::PunchChains chains;
  if (auto locked = chains.lock(server, {clock_code}); !locked) return locked;
  for (const Punch& punch : punches)
    if (auto stored = insert_sealed(server, chains, clock_code, punch); !stored) return stored;
  return chains.write(server);
}

// The deletion links of the minute's punches, and their text for the audit row; locks them.
platform::Result<std::string> seal_removals(db::Server& server, audit::PunchChains& chains,
                                            const std::string& clock_code, const Punch& punch, MinuteRows rows) {
  db::Sql select("select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio from marcas_reloj");
  add_minute_rows(select, clock_code, punch, rows);
  select.add(" for update");
  db::ResultSet found = server.Query(select);
  if (found.NetErr()) return failure(server);
  std::string before;
  for (long n = 1; n <= found.LastRec(); ++n)
    before += (n > 1 ? "\n" : "") + audit::link_text(chains.remove(audit::stored_link(found.GetRow(n))));
  return before;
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
  return audit::run_in_transaction(server, report, [&] { return insert_all_sealed(server, clock_code, {punch}); });
}

PunchesStore store_manual_punches(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                                  const std::vector<Punch>& punches) {
  db::Transaction transaction(server);
  if (!shell::started_or_report(transaction, server, report)) return PunchesStore::kNotStored;
  if (auto stored = insert_all_sealed(server, clock_code, punches); !stored) {
    if (report) report(stored.error());
    return PunchesStore::kNotStored;
  }
  switch (shell::commit_or_report(transaction, server, report)) {
    case db::Transaction::Commit::kDone: return PunchesStore::kStored;
    case db::Transaction::Commit::kUnknown: return PunchesStore::kUnknown;
    case db::Transaction::Commit::kRefused: break;
  }
  return PunchesStore::kNotStored;
}

shell::Change delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                            const Punch& punch, MinuteRows rows) {
  bool none_there = false;
  const bool deleted = audit::run_in_transaction(server, report, [&]() -> platform::Status {
    audit::PunchChains chains;
    if (auto locked = chains.lock(server, {clock_code}); !locked) return locked;
    auto before = seal_removals(server, chains, clock_code, punch, rows);
    if (!before) return before.status();
    none_there = before.value().empty();
    if (none_there) return platform::Status::failure(shell::stale_row_text());
    db::Sql statement("delete from marcas_reloj");
    add_minute_rows(statement, clock_code, punch, rows);
    if (server.Query(statement).NetErr()) return failure(server);
    if (auto written = chains.write(server); !written) return written;
    return audit::record(server, {std::string(audit::kDeleted), "marcas_reloj", minute_key(clock_code, punch),
                                  clock_code, before.value(), ""});
  });
  if (deleted) return shell::Change::kStored;
  return none_there ? shell::Change::kStale : shell::Change::kNotStored;
}

bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows) {
  return punch.same_minute(deleted) && (rows == MinuteRows::kEvery || punch.manual);
}

}  // namespace employees
