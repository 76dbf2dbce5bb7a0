// The heads of the punch chains that one transaction extends. A store locks the heads of the
// clock codes it touches (select ... for update on sellos_cadena; for a chain not begun yet the
// server locks the gap where its head will go), so that two workstations sealing punches of one
// clock code at once take turns and each links after the other's last punch; when both begin a
// chain at once the server refuses one of them as a deadlock, and on a cluster, where the lock is
// local to a node, the second of two such commits fails certification: nothing of it is stored
// and the store tries again. Every chain a transaction extends gets its head row written, which
// is what the cluster compares.
//
// A store of many punches at once (the import) may claim the heads instead: one statement
// inserts the head each chain would have if it began with those punches, and the chains that
// exist come back from that same statement, locked, with their heads. When most chains are new,
// as in a file of many employees seen for the first time, their heads are locked, read and
// written by that one statement; when most exist, locking them as above costs less.
//
// A stored punch's link is the punch row itself (its n_sello and sello); sellos_marcas keeps only
// what leaves marcas_reloj through the program: the link of a deleted punch, and the deletion.
//
//   PunchChains chains;
//   chains.lock(server, {clock_code});       // or chains.claim(server, punches)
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
  using Head = std::pair<long long, std::string>;  // the last link's number and seal

  // Locks the heads of the chains of `ruts` until the transaction ends, starting the chains
  // that do not exist yet.
  platform::Status lock(db::Server& server, const std::vector<std::string>& ruts);
  // lock() in two steps, for a store that sends the read with other statements: the statement
  // that locks the heads (nothing when all are held already), then what it read.
  std::optional<db::Sql> lock_statement(const std::vector<std::string>& ruts) const;
  void take_heads(const std::vector<std::string>& ruts, db::ResultSet& heads);
  // Locks the heads of the chains of `punches` as lock() does, for punches about to be stored in
  // this order: a chain without a head gets, in the same statement, the head these punches give
  // it, and store() then hands out the links that head was made of. A chain that has a head costs
  // more this way than through lock().
  platform::Status claim(db::Server& server, const std::vector<PunchValues>& punches);
  // Whether claim() would pay for a store's next transaction like this one: most chains locked in
  // this one had no head before it, and the server took the claim if one was made.
  bool claim_pays() const { return !claim_refused_ && without_head_ * 2 > heads_.size(); }
  // Takes the heads a store's own last transaction wrote, without locking them: their chains are
  // extended as if locked, and write() moves each of their heads only if the server still holds
  // it as given, and otherwise none of them (heads_moved()). A store of many transactions (the
  // import) so saves locking and reading back, in each one, the heads it wrote in the one before;
  // the heads another storer moved meanwhile cost it that transaction, done again with locks.
  // Only the heads of the chains of `ruts` are taken.
  void expect(const std::map<std::string, Head>& heads, const std::vector<std::string>& ruts);
  // The heads as this transaction leaves them, once written (for expect() in the next one).
  const std::map<std::string, Head>& heads() const { return heads_; }
  // Whether write() found a head given to expect() moved by another storer.
  bool heads_moved() const { return heads_moved_; }

  // The next link of the punch's chain (locked before), which stores it.
  Link store(const PunchValues& punch, bool late = false);
  // The link that records the deletion through the program of a punch stored as `stored` (its
  // number 0 for an unsealed punch); the stored link is kept beside it.
  Link remove(const Link& stored);

  // Where the chains stand, to go back to when the punches just sealed were not stored.
  struct State {
    std::map<std::string, Head> heads;
    std::size_t links = 0;
  };
  State state() const { return {heads_, links_.size()}; }
  void restore(const State& state);

  // Inserts the links of deletions made since the last write and writes every head that the
  // server does not hold as it stands here.
  platform::Status write(db::Server& server);
  // The statements write() sends, for a store to send them with its commit; the links and
  // heads count as written. Not for heads taken by expect().
  std::vector<db::Sql> write_statements();

 private:
  Link next(const PunchValues& punch, char action, long long removes, bool late);
  std::optional<std::string> claimed_seal(const std::string& key, const Link& link, const std::string& previous) const;
  // Moves the links of the chains it begins out of `begun`.
  platform::Status claim_heads(db::Server& server, std::map<std::string, std::vector<Link>>& begun);
  // Moves the heads taken by expect() that this transaction extended, all or none.
  platform::Status write_expected(db::Server& server);

  std::map<std::string, Head> heads_;   // by lower-case rut: number, seal
  std::map<std::string, Head> server_;  // the heads as the server holds them in this transaction
  std::map<std::string, std::vector<Link>> claimed_;  // the links of the chains claim() began
  std::vector<Link> links_;             // the links for sellos_marcas
  std::set<std::string> expected_;      // heads taken by expect(), not locked
  std::size_t without_head_ = 0;        // chains locked that had no head
  bool claim_refused_ = false;
  bool heads_moved_ = false;
};

}  // namespace audit
