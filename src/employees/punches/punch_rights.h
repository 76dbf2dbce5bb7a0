// Who may change an employee's punches. Asked of the database at every action; each refusal
// shows its own message.
#pragma once

#include <string>

namespace employees {

// The right to enter and delete manual punches, and, when the employee is the user's own, the
// right to change his own records.
bool may_change_punches(const std::string& rut);

// On top of may_change_punches: the right to delete punches read from the clock.
bool may_delete_clock_punches();

}  // namespace employees
