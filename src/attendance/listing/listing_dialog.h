// The questions the attendance listing asks on the console: the period and the output.
#pragma once

#include <optional>

#include "platform/base/date.h"
#include "shell/report_output.h"

namespace attendance {

struct ListingPeriod {
  platform::Date from, to;
};

// The period form in its box, titled for an individual or a group listing, starting on
// `proposed`. Nothing when the user leaves with Esc.
std::optional<ListingPeriod> ask_listing_period(bool individual, const ListingPeriod& proposed);

// The output menu of the five outputs in its box; nothing on Esc.
std::optional<shell::ReportOutput> choose_listing_output();
// Its number of prompts.
inline constexpr std::size_t kListingOutputs = 5;

}  // namespace attendance
