// An employee's shift assignments: which shift he works from which date to which date.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace shifts {

// The list of the employee of `rut` (named `name`, shown as given), newest first. Ends the
// program through SALIR when its scratch table cannot be created.
void ABM_ASIG_TURNOS(const std::string& rut, const platform::Oem& name);

// Edits the assignment of `rut` that starts on `start`, or a new one when the date is empty;
// `list` is the list's scratch table, whose current row (or a new row) takes what was stored.
// kStale (told) when another user changed or removed it meanwhile: the list must be read again.
shell::Change EDIT_TURNO(const std::string& rut, platform::Date start, platform::ScratchTable& list);

// The start of a new assignment: the day after the latest end, or, for an employee without
// assignments, the date the user enters. The empty date when abandoned (or when the latest end
// cannot be read, which is told).
platform::Date GENINICIO(const std::string& rut);

// The description of the shift of `code` as stored; empty text when there is none.
std::string NOMBRE_TURNO(const std::string& code);

namespace assignment {
// True when a shift of `code` exists; otherwise "Código no existe" and false (also, after the
// message, when it cannot be looked up).
bool EXISTETURNO(const platform::Oem& code);
}  // namespace assignment

}  // namespace shifts
