/*
 * Wraps the two shell rights checks the punch list asks before each change.
 */
#include "employees/punches/punch_rights.h"

#include "shell/access_rights.h"

namespace employees {

bool may_change_punches(const std::string& rut) {
  return shell::may_change_employee(shell::kRightManualPunches, rut);
}

bool may_delete_clock_punches() { return shell::SISTEMA_PERMITE(shell::kRightDeleteClockPunches); }

}  // namespace employees
