// A made-up company for benchmarks: sections, shifts with and without punched lunch, a night
// shift, holidays, leaves, overtime days and four punches on most working days, with the odd
// missing or extra one.
#pragma once

#include <optional>
#include <string>

#include "db/server.h"
#include "platform/base/date.h"

namespace bench {

struct CompanySize {
  int employees = 50;
  int days = 31;
  platform::Date first_day = platform::Date::ymd(2026, 10, 1);
};

// Fills the selected (empty, schema-loaded) database; the reason when a statement failed.
std::optional<std::string> build_synthetic_company(db::Server& server, const CompanySize& size);

// The user whose sections see every employee of the synthetic company.
inline constexpr const char* kBenchUser = "bench";

}  // namespace bench
