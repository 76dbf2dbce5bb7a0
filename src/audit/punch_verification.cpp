/*
 * Verifies the punch seal chains from one consistent snapshot of three tables: the archived links
 * of sellos_marcas, the chain heads of sellos_cadena and the live punches of marcas_reloj. The
 * reads group links by a normalised rut key, and a live punch without a link number becomes a
 * finding at once. Every key found among the links or the heads is then walked by
 * Checker::check_chain. It sorts the links by number, reports repeats and gaps, recomputes each
 * seal from the one before it and compares where the chain ends with its recorded head. Checker
 * gathers the findings, chain ends and punch count until finish hands them over.
 */
#include "audit/punch_verification.h"

#include <algorithm>
#include <map>
#include <set>

#include "audit/punch_chains.h"
#include "audit/punch_seal.h"
#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace audit {
namespace {
using ChainKey = std::string;  // the lower-case rut: the columns' collation ignores case
// Trailing blanks are trimmed and ASCII letters lowered, so "AB1 " and "ab1" fall in one chain,
// matching a collation that ignores case.
ChainKey key_of(const std::string& rut) { return platform::ascii_lower(platform::trim_right(rut)); }

// " where rut in (...)" when the scope names chains.
void add_scope(db::Sql& statement, const VerificationScope& scope) {
  // With no ruts no condition is added and every chain is read; ruts {a, b} add " where rut in (?,
  // ?)".
  if (scope.ruts.empty()) return;
  statement.add(" where rut in (?", scope.ruts.front());
  for (std::size_t i = 1; i < scope.ruts.size(); ++i) statement.add(", ?", scope.ruts[i]);
  statement.add(")");
}

// A link of a chain: a punch row of marcas_reloj (live) or a row of sellos_marcas.
struct ChainLink {
  Link link;
  // True for a row of marcas_reloj, so that a seal mismatch is reported as a punch altered rather
  // than as a link's seal failing.
  bool live = false;
};
using Chains = std::map<ChainKey, std::vector<ChainLink>>;
using Heads = std::map<ChainKey, std::pair<long long, std::string>>;

Link archived_link(const db::Row& row) {
  Link link = stored_link(row);
  const std::string action = row.FieldGet("accion").as_text();
  // An empty accion column gives '?', which matches neither kStored nor kRemoved.
  link.action = action.empty() ? '?' : action[0];
  link.removes = row.FieldGet("n_anulado").as_number().integer();
  return link;
}

class Checker {
 public:
  explicit Checker(const VerificationScope& scope) : scope_(scope) {}

  void count_punch() { ++result_.punches; }

  void unsealed(const Link& punch) { find(punch, "marca sin sello: guardada fuera de Horalis"); }

  // Walks one chain in link order, recomputing every seal from the one before it.
  void check_chain(const ChainKey& key, std::vector<ChainLink> links, const std::pair<long long, std::string>* head) {
    // The sort is stable, so among equal numbers the entry read first is checked and any later one
    // is reported as repeated. Archived links come before live punches because read_links runs
    // before read_punches.
    std::stable_sort(links.begin(), links.end(),
                     [](const ChainLink& a, const ChainLink& b) { return a.link.number < b.link.number; });
    // The chain end takes the rut as stored in its first link, or the key itself when only a head
    // exists.
    ChainEnd end{links.empty() ? key : links.front().link.punch.rut, 0, "", 0};
    std::string previous;
    for (const ChainLink& item : links) {
      const Link& link = item.link;
      // A number at or below the last accepted link is a repeat; it is skipped, so previous and
      // end stay on the last accepted link.
      if (link.number <= end.links) {
        find(link, "eslabón repetido: marca copiada fuera de Horalis");
        continue;
      }
      // With end.links 3, link 5 reports "falta el eslabón 4" and link 7 reports "faltan los
      // eslabones 4 a 6". The walk goes on, recomputing the link after the gap from the seal
      // before it.
      if (link.number == end.links + 2) find(link, "falta el eslabón " + std::to_string(end.links + 1) + gap_cause);
      if (link.number > end.links + 2)
        find(link, "faltan los eslabones " + std::to_string(end.links + 1) + " a " + std::to_string(link.number - 1) +
                       gap_cause);
      if (seal_of(previous, link) != link.seal)
        find(link, item.live ? "marca alterada fuera de Horalis" : "el sello del eslabón no corresponde");
      if (link.late) ++end.late_links;
      // The stored seal, not the recomputed one, becomes the base of the next link, so one altered
      // link is reported alone instead of failing every later link too.
      previous = link.seal;
      end.links = link.number;
      end.seal = link.seal;
    }
    // The head is compared by number and trimmed seal. A mismatch is one finding with the head's
    // number and no date, and it is pushed directly, outside the period filter of find.
    if (head && (head->first != end.links || platform::trim_right(head->second) != end.seal))
      result_.findings.push_back({end.rut, head->first, {}, "",
                                  platform::utf8_to_ansi("la cadena termina antes de su eslabón " +
                                                         std::to_string(head->first))});
    // A chain whose head was never moved (nothing stored) has nothing to show.
    if (end.links > 0 || (head && head->first > 0)) result_.chains.push_back(end);
  }

  // Moves the result out; the Checker holds nothing useful afterwards.
  Verification finish() { return std::move(result_); }

 private:
  static constexpr const char* gap_cause = ": una marca o un eslabón se eliminó fuera de Horalis";

  // An empty bound leaves that side open; both bounds are inclusive.
  bool in_period(platform::Date date) const {
    return (scope_.from.empty() || !(date < scope_.from)) && (scope_.to.empty() || !(scope_.to < date));
  }
  // `what` in UTF-8, as the texts of this file are written.
  void find(const Link& link, std::string_view what) {
    // Findings outside the period are dropped, but the chain is still walked from its start,
    // because every seal depends on all the links before it.
    if (in_period(link.punch.date))
      result_.findings.push_back(
          {link.punch.rut, link.number, link.punch.date, link.punch.time, platform::utf8_to_ansi(what)});
  }

  const VerificationScope& scope_;
  Verification result_;
};

// Every archived link in scope, marked not live.
platform::Status read_links(db::Server& server, const VerificationScope& scope, Chains& chains) {
  db::Sql statement("select rut, n_sello, accion, fecha, hora, tipo, l_original, l_almuerzo, n_anulado, l_tardio, sello"
                    " from sellos_marcas");
  add_scope(statement, scope);
  db::ResultSet rows = server.Query(statement);
  // Nothing has been added to chains before this return.
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  for (long n = 1; n <= rows.LastRec(); ++n) {
    Link link = archived_link(rows.GetRow(n));
    chains[key_of(link.punch.rut)].push_back({std::move(link), false});
  }
  return {};
}

// One head per key; two rows whose ruts differ only in case or trailing blanks leave the one read
// last.
platform::Status read_heads(db::Server& server, const VerificationScope& scope, Heads& heads) {
  db::Sql statement("select rut, n_sello, sello from sellos_cadena");
  add_scope(statement, scope);
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    heads[key_of(row.FieldGet("rut").as_text())] = {row.FieldGet("n_sello").as_number().integer(),
                                                    row.FieldGet("sello").as_text()};
  }
  return {};
}

// The punches: the sealed ones join their chains, the others are findings at once.
platform::Status read_punches(db::Server& server, const VerificationScope& scope, Chains& chains, Checker& checker) {
  db::Sql statement("select rut, fecha, hora, tipo, l_original, l_almuerzo, n_sello, sello, l_tardio from marcas_reloj");
  add_scope(statement, scope);
  db::ResultSet rows = server.Query(statement);
  if (rows.NetErr()) return platform::Status::failure(server.Error());
  for (long n = 1; n <= rows.LastRec(); ++n) {
    Link link = stored_link(rows.GetRow(n));
    checker.count_punch();
    // Link number 0 marks a punch stored without a seal; it joins no chain.
    if (link.number == 0) checker.unsealed(link);
    else chains[key_of(link.punch.rut)].push_back({std::move(link), true});
  }
  return {};
}

}  // namespace

// Chains are checked only after all three reads succeed and the snapshot transaction is ended.
platform::Result<Verification> verify_punches(db::Server& server, const VerificationScope& scope) {
  Checker checker(scope);
  Chains chains;
  Heads heads;
  // One consistent snapshot of the three tables, whatever is being stored meanwhile.
  if (server.Query(db::Sql("start transaction with consistent snapshot")).NetErr())
    return platform::Status::failure(server.Error());
  // Each read runs only if the one before it succeeded.
  platform::Status read = read_links(server, scope, chains);
  if (read) read = read_heads(server, scope, heads);
  if (read) read = read_punches(server, scope, chains, checker);
  // The commit is sent even after a failed read so that the snapshot is closed; the read's failure
  // is returned in preference to the commit's.
  const bool ended = !server.Query(db::Sql("commit")).NetErr();
  if (!read) return read;
  if (!ended) return platform::Status::failure(server.Error());

  // The union of keys covers a head whose links are all gone and links whose chain has no head.
  std::set<ChainKey> keys;
  for (const auto& [key, chain] : chains) keys.insert(key);
  for (const auto& [key, head] : heads) keys.insert(key);
  for (const ChainKey& key : keys) {
    const auto chain = chains.find(key);
    const auto head = heads.find(key);
    // The chain is passed by copy; check_chain sorts its own vector.
    checker.check_chain(key, chain == chains.end() ? std::vector<ChainLink>{} : chain->second,
                        head == heads.end() ? nullptr : &head->second);
  }
  return checker.finish();
}

}  // namespace audit
