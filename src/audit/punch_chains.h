// The heads of the punch chains that one transaction extends. A store locks the heads of the
// clock codes it touches (select ... for update on sellos_cadena; for a chain not begun yet the
// server locks the gap where its head will go), so that two workstations sealing punches of one
// clock code at once take turns and each links after the other's last punch; when both begin a
// chain at once the server refuses one of them as a deadlock, and on a cluster, where the lock is
// local to a node, the second of two such commits fails certification: nothing of it is stored
// and the store tries again.
//
// A stored punch's link is the punch row itself (its n_sello and sello); sellos_marcas keeps only
// what leaves marcas_reloj through the program: the link of a deleted punch, and the deletion.
//
//   PunchChains chains;
//   chains.lock(server, {clock_code});
//   const Link link = chains.store(punch);
//   insert the punch with link.number and link.seal, then chains.write(server), then commit.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audit/punch_seal.h"
#include "db/server.h"
#include "platform/base/system_result.h"

namespace audit {

// The link of a punch as marcas_reloj holds it: a row with rut, fecha, hora, tipo, l_original,
// l_almuerzo, n_sello, sello and l_tardio (number 0 when unsealed).
Link stored_link(const db::Row& row);

class PunchChains {
 public:
  // Locks the heads of the chains of `ruts` until the transaction ends, starting the chains
  // that do not exist yet.
  platform::Status lock(db::Server& server, const std::vector<std::string>& ruts);
  // lock() in two steps, for a store that sends the read with other statements: the statement
  // that locks the heads (nothing when all are held already), then what it read.
  std::optional<db::Sql> lock_statement(const std::vector<std::string>& ruts) const;
  void take_heads(const std::vector<std::string>& ruts, db::ResultSet& heads);

  // The next link of the punch's chain (locked before), which stores it.
  Link store(const PunchValues& punch, bool late = false);
  // The link that records the deletion through the program of a punch stored as `stored` (its
  // number 0 for an unsealed punch); the stored link is kept beside it.
  Link remove(const Link& stored);

  // Where the chains stand, to go back to when the punches just sealed were not stored.
  struct State {
    std::map<std::string, std::pair<long long, std::string>> heads;
    std::set<std::string> moved;
    std::size_t links = 0;
  };
  State state() const { return {heads_, moved_, links_.size()}; }
  void restore(const State& state);

  // Inserts the links of deletions made since the last write and moves the heads on the server.
  platform::Status write(db::Server& server);
  // The statements write() sends, for a store to send them with its commit; the links and
  // heads count as written.
  std::vector<db::Sql> write_statements();

 private:
  Link next(const PunchValues& punch, char action, long long removes, bool late);

  std::map<std::string, std::pair<long long, std::string>> heads_;  // by lower-case rut: number, seal
  std::set<std::string> moved_;  // the heads to write
  std::vector<Link> links_;      // the links for sellos_marcas
};

}  // namespace audit
