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

Link stored_link(const db::Row& row) {
  return {stored_form({row.FieldGet("rut").as_text(), row.FieldGet("fecha").as_date(), row.FieldGet("hora").as_text(),
                       row.FieldGet("tipo").as_text(), row.FieldGet("l_original").as_bool(),
                       row.FieldGet("l_almuerzo").as_bool()}),
          row.FieldGet("n_sello").as_number().integer(),
          kStored,
          0,
          row.FieldGet("l_tardio").as_bool(),
          platform::trim_right(row.FieldGet("sello").as_text())};
}

std::optional<db::Sql> PunchChains::lock_statement(const std::vector<std::string>& ruts) const {
  std::set<std::string> keys;  // sorted, so that two storers lock shared heads in one order
  for (const std::string& rut : ruts)
    if (!heads_.contains(chain_key(rut))) keys.insert(chain_key(rut));
  if (keys.empty()) return std::nullopt;
  db::Sql read("select rut, n_sello, sello from sellos_cadena where rut in (");
  bool first = true;
  for (const std::string& key : keys) {
    if (!first) read.add(", ");
    read.add("?", key);
    first = false;
  }
  read.add(") order by rut for update");
  return read;
}

void PunchChains::take_heads(const std::vector<std::string>& ruts, db::ResultSet& heads) {
  for (const std::string& rut : ruts)
    if (!heads_.contains(chain_key(rut))) heads_[chain_key(rut)] = {0, ""};
  for (long n = 1; n <= heads.LastRec(); ++n) {
    const db::Row row = heads.GetRow(n);
    heads_[chain_key(row.FieldGet("rut").as_text())] = {row.FieldGet("n_sello").as_number().integer(),
                                                         platform::trim_right(row.FieldGet("sello").as_text())};
  }
}

platform::Status PunchChains::lock(db::Server& server, const std::vector<std::string>& ruts) {
  const std::optional<db::Sql> read = lock_statement(ruts);
  if (!read) return {};
  db::ResultSet heads = server.Query(*read);
  if (heads.NetErr()) return failure(server);
  take_heads(ruts, heads);
  return {};
}

Link PunchChains::next(const PunchValues& punch, char action, long long removes, bool late) {
  const std::string key = chain_key(punch.rut);
  auto& [number, seal] = heads_[key];
  Link link{stored_form(punch), number + 1, action, removes, late, ""};
  link.seal = seal_of(seal, link);
  number = link.number;
  seal = link.seal;
  moved_.insert(key);
  return link;
}

Link PunchChains::store(const PunchValues& punch, bool late) { return next(punch, kStored, 0, late); }

Link PunchChains::remove(const Link& stored) {
  if (stored.number > 0) links_.push_back(stored);
  Link removal = next(stored.punch, kRemoved, stored.number, false);
  links_.push_back(removal);
  return removal;
}

void PunchChains::restore(const State& state) {
  heads_ = state.heads;
  moved_ = state.moved;
  links_.resize(std::min(links_.size(), state.links));
}

std::vector<db::Sql> PunchChains::write_statements() {
  std::vector<db::Sql> statements;
  if (!links_.empty()) {
    db::Sql links("insert into sellos_marcas (rut, n_sello, accion, fecha, hora, tipo, l_original, l_almuerzo,"
                  " n_anulado, l_tardio, sello) values ");
    for (std::size_t i = 0; i < links_.size(); ++i) {
      const Link& l = links_[i];
      if (i > 0) links.add(", ");
      links.add("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", l.punch.rut, l.number, std::string(1, l.action), l.punch.date,
                l.punch.time, l.punch.type, l.punch.original, l.punch.lunch, l.removes, l.late, l.seal);
    }
    statements.push_back(std::move(links));
    links_.clear();
  }
  if (moved_.empty()) return statements;
  db::Sql heads("insert into sellos_cadena (rut, n_sello, sello) values ");
  bool first = true;
  for (const std::string& key : moved_) {
    if (!first) heads.add(", ");
    heads.add("(?, ?, ?)", key, heads_[key].first, heads_[key].second);
    first = false;
  }
  heads.add(" on duplicate key update n_sello = values(n_sello), sello = values(sello)");
  statements.push_back(std::move(heads));
  moved_.clear();
  return statements;
}

platform::Status PunchChains::write(db::Server& server) {
  // What a refused statement leaves unwritten stays to be written.
  const std::vector<Link> links = links_;
  const std::set<std::string> moved = moved_;
  const db::Batch written = server.run_batch(write_statements());
  if (written.ok()) return {};
  if (*written.failed == 0 && !links.empty()) links_ = links;
  moved_ = moved;
  return failure(server);
}

}  // namespace audit
