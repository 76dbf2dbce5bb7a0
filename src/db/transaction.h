// One transaction on the connection: rows that land together land in one transaction, or none
// of them does. The guard rolls back whatever it has not committed when it goes out of scope, so
// no path (an early return, a refused statement, an exception) leaves a transaction open for the
// next statement of the screen to commit by accident.
#pragma once

#include "db/server.h"

namespace db {

class Transaction {
 public:
  // Sends "start transaction"; started() says whether the server took it.
  explicit Transaction(Server& server);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool started() const { return open_; }

  enum class Commit {
    kDone,     // the server committed
    kRefused,  // the server answered that it did not (a deadlock, a cluster conflict): nothing stored
    kUnknown,  // the connection was lost while the commit was under way: the work may or may not
               // be stored, and only reading it back on a new connection can tell
  };
  // Commits; on kRefused and kUnknown the server's failure flag and text say why.
  Commit commit();
  // Rolls back now, keeping the failure flag and text of the statement that made the caller
  // give up. Nothing happens when the transaction is no longer open.
  void roll_back();

 private:
  Server& server_;
  bool open_ = false;
};

}  // namespace db
