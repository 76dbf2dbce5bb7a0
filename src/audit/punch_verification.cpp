#include "audit/punch_verification.h"

#include <map>
#include <set>

#include "audit/punch_seal.h"
#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace audit {
namespace {
using ChainKey = std::string;  // the lower-case rut: the columns' collation ignores case
ChainKey key_of(const std::string& rut) { return platform::ascii_lower(platform::trim_right(rut)); }

// " where rut in (...)" when the scope names chains.
void add_scope(db::Sql& statement, const VerificationScope& scope) {
  if (scope.ruts.empty()) return;
  statement.add(" where rut in (?", scope.ruts.front());
  for (std::size_t i = 1; i < scope.ruts.size(); ++i) statement.add(", ?", scope.ruts[i]);
  statement.add(")");
}

PunchValues punch_of(const db::Row& row) {
  return stored_form({row.FieldGet("rut").as_text(), row.FieldGet("fecha").as_date(), row.FieldGet("hora").as_text(),
                      row.FieldGet("tipo").as_text(), row.FieldGet("l_original").as_bool(),
                      row.FieldGet("l_almuerzo").as_bool()});
}

Link link_of(const db::Row& row) {
  const std::string action = row.FieldGet("accion").as_text();
  return {punch_of(row),
          row.FieldGet("n_sello").as_number().integer(),
          action.empty() ? '?' : action[0],
          row.FieldGet("n_anulado").as_number().integer(),
          row.FieldGet("l_tardio").as_bool(),
          platform::trim_right(row.FieldGet("sello").as_text())};
}

struct StoredPunch {
  PunchValues punch;
  long long link = 0;  // 0: no link (NULL)
  std::string seal;
};

class Checker {
 public:
  explicit Checker(const VerificationScope& scope) : scope_(scope) {}

  void check_chain(const ChainKey& key, const std::vector<Link>& links, const std::pair<long long, std::string>* head) {
    ChainEnd end{links.empty() ? key : links.front().punch.rut, 0, "", 0};
    std::string previous;
    for (const Link& link : links) {
      if (link.number != end.links + 1)
        find(link, end.links + 1 == link.number - 1
                       ? "falta el eslabón " + std::to_string(end.links + 1)
                       : "faltan los eslabones " + std::to_string(end.links + 1) + " a " +
                             std::to_string(link.number - 1));
      if (seal_of(previous, link) != link.seal) find(link, "el sello del eslabón no corresponde");
      if (link.action == kStored) live_[{key, link.number}] = link;
      if (link.action == kRemoved) live_.erase({key, link.removes});
      if (link.late) ++end.late_links;
      previous = link.seal;
      end.links = link.number;
      end.seal = link.seal;
    }
    if (head && (head->first != end.links || platform::trim_right(head->second) != end.seal)) {
      result_.findings.push_back({end.rut, head->first, {}, "",
                                  platform::utf8_to_ansi("la cadena termina antes de su eslabón " +
                                                         std::to_string(head->first))});
    }
    result_.chains.push_back(end);
  }

  void check_punch(const StoredPunch& stored) {
    ++result_.punches;
    const PunchValues& p = stored.punch;
    if (stored.link == 0) return find_punch(p, 0, "marca sin sello: guardada fuera de Horalis");
    const auto found = live_.find({key_of(p.rut), stored.link});
    if (found == live_.end()) return find_punch(p, stored.link, "marca con un sello que no está en la cadena");
    const Link& link = found->second;
    if (link.punch != p || link.seal != stored.seal)
      find_punch(p, stored.link, "marca alterada fuera de Horalis: el eslabón dice " + link.punch.date.dmy() + " " +
                                     link.punch.time + " " + link.punch.type);
    live_.erase(found);
  }

  // The stored links whose punch is gone without a deletion link.
  Verification finish() {
    for (const auto& [where, link] : live_) find(link, "marca eliminada fuera de Horalis");
    return std::move(result_);
  }

 private:
  bool in_period(platform::Date date) const {
    return (scope_.from.empty() || !(date < scope_.from)) && (scope_.to.empty() || !(scope_.to < date));
  }
  // `what` in UTF-8, as the texts of this file are written.
  void find(const Link& link, std::string_view what) {
    if (in_period(link.punch.date))
      result_.findings.push_back(
          {link.punch.rut, link.number, link.punch.date, link.punch.time, platform::utf8_to_ansi(what)});
  }
  void find_punch(const PunchValues& p, long long link, std::string_view what) {
    if (in_period(p.date)) result_.findings.push_back({p.rut, link, p.date, p.time, platform::utf8_to_ansi(what)});
  }

  const VerificationScope& scope_;
  std::map<std::pair<ChainKey, long long>, Link> live_;  // links of punches that should be there
  Verification result_;
};

platform::Result<std::map<ChainKey, std::vector<Link>>> read_links(db::Server& server, const VerificationScope& scope) {
  db::Sql statement("select rut, n_sello, accion, fecha, hora, tipo, l_original, l_almuerzo, n_anulado, l_tardio, sello"
                    " from sellos_marcas");
  add_scope(statement, scope);
  statement.add(" order by rut, n_sello");
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  std::map<ChainKey, std::vector<Link>> chains;
  for (long n = 1; n <= rows.LastRec(); ++n) {
    Link link = link_of(rows.GetRow(n));
    chains[key_of(link.punch.rut)].push_back(std::move(link));
  }
  return chains;
}

platform::Result<std::map<ChainKey, std::pair<long long, std::string>>> read_heads(db::Server& server,
                                                                                    const VerificationScope& scope) {
  db::Sql statement("select rut, n_sello, sello from sellos_cadena");
  add_scope(statement, scope);
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  std::map<ChainKey, std::pair<long long, std::string>> heads;
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    heads[key_of(row.FieldGet("rut").as_text())] = {row.FieldGet("n_sello").as_number().integer(),
                                                    row.FieldGet("sello").as_text()};
  }
  return heads;
}

platform::Result<std::vector<StoredPunch>> read_punches(db::Server& server, const VerificationScope& scope) {
  db::Sql statement("select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello from marcas_reloj");
  add_scope(statement, scope);
  statement.add(" order by rut, fecha, hora");
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  std::vector<StoredPunch> punches;
  punches.reserve(static_cast<std::size_t>(rows.LastRec()));
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    punches.push_back({punch_of(row), row.FieldGet("n_sello").as_number().integer(),
                       platform::trim_right(row.FieldGet("sello").as_text())});
  }
  return punches;
}

}  // namespace

platform::Result<Verification> verify_punches(db::Server& server, const VerificationScope& scope) {
  // One consistent snapshot of the three tables, whatever is being stored meanwhile.
  if (server.Query(db::Sql("start transaction with consistent snapshot")).NetErr())
    return platform::Status::failure(server.Error());
  auto links = read_links(server, scope);
  auto heads = links ? read_heads(server, scope) : links.status();
  auto punches = heads ? read_punches(server, scope) : heads.status();
  const bool ended = !server.Query(db::Sql("commit")).NetErr();
  if (!punches) return punches.status();
  if (!ended) return platform::Status::failure(server.Error());

  Checker checker(scope);
  std::set<ChainKey> keys;
  for (const auto& [key, chain] : links.value()) keys.insert(key);
  for (const auto& [key, head] : heads.value()) keys.insert(key);
  for (const ChainKey& key : keys) {
    const auto chain = links.value().find(key);
    const auto head = heads.value().find(key);
    checker.check_chain(key, chain == links.value().end() ? std::vector<Link>{} : chain->second,
                        head == heads.value().end() ? nullptr : &head->second);
  }
  for (const StoredPunch& punch : punches.value()) checker.check_punch(punch);
  return checker.finish();
}

}  // namespace audit
