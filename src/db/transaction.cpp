#include "db/transaction.h"

namespace db {
namespace {

// The savepoint every transaction begins with: only the transaction that set it holds it.
constexpr const char* kStartMark = "savepoint horalis_inicio";
constexpr const char* kReleaseStartMark = "release savepoint horalis_inicio";

// The statements that begin every transaction, before the caller's.
std::vector<Sql> start_statements() { return {Sql("set autocommit = 0"), Sql("start transaction"), Sql(kStartMark)}; }

// The statements that end a transaction by committing it, after the caller's: the release fails,
// and stops the round trip before the commit, when the server undid the transaction; the last
// statement is where a cluster node that undid the transaction at its commit says so.
std::vector<Sql> commit_statements() {
  return {Sql(kReleaseStartMark), Sql("commit"), Sql("set autocommit = 1")};
}

}  // namespace

const char* const kTransactionUndone =
    "The server undid the transaction (a deadlock, or a cluster node that stored the same rows first)";

Transaction::Transaction(Server& server) : Transaction(server, {}) {}

Transaction::Transaction(Server& server, const std::vector<Sql>& statements) : server_(server) {
  std::vector<Sql> batch = start_statements();
  const std::size_t started_at = batch.size();
  batch.insert(batch.end(), statements.begin(), statements.end());
  Batch sent = server_.run_batch(batch);
  autocommit_off_ = !(sent.failed && *sent.failed == 0);
  open_ = started_ = !(sent.failed && *sent.failed < started_at);
  if (!started_) {
    first_.failed = 0;
    roll_back();  // autocommit back on, should the start have got that far
    return;
  }
  for (std::size_t i = started_at; i < sent.results.size(); ++i) first_.results.push_back(std::move(sent.results[i]));
  if (sent.failed) first_.failed = *sent.failed - started_at;
}

Transaction::~Transaction() { roll_back(); }

Transaction::Commit Transaction::commit() { return commit_after({}); }

Transaction::Commit Transaction::commit_after(std::vector<Sql> statements) {
  if (!open_) return Commit::kRefused;
  const std::size_t release = statements.size(), commit = release + 1;
  for (Sql& statement : commit_statements()) statements.push_back(std::move(statement));
  const Batch sent = server_.run_batch(statements);
  if (sent.ok()) {
    open_ = autocommit_off_ = false;
    return Commit::kDone;
  }
  if (server_.connection_lost()) {
    open_ = autocommit_off_ = false;  // the server ends the transaction with the connection
    return Commit::kUnknown;
  }
  if (*sent.failed == release) server_.last_error_ = kTransactionUndone;
  // A cluster node may answer a commit as done and give its refusal to the statement after it:
  // a refusal of the statement that turns autocommit back on is the commit's.
  if (*sent.failed >= commit) open_ = false;
  return Commit::kRefused;
}

void Transaction::roll_back() {
  if (!open_ && !autocommit_off_) return;
  open_ = autocommit_off_ = false;
  if (!server_.connected() || server_.connection_lost_) return;  // the server drops it with the connection
  const bool failed = server_.failed_;
  std::string text = server_.last_error_;
  server_.run_batch({Sql("rollback"), Sql("set autocommit = 1")});
  server_.failed_ = failed;
  server_.last_error_ = std::move(text);
}

std::optional<bool> transaction_undone(Server& server) {
  if (server.connection_lost()) return std::nullopt;
  const bool failed = server.failed_;
  std::string text = server.last_error_;
  // Released and set again: the savepoint stays where a later question finds it.
  const Batch asked = server.run_batch({Sql(kReleaseStartMark), Sql(kStartMark)});
  const bool lost = server.connection_lost();
  server.failed_ = failed || lost;
  if (!lost) server.last_error_ = std::move(text);
  if (asked.ok()) return false;
  if (lost || *asked.failed != 0) return std::nullopt;
  return true;
}

}  // namespace db
