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

// With the clock code's chain locked: the statements that store the punch as the next link of
// its chain, and its audit row.
void seal(audit::PunchChains& chains, const std::string& clock_code, const Punch& punch, std::vector<db::Sql>& inserts,
          std::vector<audit::Change>& changes) {
  const audit::PunchValues values{clock_code, punch.date, punch.time, punch.entry ? "E" : "S", false, false};
  const audit::Link link = chains.store(values);
  inserts.push_back(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, n_sello, sello)"
                            " values (?, ?, ?, ?, false, ?, ?)",
                            clock_code, punch.date, punch.time, values.type, link.number, link.seal));
  changes.push_back({std::string(audit::kInserted), "marcas_reloj", minute_key(clock_code, punch), clock_code, "",
                     audit::link_text(link)});
}

void append(std::vector<db::Sql>& to, std::vector<db::Sql> statements) {
  for (db::Sql& statement : statements) to.push_back(std::move(statement));
}

// The statements of the first round trip of a store of the clock code's punches: its chain's
// head, locked (none when the chain has not begun).
std::vector<db::Sql> chain_read(const std::string& clock_code) {
  return {*audit::PunchChains().lock_statement({clock_code})};
}

// From the chain's head read with the start of the transaction: the statements that store the
// punches of a day, sealed in turn, with their audit rows and the chain's new head.
std::vector<db::Sql> sealed_inserts(db::ResultSet& head, const std::string& clock_code,
                                    const std::vector<Punch>& punches) {
  audit::PunchChains chains;
  chains.take_heads({clock_code}, head);
  std::vector<db::Sql> statements;
  std::vector<audit::Change> changes;
  for (const Punch& punch : punches) seal(chains, clock_code, punch, statements, changes);
  append(statements, audit::record_statements(changes));
  append(statements, chains.write_statements());
  return statements;
}

// The select that reads the minute's punches with their links, locking them.
db::Sql minute_read(const std::string& clock_code, const Punch& punch, MinuteRows rows) {
  db::Sql select("select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio from marcas_reloj");
  add_minute_rows(select, clock_code, punch, rows);
  select.add(" for update");
  return select;
}

// The deletion links of the minute's punches read by minute_read, and their text for the audit row.
std::string seal_removals(audit::PunchChains& chains, db::ResultSet& found) {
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
  return audit::run_in_two_round_trips(server, report, chain_read(clock_code),
                                       [&](std::vector<db::ResultSet>& read) -> platform::Result<std::vector<db::Sql>> {
                                         return sealed_inserts(read[0], clock_code, {punch});
                                       });
}

PunchesStore store_manual_punches(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                                  const std::vector<Punch>& punches) {
  db::Transaction transaction(server, chain_read(clock_code));
  if (!transaction.started() || !transaction.first().ok()) {
    if (report) report(server.Error());
    return PunchesStore::kNotStored;
  }
  switch (transaction.commit_after(sealed_inserts(transaction.first().results[0], clock_code, punches))) {
    case db::Transaction::Commit::kDone: return PunchesStore::kStored;
    case db::Transaction::Commit::kUnknown: server.Error(); return PunchesStore::kUnknown;
    case db::Transaction::Commit::kRefused: break;
  }
  if (report) report(server.Error());
  return PunchesStore::kNotStored;
}

shell::Change delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                            const Punch& punch, MinuteRows rows) {
  bool none_there = false;
  std::vector<db::Sql> reads = chain_read(clock_code);
  reads.push_back(minute_read(clock_code, punch, rows));
  const bool deleted = audit::run_in_two_round_trips(
      server, report, reads, [&](std::vector<db::ResultSet>& read) -> platform::Result<std::vector<db::Sql>> {
        audit::PunchChains chains;
        chains.take_heads({clock_code}, read[0]);
        const std::string before = seal_removals(chains, read[1]);
        none_there = before.empty();
        if (none_there) return platform::Result<std::vector<db::Sql>>::failure(shell::stale_row_text());
        db::Sql statement("delete from marcas_reloj");
        add_minute_rows(statement, clock_code, punch, rows);
        std::vector<db::Sql> statements;
        statements.push_back(std::move(statement));
        append(statements, chains.write_statements());
        append(statements, audit::record_statements({{std::string(audit::kDeleted), "marcas_reloj",
                                                      minute_key(clock_code, punch), clock_code, before, ""}}));
        return statements;
      });
  if (deleted) return shell::Change::kStored;
  return none_there ? shell::Change::kStale : shell::Change::kNotStored;
}

bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows) {
  return punch.same_minute(deleted) && (rows == MinuteRows::kEvery || punch.manual);
}

}  // namespace employees
