// Work that stores rows together with their audit row and seals: one transaction, committed
// whole or not at all.
#pragma once

#include <functional>

#include "db/server.h"
#include "platform/base/system_result.h"
#include "shell/error_report.h"

namespace audit {

// Runs `work` in a transaction of its own and commits it. When the server refuses the work
// or its commit without losing the connection (a deadlock; on a cluster, another node that
// stored a punch of the same chain first), the transaction was undone whole and the work is
// tried again, a few times. True when committed; otherwise nothing is stored and the server's
// text went to `report`, and a commit whose reply was lost is reported as such, since the work
// may or may not be stored.
bool run_in_transaction(db::Server& server, const shell::ErrorReport& report,
                        const std::function<platform::Status()>& work);

}  // namespace audit
