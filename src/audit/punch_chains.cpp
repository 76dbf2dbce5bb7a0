#include "audit/punch_chains.h"

#include <algorithm>
#include <set>
#include <utility>

#include "db/bulk_rows.h"
#include "db/transaction.h"
#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace audit {
namespace {

// The column's collation ignores case, so one chain serves "1k000123" and "1K000123".
std::string chain_key(const std::string& rut) { return platform::ascii_lower(platform::trim_right(rut)); }

platform::Status failure(db::Server& server) { return platform::Status::failure(server.Error()); }

// Clock codes of letters and digits only: for these the column's collation and chain_key agree
// on which two are one chain, so a statement that names each chain once meets each row once.
bool plain_key(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
  });
}

// The link that follows a head numbered `number`, still without its seal.
Link link_after(long long number, const PunchValues& punch, char action, long long removes, bool late) {
  return {stored_form(punch), number + 1, action, removes, late, ""};
}

bool same_link(const Link& a, const Link& b) {
  return a.punch == b.punch && a.number == b.number && a.action == b.action && a.removes == b.removes &&
         a.late == b.late;
}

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
  std::size_t begun = 0;
  for (const std::string& rut : ruts) {
    const std::string key = chain_key(rut);
    if (heads_.contains(key)) continue;
    server_[key] = heads_[key] = {0, ""};
    ++begun;
  }
  without_head_ += begun - std::min(begun, static_cast<std::size_t>(heads.LastRec()));
  for (long n = 1; n <= heads.LastRec(); ++n) {
    const db::Row row = heads.GetRow(n);
    const std::string key = chain_key(row.FieldGet("rut").as_text());
    server_[key] = heads_[key] = {row.FieldGet("n_sello").as_number().integer(),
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

platform::Status PunchChains::claim(db::Server& server, const std::vector<PunchValues>& punches) {
  std::map<std::string, std::vector<Link>> begun;  // the chains not locked yet, begun by these punches
  std::vector<std::string> others;
  for (const PunchValues& punch : punches) {
    const std::string key = chain_key(punch.rut);
    if (heads_.contains(key)) continue;
    if (!plain_key(key)) {
      others.push_back(punch.rut);
      continue;
    }
    std::vector<Link>& links = begun[key];
    Link link = link_after(static_cast<long long>(links.size()), punch, kStored, 0, false);
    link.seal = seal_of(links.empty() ? std::string() : links.back().seal, link);
    links.push_back(std::move(link));
  }
  if (platform::Status claimed = claim_heads(server, begun); !claimed) {
    // A server without INSERT ... RETURNING (MariaDB before 10.5) refuses the claim and keeps the
    // transaction: the heads are then locked and read as lock() does.
    if (const std::optional<bool> undone = db::transaction_undone(server); !undone || *undone) return claimed;
    claim_refused_ = true;
    for (const auto& [key, links] : begun) others.push_back(key);
  }
  return lock(server, others);
}

// Inserts the heads the chains of `begun` would have if they began with its links, in one
// statement that locks each head whether it inserts it or finds it. A head found comes back as
// -1 - its number, the one way the statement can tell it from a head it inserted: no head is
// stored with a negative number, and write() puts the real one back before the commit. Heads are
// named in order of their keys, so that two storers lock shared heads in one order.
platform::Status PunchChains::claim_heads(db::Server& server, std::map<std::string, std::vector<Link>>& begun) {
  if (begun.empty()) return {};
  db::Sql claim("insert into sellos_cadena (rut, n_sello, sello) values ");
  bool first = true;
  for (const auto& [key, links] : begun) {
    if (!first) claim.add(", ");
    claim.add("(?, ?, ?)", key, links.back().number, links.back().seal);
    first = false;
  }
  claim.add(" on duplicate key update n_sello = -1 - n_sello"
            " returning rut, n_sello, if(n_sello < 0, sello, '') as sello");
  db::ResultSet rows = server.Query(claim);
  if (rows.NetErr()) return failure(server);
  for (auto& [key, links] : begun) {
    heads_[key] = {0, ""};
    server_[key] = {links.back().number, links.back().seal};
    claimed_[key] = std::move(links);
  }
  without_head_ += begun.size();
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    const long long number = row.FieldGet("n_sello").as_number().integer();
    if (number >= 0) continue;
    const std::string key = chain_key(row.FieldGet("rut").as_text());
    heads_[key] = {-1 - number, platform::trim_right(row.FieldGet("sello").as_text())};
    server_[key] = {number, ""};
    claimed_.erase(key);
    --without_head_;
  }
  return {};
}

// The seal claim() gave `link` when it is the link claim() made: the same values after the same
// seal, so the same seal.
std::optional<std::string> PunchChains::claimed_seal(const std::string& key, const Link& link,
                                                     const std::string& previous) const {
  const auto chain = claimed_.find(key);
  if (chain == claimed_.end() || link.number < 1 || link.number > static_cast<long long>(chain->second.size()))
    return std::nullopt;
  const auto at = static_cast<std::size_t>(link.number - 1);
  const std::string& claimed_previous = at == 0 ? std::string() : chain->second[at - 1].seal;
  if (!same_link(chain->second[at], link) || claimed_previous != previous) return std::nullopt;
  return chain->second[at].seal;
}

Link PunchChains::next(const PunchValues& punch, char action, long long removes, bool late) {
  const std::string key = chain_key(punch.rut);
  Head& head = heads_[key];
  Link link = link_after(head.first, punch, action, removes, late);
  std::optional<std::string> claimed = claimed_seal(key, link, head.second);
  link.seal = claimed ? std::move(*claimed) : seal_of(head.second, link);
  head = {link.number, link.seal};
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
  db::Sql heads("insert into sellos_cadena (rut, n_sello, sello) values ");
  std::vector<std::string> written;
  for (const auto& [key, head] : heads_) {
    if (expected_.contains(key)) continue;
    const auto held = server_.find(key);
    if (held == server_.end() ? head == Head{0, ""} : held->second == head) continue;
    if (!written.empty()) heads.add(", ");
    heads.add("(?, ?, ?)", key, head.first, head.second);
    written.push_back(key);
  }
  if (written.empty()) return statements;
  heads.add(" on duplicate key update n_sello = values(n_sello), sello = values(sello)");
  statements.push_back(std::move(heads));
  for (const std::string& key : written) server_[key] = heads_[key];
  return statements;
}

void PunchChains::expect(const std::map<std::string, Head>& heads, const std::vector<std::string>& ruts) {
  for (const std::string& rut : ruts) {
    const std::string key = chain_key(rut);
    const auto known = heads.find(key);
    if (known == heads.end() || heads_.contains(key)) continue;
    heads_[key] = server_[key] = known->second;
    expected_.insert(key);
  }
}

platform::Status PunchChains::write_expected(db::Server& server) {
  db::BulkRows moved(5);
  std::vector<std::string> written;
  for (const std::string& key : expected_) {
    const Head& head = heads_[key];
    const Head& held = server_[key];
    if (head == held) continue;
    moved.add({head.first, head.second, key, held.first, held.second});
    written.push_back(key);
  }
  if (written.empty()) return {};
  const db::ResultSet updated = server.run_for_rows(
      "update sellos_cadena set n_sello = ?, sello = ? where rut = ? and n_sello = ? and sello = ?", moved);
  if (updated.NetErr()) return failure(server);
  if (updated.affected_rows() != written.size()) {
    heads_moved_ = true;
    return platform::Status::failure("Otro puesto agregó marcas a las cadenas de sellos de este lote");
  }
  for (const std::string& key : written) server_[key] = heads_[key];
  return {};
}

platform::Status PunchChains::write(db::Server& server) {
  if (platform::Status expected = write_expected(server); !expected) return expected;
  // What a refused statement leaves unwritten stays to be written.
  const std::vector<Link> links = links_;
  const std::map<std::string, Head> held = server_;
  const db::Batch written = server.run_batch(write_statements());
  if (written.ok()) return {};
  if (*written.failed == 0 && !links.empty()) links_ = links;
  server_ = held;
  return failure(server);
}

}  // namespace audit
