#include "audit/punch_chains.h"

#include <algorithm>
#include <set>

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace audit {
namespace {

// The column's collation ignores case, so one chain serves "1k000123" and "1K000123".
std::string chain_key(const std::string& rut) { return platform::ascii_lower(platform::trim_right(rut)); }

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

}  // namespace

platform::Status PunchChains::lock(db::Server& server, const std::vector<std::string>& ruts) {
  std::set<std::string> keys;  // sorted, so that two storers lock shared heads in one order
  for (const std::string& rut : ruts)
    if (!heads_.contains(chain_key(rut))) keys.insert(chain_key(rut));
  if (keys.empty()) return {};
  db::Sql start("insert ignore into sellos_cadena (rut) values ");
  db::Sql read("select rut, n_sello, sello from sellos_cadena where rut in (");
  bool first = true;
  for (const std::string& key : keys) {
    if (!first) {
      start.add(", ");
      read.add(", ");
    }
    start.add("(?)", key);
    read.add("?", key);
    first = false;
  }
  read.add(") order by rut for update");
  if (server.Query(start).NetErr()) return failure(server);
  db::ResultSet heads = server.Query(read);
  if (heads.NetErr()) return failure(server);
  for (const std::string& key : keys) heads_[key] = {0, ""};
  for (long n = 1; n <= heads.LastRec(); ++n) {
    const db::Row row = heads.GetRow(n);
    heads_[chain_key(row.FieldGet("rut").as_text())] = {row.FieldGet("n_sello").as_number().integer(),
                                                         platform::trim_right(row.FieldGet("sello").as_text())};
  }
  return {};
}

Link PunchChains::next(const PunchValues& punch, char action, long long removes, bool late) {
  auto& [number, seal] = heads_[chain_key(punch.rut)];
  Link link{stored_form(punch), number + 1, action, removes, late, ""};
  link.seal = seal_of(seal, link);
  number = link.number;
  seal = link.seal;
  links_.push_back(link);
  return link;
}

Link PunchChains::store(const PunchValues& punch, bool late) { return next(punch, kStored, 0, late); }

Link PunchChains::remove(const PunchValues& punch, long long removes) { return next(punch, kRemoved, removes, false); }

void PunchChains::restore(const State& state) {
  heads_ = state.heads;
  links_.resize(std::min(links_.size(), state.links));
}

platform::Status PunchChains::write(db::Server& server) {
  if (links_.empty()) return {};
  db::Sql links("insert into sellos_marcas (rut, n_sello, accion, fecha, hora, tipo, l_original, l_almuerzo,"
                " n_anulado, l_tardio, sello) values ");
  std::set<std::string> moved;
  for (std::size_t i = 0; i < links_.size(); ++i) {
    const Link& l = links_[i];
    if (i > 0) links.add(", ");
    links.add("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", l.punch.rut,
              l.number, std::string(1, l.action), l.punch.date, l.punch.time, l.punch.type, l.punch.original,
              l.punch.lunch, l.removes, l.late, l.seal);
    moved.insert(chain_key(l.punch.rut));
  }
  db::Sql heads("insert into sellos_cadena (rut, n_sello, sello) values ");
  bool first = true;
  for (const std::string& key : moved) {
    if (!first) heads.add(", ");
    heads.add("(?, ?, ?)", key, heads_[key].first, heads_[key].second);
    first = false;
  }
  heads.add(" on duplicate key update n_sello = values(n_sello), sello = values(sello)");
  if (server.Query(links).NetErr() || server.Query(heads).NetErr()) return failure(server);
  links_.clear();
  return {};
}

}  // namespace audit
