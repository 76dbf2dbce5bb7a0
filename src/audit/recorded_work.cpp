/*
 * Runs transactional work with bounded retries. attempt runs a callback inside a db::Transaction,
 * while attempt_in_two sends the reads with the start of the transaction and the writes built from
 * their results with the commit. Both reduce their outcome to an Attempt. run_tries repeats the
 * attempt on kAgain and stops with true on kDone. It stops early on kFailed, and after the last
 * attempt it hands the most recent error to the report.
 */
#include "audit/recorded_work.h"

#include "db/transaction.h"
#include "platform/text/codepage.h"

namespace audit {
namespace {
using namespace platform::literals;

// At most five attempts; when the fifth is also kAgain, its error is the one reported.
constexpr int kTries = 5;

enum class Attempt { kDone, kAgain, kFailed };

// A refused commit is tried again unless the connection is lost. kUnknown is never retried,
// because the work may already be stored, and a note saying so is appended to the server's text.
Attempt commit_outcome(db::Server& server, db::Transaction::Commit commit, std::string& error) {
  switch (commit) {
    case db::Transaction::Commit::kDone: return Attempt::kDone;
    case db::Transaction::Commit::kRefused:
      error = server.Error();
      return server.connection_lost() ? Attempt::kFailed : Attempt::kAgain;
    case db::Transaction::Commit::kUnknown: break;
  }
  error = server.Error() + std::string(" (no se sabe si el cambio quedó guardado)"_ansi);
  return Attempt::kFailed;
}

Attempt attempt(db::Server& server, const std::function<platform::Status()>& work, std::string& error) {
  db::Transaction transaction(server);
  // A transaction that did not start fails with the server's text and is never retried, since
  // again also requires started().
  platform::Status done = transaction.started() ? work() : platform::Status::failure(server.Error());
  if (!done) {
    error = done.error();
    // The work is tried again only when transaction_undone answers true; a failure to find out
    // counts as false.
    const bool again = transaction.started() && db::transaction_undone(server).value_or(false);
    transaction.roll_back();
    return again ? Attempt::kAgain : Attempt::kFailed;
  }
  return commit_outcome(server, transaction.commit(), error);
}

// The refusal of a statement inside the transaction: tried again only when the server undid it.
Attempt refused_inside(db::Server& server, db::Transaction& transaction, std::string& error) {
  error = server.Error();
  const bool again = db::transaction_undone(server).value_or(false);
  transaction.roll_back();
  return again ? Attempt::kAgain : Attempt::kFailed;
}

Attempt attempt_in_two(db::Server& server, const std::vector<db::Sql>& reads, const Writes& writes, std::string& error) {
  db::Transaction transaction(server, reads);
  if (!transaction.started()) {
    error = server.Error();
    return Attempt::kFailed;
  }
  // A refusal in the first round trip is retried only if the server undid the transaction.
  if (!transaction.first().ok()) return refused_inside(server, transaction, error);
  std::vector<db::ResultSet> results = std::move(transaction.first().results);
  auto statements = writes(results);
  // A failure from writes, such as a stale row, rolls back and is final.
  if (!statements) {
    error = statements.error();
    transaction.roll_back();
    return Attempt::kFailed;
  }
  const db::Transaction::Commit commit = transaction.commit_after(std::move(statements).value());
  // The commit was refused while the transaction is still open, so a statement sent with it failed
  // inside. The same undone check decides a retry.
  if (commit == db::Transaction::Commit::kRefused && transaction.open()) return refused_inside(server, transaction, error);
  return commit_outcome(server, commit, error);
}

bool run_tries(db::Server& server, const shell::ErrorReport& report, const std::function<Attempt(std::string&)>& once) {
  std::string error;
  for (int tried = 1; tried <= kTries; ++tried) {
    const Attempt outcome = once(error);
    if (outcome == Attempt::kDone) return true;
    if (outcome == Attempt::kFailed) break;
  }
  if (server.NetErr()) server.Error();  // the failure is reported here, not left for the next statement
  // The report may be empty, in which case the error is dropped.
  if (report) report(error);
  return false;
}

}  // namespace

// The reads and writes are sent afresh on each try, so writes sees the results of the current
// attempt only.
bool run_in_two_round_trips(db::Server& server, const shell::ErrorReport& report, const std::vector<db::Sql>& reads,
                            const Writes& writes) {
  return run_tries(server, report, [&](std::string& error) { return attempt_in_two(server, reads, writes, error); });
}

bool run_in_transaction(db::Server& server, const shell::ErrorReport& report,
                        const std::function<platform::Status()>& work) {
  return run_tries(server, report, [&](std::string& error) { return attempt(server, work, error); });
}

}  // namespace audit
