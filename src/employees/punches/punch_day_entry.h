// The per-day entry of the punch list: a day's entry, lunch and exit punches typed at once.
#pragma once

#include "employees/punches/punch_list.h"

namespace employees {

// Asks a date (the proposed one) and the day's punches, shows the day's schedule, and stores
// the punches as manual ones, all of them or none. When the day was stored it proposes the next day and
// pushes Ins so that the entry opens again on it. True when the list changed.
bool enter_day_punches(PunchList& list);

}  // namespace employees
