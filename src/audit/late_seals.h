// Seals for the punches stored before the database had seals: each clock code's unsealed
// punches become the first links of its chain, marked as sealed late, in date order.
//
// Only punches older than every sealed punch qualify (a lower n_marca, the order in which the
// server numbered the rows): a punch inserted behind the program's back after seals began stays
// unsealed, and verification keeps reporting it, however often this runs.
#pragma once

#include "db/server.h"
#include "platform/base/system_result.h"

namespace audit {

struct LateSeals {
  long long punches = 0;  // punches sealed now
  long long chains = 0;   // clock codes whose chains they began or extended
};

// One transaction per clock code, with its audit row; on failure, what was committed before
// stays and running it again goes on from there.
platform::Result<LateSeals> seal_older_punches(db::Server& server);

}  // namespace audit
