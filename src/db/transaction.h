// One transaction on the connection: rows that land together land in one transaction, or none
// of them does. The guard rolls back whatever it has not committed when it goes out of scope, so
// no path (an early return, a refused statement, an exception) leaves a transaction open for the
// next statement of the screen to commit by accident.
#pragma once

#include <vector>

#include "db/server.h"

namespace db {

class Transaction {
 public:
  // Sends "start transaction"; started() says whether the server took it.
  explicit Transaction(Server& server);
  // Sends "start transaction" and `statements` in one round trip: started() says whether the
  // server took the start, first() what the statements gave (the server stops at the first that
  // fails, and the transaction stays open for roll_back()).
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
  // it); a connection lost anywhere in the round trip gives kUnknown, since the server may have
  // run everything up to the commit.
  Commit commit_after(std::vector<Sql> statements);
  // Rolls back now, keeping the failure flag and text of the statement that made the caller
  // give up. Nothing happens when the transaction is no longer open.
  void roll_back();

 private:
  Server& server_;
  bool started_ = false;
  bool open_ = false;
  Batch first_;
};

}  // namespace db
