#include "audit/recorded_work.h"

#include "db/transaction.h"
#include "platform/text/codepage.h"

namespace audit {
namespace {
using namespace platform::literals;

constexpr int kTries = 5;

enum class Attempt { kDone, kAgain, kFailed };

Attempt attempt(db::Server& server, const std::function<platform::Status()>& work, std::string& error) {
  db::Transaction transaction(server);
  platform::Status done = transaction.started() ? work() : platform::Status::failure(server.Error());
  if (!done) {
    error = done.error();
    // Only a refusal that undid the whole transaction is worth another try; one the transaction
    // survived would only be refused again.
    const bool again = transaction.started() && transaction_undone(server).value_or(false);
    transaction.roll_back();
    return again ? Attempt::kAgain : Attempt::kFailed;
  }
  switch (transaction.commit()) {
    case db::Transaction::Commit::kDone: return Attempt::kDone;
    case db::Transaction::Commit::kRefused:
      error = server.Error();
      return server.connection_lost() ? Attempt::kFailed : Attempt::kAgain;
    case db::Transaction::Commit::kUnknown: break;
  }
  error = server.Error() + std::string(" (no se sabe si el cambio quedó guardado)"_ansi);
  return Attempt::kFailed;
}

}  // namespace

std::optional<bool> transaction_undone(db::Server& server) {
  if (server.connection_lost()) return std::nullopt;
  db::ResultSet open = server.Query(db::Sql("select @@in_transaction as n"));
  if (open.NetErr()) {
    server.Error();
    return std::nullopt;
  }
  return open.GetRow(1).FieldGet("n").as_number().integer() == 0;
}

bool run_in_transaction(db::Server& server, const shell::ErrorReport& report,
                        const std::function<platform::Status()>& work) {
  std::string error;
  for (int tried = 1; tried <= kTries; ++tried) {
    const Attempt outcome = attempt(server, work, error);
    if (outcome == Attempt::kDone) return true;
    if (outcome == Attempt::kFailed) break;
  }
  if (server.NetErr()) server.Error();  // the failure is reported here, not left for the next statement
  if (report) report(error);
  return false;
}

}  // namespace audit
