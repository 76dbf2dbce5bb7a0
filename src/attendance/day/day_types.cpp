/*
 * Writes a moment as its date text, one space, then its time.
 */
#include "attendance/day/day_types.h"

#include "attendance/day/time_text.h"

namespace attendance {

std::string moment_text(const Moment& moment) { return DTOX(moment.date) + " " + moment.time; }

}  // namespace attendance
