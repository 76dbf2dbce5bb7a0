/*
 * Helpers the audit tests share: a row count of any table, punch values built from day/month/year
 * text, and the sealed store and removal of a punch. Both stores run in a transaction that first
 * locks the employee's chain. They then record one link per punch in the chain and change
 * marcas_reloj. Only after that do they write the chains back. A failed step returns a failure
 * status instead of continuing.
 */
#include "audit/audit_fixture.h"

#include "platform/base/date.h"

namespace audittest {

long AuditTest::count(const std::string& table) {
  // The table name goes in as an identifier, not as a value. A failed query gives -1 instead of a
  // count.
  db::ResultSet rows = server().Query(db::Sql("select count(*) from ?", db::Ident(table)));
  return rows.NetErr() ? -1 : static_cast<long>(rows.GetRow(1).FieldGet(1).as_number().integer());
}

audit::PunchValues punch(const std::string& rut, const std::string& dmy, const std::string& time,
                         const std::string& type) {
  // The punch is marked original and not lunch. The date is parsed from day/month/year text such
  // as "01/12/2026".
  return {rut, platform::Date::parse_dmy(dmy), time, type, true, false};
}

bool store_sealed(db::Server& server, const audit::PunchValues& p) {
  return audit::run_in_transaction(server, nullptr, [&]() -> platform::Status {
    audit::PunchChains chains;
    if (auto locked = chains.lock(server, {p.rut}); !locked) return locked;
    const audit::Link link = chains.store(p);
    // The link's number and seal are stored in n_sello and sello beside the punch's own values.
    if (server
            .Query(db::Sql("insert into marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello)"
                           " values (?, ?, ?, ?, ?, ?, ?, ?)",
                           p.rut, p.date, p.time, p.type, p.original, p.lunch, link.number, link.seal))
            .NetErr())
      return platform::Status::failure(server.Error());
    return chains.write(server);
  });
}

bool remove_sealed(db::Server& server, const audit::PunchValues& p) {
  return audit::run_in_transaction(server, nullptr, [&]() -> platform::Status {
    audit::PunchChains chains;
    if (auto locked = chains.lock(server, {p.rut}); !locked) return locked;
    // The type is not in the condition, so every punch of the employee at that date and time is
    // removed, whatever type p carries. The rows are locked, and the stored link of each one is
    // removed from the chain before the delete.
    db::ResultSet rows = server.Query(db::Sql(
        "select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio from marcas_reloj"
        " where rut = ? and fecha = ? and hora = ? for update",
        p.rut, p.date, p.time));
    if (rows.NetErr()) return platform::Status::failure(server.Error());
    for (long n = 1; n <= rows.LastRec(); ++n) chains.remove(audit::stored_link(rows.GetRow(n)));
    if (server.Query(db::Sql("delete from marcas_reloj where rut = ? and fecha = ? and hora = ?", p.rut, p.date, p.time))
            .NetErr())
      return platform::Status::failure(server.Error());
    return chains.write(server);
  });
}

}  // namespace audittest
