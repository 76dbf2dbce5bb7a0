/*
 * Reads an employee's newest clock punches, stores a manual punch, and deletes the punches of one
 * minute. Each change runs in one transaction. The transaction first locks the employee's seal
 * chains, then changes marcas_reloj, then writes the chains back, and last records an audit row
 * that is keyed by minute_key. A deletion first reads and locks the rows it will remove through
 * seal_removals, then deletes them with the same condition from add_minute_rows. deleted_with
 * applies that same rule to a listed punch, so a caller can tell which punches a deletion took.
 */
#include "employees/punches/punch_store.h"

#include "audit/punch_chains.h"
#include "audit/recorded_work.h"
#include "audit/trail.h"
#include "platform/text/trim.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

// Which punches a deletion of the minute takes, for the select that reads them and the
// delete that removes them alike.
void add_minute_rows(db::Sql& statement, const std::string& clock_code, const Punch& punch, MinuteRows rows) {
  // Binds, in order, the clock code, the date and the time. Together these pick every punch of one
  // minute, whether it came from the clock or was entered by hand.
  statement.add(" where rut = ? and fecha = ? and hora = ?", clock_code, punch.date, punch.time);
  // A manual deletion must not reach clock punches of the same minute: removing those takes a
  // right the manual path does not ask for.
  if (rows == MinuteRows::kManualOnly) statement.add(" and l_original = false");
}

// The audit row's key for the minute, with the date in day-month-year order. Insertions and
// deletions of the same minute share this key.
std::string minute_key(const std::string& clock_code, const Punch& punch) {
  return "rut=" + clock_code + "; fecha=" + punch.date.dmy() + "; hora=" + punch.time;
}

// The deletion links of the minute's punches, and their text for the audit row; locks them.
platform::Result<std::string> seal_removals(db::Server& server, audit::PunchChains& chains,
                                            const std::string& clock_code, const Punch& punch, MinuteRows rows) {
  // Selects the columns that audit::stored_link reads from a row. The later "for update" locks
  // these rows, so the delete that follows removes exactly the rows whose links were taken out
  // here.
  db::Sql select("select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio from marcas_reloj");
  add_minute_rows(select, clock_code, punch, rows);
  select.add(" for update");
  db::ResultSet found = server.Query(select);
  if (found.NetErr()) return failure(server);
  std::string before;
  // Removes each row's link from the chains and joins the link texts with newlines. When no row
  // matches, the result is empty, and delete_minute takes that to mean nothing was deleted.
  for (long n = 1; n <= found.LastRec(); ++n)
    before += (n > 1 ? "\n" : "") + audit::link_text(chains.remove(audit::stored_link(found.GetRow(n))));
  return before;
}

}  // namespace

// At most kListedPunches rows are read, newest date first and, within a date, newest time first.
// Returns nothing when the query failed; the failure is told through `report`.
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
    // The time is padded to 5 characters. Only a type of "E" counts as an entry; any other type is
    // an exit. A punch counts as manual when l_original is false.
    punches.push_back({row.FieldGet("fecha").as_date(), shell::pad_right(row.FieldGet("hora").as_text(), 5),
                       platform::trim(row.FieldGet("tipo").as_text()) == "E", !row.FieldGet("l_original").as_bool()});
  }
  return punches;
}

bool store_manual_punch(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                        const Punch& punch) {
  // The stored type is "E" for an entry and "S" for an exit; the same text goes into the insert
  // below.
  const audit::PunchValues values{clock_code, punch.date, punch.time, punch.entry ? "E" : "S", false, false};
  return audit::run_in_transaction(server, report, [&]() -> platform::Status {
    audit::PunchChains chains;
    // The chains are locked before a link is made, so the link number and seal follow the chain as
    // it is stored in the database.
    if (auto locked = chains.lock(server, {clock_code}); !locked) return locked;
    const audit::Link link = chains.store(values);
    if (server
            .Query(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, n_sello, sello)"
                           " values (?, ?, ?, ?, false, ?, ?)",
                           clock_code, punch.date, punch.time, values.type, link.number, link.seal))
            .NetErr())
      return failure(server);
    // The chain is written only after the row holding its new link has been inserted. A failure
    // here returns its status from the transaction.
    if (auto written = chains.write(server); !written) return written;
    // An insertion's audit row has an empty before text and the new link's text after it.
    return audit::record(server, {std::string(audit::kInserted), "marcas_reloj", minute_key(clock_code, punch),
                                  clock_code, "", audit::link_text(link)});
  });
}

bool delete_minute(db::Server& server, const shell::ErrorReport& report, const std::string& clock_code,
                   const Punch& punch, MinuteRows rows) {
  return audit::run_in_transaction(server, report, [&]() -> platform::Status {
    audit::PunchChains chains;
    if (auto locked = chains.lock(server, {clock_code}); !locked) return locked;
    // The rows must be read and their links removed before the delete; once the rows are deleted,
    // nothing is left to read the links from.
    auto before = seal_removals(server, chains, clock_code, punch, rows);
    if (!before) return before.status();
    db::Sql statement("delete from marcas_reloj");
    add_minute_rows(statement, clock_code, punch, rows);
    if (server.Query(statement).NetErr()) return failure(server);
    // Returning early skips the chain write and the audit row. No link was removed, so there is
    // nothing to write.
    if (before.value().empty()) return {};  // nothing there to delete
    if (auto written = chains.write(server); !written) return written;
    return audit::record(server, {std::string(audit::kDeleted), "marcas_reloj", minute_key(clock_code, punch),
                                  clock_code, before.value(), ""});
  });
}

// Says whether a listed punch is gone after a deletion of `deleted`'s minute. For example, a clock
// punch of that minute survives a kManualOnly deletion but not a kEvery deletion.
bool deleted_with(const Punch& punch, const Punch& deleted, MinuteRows rows) {
  return punch.same_minute(deleted) && (rows == MinuteRows::kEvery || punch.manual);
}

}  // namespace employees
