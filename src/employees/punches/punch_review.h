// The punch list of one employee, where punches are entered and deleted by hand.
#pragma once

#include <string>

namespace employees {

// Shows the newest 500 punches of the clock code; Ins enters a day's punches, Alt+Ins one
// punch, Del deletes one. `rut` is the employee's, for the rights checks and the schedule.
void VERMARCAS(const std::string& clock_code, const std::string& rut);

}  // namespace employees
