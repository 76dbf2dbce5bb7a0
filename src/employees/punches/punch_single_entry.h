// The single punch entry of the punch list: one punch of either type on any date.
#pragma once

#include "employees/punches/punch_list.h"

namespace employees {

// Asks a date (the proposed one, which keeps what is typed), the type (the opposite of the
// last one proposed) and the time, and stores the punch as a manual one on that very date.
// True when it was stored.
bool enter_single_punch(PunchList& list);

}  // namespace employees
