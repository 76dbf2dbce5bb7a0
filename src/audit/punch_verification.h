// Checking the punch seals: every chain recomputed link by link, every punch compared with the
// link that stored it. What it finds is what was done behind the program's back: a punch
// changed, removed or inserted by hand in SQL, a link removed or changed, a chain cut short.
#pragma once

#include <string>
#include <vector>

#include "db/server.h"
#include "platform/base/date.h"
#include "platform/base/system_result.h"

namespace audit {

struct VerificationScope {
  std::vector<std::string> ruts;  // the clock codes (or plain RUTs) whose chains; none: every chain
  platform::Date from, to;        // the punch dates whose findings are reported; empty: no limit
};

// One seal that does not hold, one gap, one punch without its link (texts Windows-1252).
struct Finding {
  std::string rut;
  long long link = 0;  // the link concerned; 0 for a punch without one
  platform::Date date;
  std::string time;
  std::string what;
};

// The last link of a chain: what a worker or an inspector keeps to check later that nothing
// before it was changed.
struct ChainEnd {
  std::string rut;
  long long links = 0;
  std::string seal;
  long long late_links = 0;  // links given to punches stored before the seals existed
};

struct Verification {
  std::vector<Finding> findings;
  std::vector<ChainEnd> chains;
  long long punches = 0;  // punches compared with their links
  bool holds() const { return findings.empty(); }
};

platform::Result<Verification> verify_punches(db::Server& server, const VerificationScope& scope);

}  // namespace audit
