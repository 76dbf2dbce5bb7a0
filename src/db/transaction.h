// One transaction on the connection: rows that land together land in one transaction, or none
// of them does. The guard rolls back whatever it has not committed when it goes out of scope, so
// no path (an early return, a refused statement, an exception) leaves a transaction open for the
// next statement of the screen to commit by accident.
//
// A cluster node may undo a transaction under a statement that it still answers as done (another
// node's commit took the rows it had locked), and run the statements sent after it on their own.
// So the connection leaves autocommit off for the transaction's length, which keeps such stray
// statements from being stored by themselves, and the transaction begins with a savepoint that
// the commit first releases: a transaction the server undid has no savepoint, and its commit is
// refused rather than storing the strays.
#pragma once

#include <optional>
#include <vector>

#include "db/server.h"

namespace db {

class Transaction {
 public:
  // Starts the transaction; started() says whether the server took it.
  explicit Transaction(Server& server);
  // Starts the transaction and sends `statements` in the same round trip: started() says whether
  // the server took the start, first() what the statements gave (the server stops at the first
  // that fails, and the transaction stays open for roll_back()).
  Transaction(Server& server, const std::vector<Sql>& statements);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool started() const { return started_; }
  // Whether the transaction still waits for its commit or roll-back.
  bool open() const { return open_; }
  const Batch& first() const { return first_; }
  Batch& first() { return first_; }

  enum class Commit {
    kDone,     // the server committed
    kRefused,  // the server answered that it did not (a deadlock, a cluster conflict): nothing stored
    kUnknown,  // the connection was lost while the commit was under way: the work may or may not
               // be stored, and only reading it back on a new connection can tell
  };
  // Commits; on kRefused and kUnknown the server's failure flag and text say why.
  Commit commit();
  // Sends `statements` and the commit in one round trip. A statement the server refused gives
  // kRefused and leaves the transaction open (to roll back, or to ask whether the server undid
  // it); a transaction the server undid gives kRefused; a connection lost anywhere in the round
  // trip gives kUnknown, since the server may have run everything up to the commit.
  Commit commit_after(std::vector<Sql> statements);
  // Rolls back now, keeping the failure flag and text of the statement that made the caller
  // give up. Nothing happens when the transaction is no longer open.
  void roll_back();

 private:
  Server& server_;
  bool started_ = false;
  bool open_ = false;
  bool autocommit_off_ = false;  // until the server has it back on
  Batch first_;
};

// Inside an open Transaction, after the server refused one of its statements: whether it undid
// the whole transaction (a deadlock; on a cluster, another node's conflicting commit) rather
// than the one statement (a duplicate key, a statement it cannot run). Nothing when the
// connection is lost or the server cannot say. The failure text of the refused statement stays.
std::optional<bool> transaction_undone(Server& server);

// The text a commit gives when the server had undone the transaction before it.
extern const char* const kTransactionUndone;

}  // namespace db
