// The shift list and the shift editor: weekly timetables, created and changed, never deleted.
#pragma once

#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace shifts {

// The list, by description. `selecting` when opened with F1 from a shift-code field: Left then
// types the code of the shift under the bar into that field. Ends the program through SALIR
// when its scratch table cannot be created.
void ABM_DEF_TURNOS(bool selecting = false);

// Edits the shift of `code`, or a new one when the code is blank; `list` is the list's scratch
// table, whose current row (or a new row) takes what was stored. Read-only unless `editable`.
// kStale (told) when another user changed the shift meanwhile: the list must be read again.
shell::Change EDIT_DEF_TURNO(const platform::Oem& code, bool editable, platform::ScratchTable& list);

// Asks for the code of a new shift; four blanks when abandoned.
platform::Oem GENCODIGO();

namespace definition {
// True, after "Código ya existe", when a shift of `code` exists. A failed look-up is told and
// counts as existing, so that no code is taken on a guess.
bool EXISTETURNO(const platform::Oem& code);
}  // namespace definition

}  // namespace shifts
