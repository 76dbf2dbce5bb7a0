/*
 * Moves every punch of one key to another. The punches are read locked in date and time order. For
 * each one, a deletion link is added to the old chain, a storing link to the new chain, and an
 * update that moves the row and its new seal is queued. The returned Change holds the link text of
 * both sides.
 */
#include "audit/punch_rekeying.h"

#include "audit/punch_chains.h"
#include "audit/trail.h"

namespace audit {
db::Sql rekey_read(const std::string& from) {
  return db::Sql("select n_marca, rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio"
                 " from marcas_reloj"
                 " where rut = ? order by fecha, hora for update",
                 from);
}

std::optional<Change> rekey_statements(PunchChains& chains, db::ResultSet& punches, const std::string& from,
                                       const std::string& to, std::vector<db::Sql>& statements) {
  // No punches means no statements and no audit row.
  if (punches.LastRec() == 0) return std::nullopt;
  std::string before, after;
  for (long n = 1; n <= punches.LastRec(); ++n) {
    const db::Row row = punches.GetRow(n);
    const Link stored = stored_link(row);
    before += (n > 1 ? "\n" : "") + link_text(chains.remove(stored));
    PunchValues values = stored.punch;
    values.rut = to;
    const Link link = chains.store(values);
    after += (n > 1 ? "\n" : "") + link_text(link);
    // l_tardio goes back to false because store() was called without late, and the seal covers
    // that flag.
    statements.push_back(db::Sql("update marcas_reloj set rut = ?, n_sello = ?, sello = ?, l_tardio = false"
                                 " where n_marca = ?",
                                 to, link.number, link.seal, row.FieldGet("n_marca")));
  }
  return Change{std::string(kRekeyed), "marcas_reloj", "rut=" + from + " -> rut=" + to, from, before, after};
}

}  // namespace audit
