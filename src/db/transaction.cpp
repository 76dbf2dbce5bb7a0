#include "db/transaction.h"

namespace db {

Transaction::Transaction(Server& server) : server_(server) {
  open_ = !server_.Query(Sql("start transaction")).NetErr();
}

Transaction::~Transaction() { roll_back(); }

Transaction::Commit Transaction::commit() {
  if (!open_) return Commit::kRefused;
  open_ = false;
  if (!server_.Query(Sql("commit")).NetErr()) return Commit::kDone;
  return server_.connection_lost() ? Commit::kUnknown : Commit::kRefused;
}

void Transaction::roll_back() {
  if (!open_) return;
  open_ = false;
  if (!server_.connected()) return;  // the server drops an open transaction with its connection
  const bool failed = server_.failed_;
  const bool lost = server_.connection_lost_;
  std::string text = server_.last_error_;
  server_.send("rollback", "rollback");
  server_.failed_ = failed;
  server_.connection_lost_ = lost;
  server_.last_error_ = std::move(text);
}

}  // namespace db
