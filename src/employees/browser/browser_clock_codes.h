// The browser's four maintenance actions on clock codes: punches stored under a plain RUT are
// moved to the clock code (F10 for the current employee, F11 for the whole list), and the clock
// code is registered in `operario` (Ctrl+F10 for the listed employees that have none, Ctrl+F11
// for the current one, replacing any).
#pragma once

#include <optional>
#include <string>

#include "platform/scratch/scratch_table.h"

namespace employees {

enum class ClockCodeAction { kRekeyCurrent, kRekeyListed, kRegisterListed, kRegisterCurrent };

// The action a key of the browser asks for, if any.
std::optional<ClockCodeAction> clock_code_action_for(int key);

struct ClockCodeOutcome {
  bool stored = true;   // every statement succeeded, and all of them were committed together
  std::string error;    // why nothing was stored: the server's text, or that of a changed row
  bool stale = false;   // an employee is no longer as listed (changed or removed meanwhile)
};

// Asks the confirmation and then the supervisor password (re-keying) or the configuration right
// (registering), and sends the statements when both pass: one per employee, each after checking
// that the employee is still as listed, all in one transaction, so that a failure leaves
// everything as it was. Nothing when refused (or, for the current employee, when the list is
// empty). The list's cursor is left where it was.
std::optional<ClockCodeOutcome> run_clock_code_action(ClockCodeAction action, platform::ScratchTable& list);

// "Listo" when everything was stored, else the error alert with the text of the failure.
void report_clock_code_outcome(const ClockCodeOutcome& outcome);

}  // namespace employees
