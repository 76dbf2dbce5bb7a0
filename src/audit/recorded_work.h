// Work that stores rows together with their audit row and seals: one transaction, committed
// whole or not at all.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "db/server.h"
#include "platform/base/system_result.h"
#include "shell/error_report.h"

namespace audit {

// Runs `work` in a transaction of its own and commits it. When the server refuses its commit, or
// refuses the work in a way that undoes the whole transaction (a deadlock; on a cluster, another
// node that stored a punch of the same chain first), the work is tried again, a few times; a
// refusal the transaction survives (a duplicate key, a row no longer as read) is final. True when committed; otherwise nothing is stored and the server's
// text went to `report`, and a commit whose reply was lost is reported as such, since the work
// may or may not be stored.
bool run_in_transaction(db::Server& server, const shell::ErrorReport& report,
                        const std::function<platform::Status()>& work);

// What the second round trip of a store sends with its commit, made from the results of the
// first; a failure (a row no longer as read) rolls everything back instead.
using Writes = std::function<platform::Result<std::vector<db::Sql>>(std::vector<db::ResultSet>& results)>;

// run_in_transaction for work that needs only two round trips to a distant server: `reads` go in
// one with the start of the transaction (the reads that lock rows, and the changes whose outcome
// the rest depends on), and what `writes` makes of their results in the other with the commit.
// The same tries, refusals and reports as run_in_transaction.
bool run_in_two_round_trips(db::Server& server, const shell::ErrorReport& report, const std::vector<db::Sql>& reads,
                            const Writes& writes);

}  // namespace audit
