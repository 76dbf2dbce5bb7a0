/*
 * Seals, in date order, every unsealed punch numbered below the first sealed punch. The lowest
 * sealed n_marca is read once as the bound, then the clock codes with qualifying punches are
 * listed. Each code then gets its own transaction: the chain head is locked, its punches are read
 * and locked, each becomes the chain's next link marked late, and the head and an audit row are
 * written. A failure stops the run, but the transactions already committed stay.
 */
#include "audit/late_seals.h"

#include <string>
#include <vector>

#include "audit/punch_chains.h"
#include "audit/recorded_work.h"
#include "audit/trail.h"

namespace audit {
namespace {

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

// The first sealed punch's number: punches after it were stored when seals were made.
platform::Result<long long> first_sealed(db::Server& server) {
  // coalesce yields 0 when no punch is sealed yet; older_unsealed then adds no n_marca bound, so
  // every unsealed punch qualifies.
  db::ResultSet row = server.Query(db::Sql("select coalesce(min(n_marca), 0) as n from marcas_reloj"
                                           " where n_sello is not null"));
  if (row.NetErr()) return failure(server);
  return row.GetRow(1).FieldGet("n").as_number().integer();
}

// The unsealed punches that qualify, by clock code.
db::Sql older_unsealed(db::SqlText select, long long before, const std::string* rut = nullptr) {
  db::Sql statement(select);
  statement.add(" from marcas_reloj where n_sello is null");
  if (before > 0) statement.add(" and n_marca < ?", before);
  // Only the per-code read orders and locks the rows; the distinct listing of codes needs neither.
  if (rut) statement.add(" and rut = ? order by fecha, hora, n_marca for update", *rut);
  return statement;
}

platform::Result<std::vector<std::string>> clock_codes(db::Server& server, long long before) {
  db::Sql statement = older_unsealed("select distinct rut", before);
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return failure(server);
  std::vector<std::string> codes;
  for (long n = 1; n <= rows.LastRec(); ++n) codes.push_back(rows.GetRow(n).FieldGet("rut").as_text());
  return codes;
}

platform::Status seal_chain(db::Server& server, const std::string& rut, long long before, long long& sealed) {
  PunchChains chains;
  if (platform::Status locked = chains.lock(server, {rut}); !locked) return locked;
  const db::Sql select = older_unsealed("select n_marca, rut, fecha, hora, tipo, l_original, l_almuerzo", before, &rut);
  db::ResultSet punches = server.Query(select);
  if (punches.NetErr()) return failure(server);
  // The count is read under the chain lock, so it may be lower than when the codes were listed.
  sealed = punches.LastRec();
  for (long n = 1; n <= punches.LastRec(); ++n) {
    const db::Row row = punches.GetRow(n);
    // late is true and is part of the sealed text, so the update below must set l_tardio = true
    // for the stored row to match its seal.
    const Link link = chains.store({row.FieldGet("rut").as_text(), row.FieldGet("fecha").as_date(),
                                    row.FieldGet("hora").as_text(), row.FieldGet("tipo").as_text(),
                                    row.FieldGet("l_original").as_bool(), row.FieldGet("l_almuerzo").as_bool()},
                                   true);
    if (server
            .Query(db::Sql("update marcas_reloj set n_sello = ?, sello = ?, l_tardio = true where n_marca = ?",
                           link.number, link.seal,
                           row.FieldGet("n_marca")))
            .NetErr())
      return failure(server);
  }
  // With nothing left to seal under the lock, the head stays as it was and no audit row is
  // written.
  if (sealed == 0) return {};
  // store() adds no sellos_marcas links, so this writes only the moved head.
  if (platform::Status written = chains.write(server); !written) return written;
  return record(server, {std::string(kLateSealed), "marcas_reloj", "rut=" + rut, rut, "",
                         "marcas selladas: " + std::to_string(sealed) + "\n"});
}

}  // namespace

platform::Result<LateSeals> seal_older_punches(db::Server& server) {
  const platform::Result<long long> before = first_sealed(server);
  if (!before) return before.status();
  const auto codes = clock_codes(server, before.value());
  if (!codes) return codes.status();
  LateSeals done;
  for (const std::string& rut : codes.value()) {
    long long sealed = 0;
    std::string error;
    // The error text reaches the caller only through this callback.
    const bool stored = run_in_transaction(server, [&error](const std::string& text) { error = text; },
                                           [&] { return seal_chain(server, rut, before.value(), sealed); });
    if (!stored) return platform::Status::failure(error);
    done.punches += sealed;
    ++done.chains;
  }
  return done;
}

}  // namespace audit
