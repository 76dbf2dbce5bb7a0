// A time of day written "HH:MM", as punches, shifts and the clock give it.
#pragma once

#include <string_view>

namespace platform {

// Exactly two digits, a colon and two digits, hours 00 to 23 and minutes 00 to 59.
bool is_clock_time(std::string_view hhmm);

}  // namespace platform
