// The questions the attendance listing asks on the console: the period and the output.
#pragma once

#include <optional>

#include "platform/base/date.h"

namespace attendance {

struct ListingPeriod {
  platform::Date from, to;
};

// The period a listing proposes: the last 30 days up to today.
ListingPeriod proposed_listing_period();

// The period form in its box, titled for an individual or a group listing, starting on
// `proposed`. Nothing when the user leaves with Esc.
std::optional<ListingPeriod> ask_listing_period(bool individual, const ListingPeriod& proposed);

// The five outputs, in the order the menu offers them.
enum class ListingOutput { kScreen = 1, kPrinter1, kPrinter2, kTextFile, kWordFile };

inline bool is_printer(ListingOutput output) {
  return output == ListingOutput::kPrinter1 || output == ListingOutput::kPrinter2;
}

// The output menu in its box; nothing on Esc.
std::optional<ListingOutput> choose_listing_output();

}  // namespace attendance
