/*
 * Deletes a listed punch through delete_minute after checking the line, the rights and a
 * confirmation, then keeps the in-memory list in step with the table.
 */
#include "employees/punches/punch_deletion.h"

#include <algorithm>

#include "shell/error_report.h"
#include "employees/punches/punch_rights.h"
#include "employees/punches/manual_punch_store.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace employees {

bool delete_punch(PunchList& list, int item) {
  // With no punches the list still shows one empty line, so Del there yields no change.
  if (item < 1 || item > static_cast<int>(list.punches.size())) return false;  // the empty line
  const Punch punch = list.punches[static_cast<std::size_t>(item - 1)];
  if (!may_change_punches(list.rut)) return false;
  // A clock punch takes every punch of its minute, so only it asks for the extra right.
  if (!punch.manual && !may_delete_clock_punches()) return false;
  if (!shell::CONFIRMA(punch.manual ? "Eliminar marca" : "Eliminar marca original")) return false;

  const MinuteRows rows = punch.manual ? MinuteRows::kManualOnly : MinuteRows::kEvery;
  const shell::Change deleted = delete_minute(shell::session().OSERVER, shell::alert_errors(), list.clock_code, punch, rows);
  if (deleted == shell::Change::kStale) reread_punches(list);
  if (deleted != shell::Change::kStored) return deleted == shell::Change::kStale;
  // Uses the same rows as the delete, so a manual deletion at 08:00 leaves a clock punch of 08:00
  // listed.
  std::erase_if(list.punches, [&](const Punch& listed) { return deleted_with(listed, punch, rows); });
  return true;
}

}  // namespace employees
