#include "db/transaction.h"

namespace db {

Transaction::Transaction(Server& server) : server_(server) {
  open_ = started_ = !server_.Query(Sql("start transaction")).NetErr();
}

Transaction::Transaction(Server& server, const std::vector<Sql>& statements) : server_(server) {
  std::vector<Sql> batch{Sql("start transaction")};
  batch.insert(batch.end(), statements.begin(), statements.end());
  Batch sent = server_.run_batch(batch);
  open_ = started_ = !(sent.failed && *sent.failed == 0);
  if (!started_) {
    first_.failed = 0;
    return;
  }
  for (std::size_t i = 1; i < sent.results.size(); ++i) first_.results.push_back(std::move(sent.results[i]));
  if (sent.failed) first_.failed = *sent.failed - 1;
}

Transaction::~Transaction() { roll_back(); }

Transaction::Commit Transaction::commit() {
  if (!open_) return Commit::kRefused;
  open_ = false;
  if (!server_.Query(Sql("commit")).NetErr()) return Commit::kDone;
  return server_.connection_lost() ? Commit::kUnknown : Commit::kRefused;
}

Transaction::Commit Transaction::commit_after(std::vector<Sql> statements) {
  if (!open_) return Commit::kRefused;
  statements.push_back(Sql("commit"));
  const Batch sent = server_.run_batch(statements);
  if (sent.ok()) {
    open_ = false;
    return Commit::kDone;
  }
  if (server_.connection_lost()) {
    open_ = false;
    return Commit::kUnknown;
  }
  if (*sent.failed + 1 == statements.size()) open_ = false;  // the commit itself was refused
  return Commit::kRefused;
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
