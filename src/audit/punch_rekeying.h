// Moving punches stored under an employee's plain RUT to his clock code: each punch leaves the
// old chain with a deletion link and joins the new chain with a storing link, so that both
// chains stay whole and the punch's seal matches the key it is stored under.
#pragma once

#include <string>

#include "db/server.h"
#include "platform/base/system_result.h"

namespace audit {

// Stores every punch of `from` under `to`, with its links and the audit row, inside the
// caller's transaction.
platform::Status rekey_punches(db::Server& server, const std::string& from, const std::string& to);

}  // namespace audit
