// One employee's leaves: the list opened from the employee browser, its editor, and who may
// change what.
#pragma once

#include <string>

#include "leaves/vacation_certificate.h"
#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace leaves {

// What the list hands on to the vacation certificate.
struct LeaveListSetup {
  CertificateSetup certificate;
};

// The list of the employee's leaves, newest first. Ends the program through SALIR when its
// scratch table cannot be created.
void ABM_ASIG_PERMISOS(const std::string& rut, const std::string& digit, const platform::Oem& name,
                       const LeaveListSetup& setup = {});

// Edits the employee's leave of number `number`, or a new one when the number is 0. `table` is
// the list's scratch table: its current row (or a new row) takes what was stored. The leave is
// addressed by its number, so that two leaves that share a start date and hour stay apart.
// kStale (told) when another user changed or removed it meanwhile: the list must be read again.
shell::Change EDIT_PERMISO(platform::ScratchTable& table, const std::string& rut, long long number);

// The user of the settings who may change and delete every leave; nobody while it is not set.
bool is_leave_supervisor();

}  // namespace leaves
