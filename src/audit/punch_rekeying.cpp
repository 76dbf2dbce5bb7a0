#include "audit/punch_rekeying.h"

#include "audit/punch_chains.h"
#include "audit/trail.h"

namespace audit {
namespace {

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

}  // namespace

platform::Status rekey_punches(db::Server& server, const std::string& from, const std::string& to) {
  PunchChains chains;
  if (platform::Status locked = chains.lock(server, {from, to}); !locked) return locked;
  db::ResultSet punches = server.Query(
      db::Sql("select n_marca, rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio"
              " from marcas_reloj"
              " where rut = ? order by fecha, hora for update",
              from));
  if (punches.NetErr()) return failure(server);
  if (punches.LastRec() == 0) return {};
  std::string before, after;
  for (long n = 1; n <= punches.LastRec(); ++n) {
    const db::Row row = punches.GetRow(n);
    const Link stored = stored_link(row);
    before += (n > 1 ? "\n" : "") + link_text(chains.remove(stored));
    PunchValues values = stored.punch;
    values.rut = to;
    const Link link = chains.store(values);
    after += (n > 1 ? "\n" : "") + link_text(link);
    if (server
            .Query(db::Sql("update marcas_reloj set rut = ?, n_sello = ?, sello = ?, l_tardio = false where n_marca = ?",
                           to, link.number,
                           link.seal, row.FieldGet("n_marca")))
            .NetErr())
      return failure(server);
  }
  if (platform::Status written = chains.write(server); !written) return written;
  return record(server, {std::string(kRekeyed), "marcas_reloj", "rut=" + from + " -> rut=" + to, from, before, after});
}

}  // namespace audit
