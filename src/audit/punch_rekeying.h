// Moving punches stored under an employee's plain RUT to his clock code: each punch leaves the
// old chain with a deletion link and joins the new chain with a storing link, so that both
// chains stay whole and the punch's seal matches the key it is stored under.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audit/punch_chains.h"
#include "audit/trail.h"
#include "db/server.h"

namespace audit {

// Storing every punch of `from` under `to` in a transaction, in two steps for a store that sends
// its statements together: the read of the punches of `from`, which locks them (after the heads
// of both chains were locked in `chains`); then, from what it read, the updates that move them,
// appended to `statements`, and their audit row (nothing when there were none). The links and
// heads are left in `chains` to be written.
db::Sql rekey_read(const std::string& from);
std::optional<Change> rekey_statements(PunchChains& chains, db::ResultSet& punches, const std::string& from,
                                       const std::string& to, std::vector<db::Sql>& statements);

}  // namespace audit
