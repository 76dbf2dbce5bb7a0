// The holiday list and its editor: dates on which nobody is due to work, the same for everybody.
#pragma once

#include "platform/base/date.h"
#include "platform/scratch/scratch_table.h"
#include "shell/error_report.h"

namespace shifts {

// The list, for users with the configuration right. Ends the program through SALIR when its
// scratch table cannot be created.
void ABM_DEF_FERIADOS();

// Edits the holiday of `date`, or a new one when the date is empty; `table` is the list's
// scratch table, whose current row (or a new row) takes what was stored. kStale (told) when
// another user changed or removed the holiday meanwhile: the list must be read again.
shell::Change EDIT_FERIADO(platform::Date date, platform::ScratchTable& table);

// True, after the message "ADVERTENCIA: Fecha ya existe", when a holiday of `date` exists.
// A failed look-up is told and counts as existing, so that nothing is stored on a guess.
bool EXISTEFERIADO(platform::Date date);

}  // namespace shifts
