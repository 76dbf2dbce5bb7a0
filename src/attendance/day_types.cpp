/*
 * Joins a moment's date, written "yyyy-mm-dd", and its time with one space.
 */
#include "attendance/day_types.h"

#include "attendance/time_text.h"

namespace attendance {

std::string moment_text(const Moment& moment) { return DTOX(moment.date) + " " + moment.time; }

}  // namespace attendance
