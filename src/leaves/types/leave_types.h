// The leave types: the list, opened from the main menu and, in selection mode, from the
// leave-code field of a form; the type editor; the new-code prompt. Created and changed, never
// deleted.
#pragma once

#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace leaves {

// The list, by description. `selecting` when opened with F1 from a leave-code field: Left then
// types the code of the type under the bar into that field. Ends the program through SALIR when
// its scratch table cannot be created.
void ABM_DEF_PERMISOS(bool selecting = false);

// Edits the type of `code`, or a new one when the code is blank; `list` is the list's scratch
// table, whose current row (or a new row) takes what was stored. Read-only unless `editable`.
// kStale (told) when another user changed the type meanwhile: the list must be read again.
shell::Change EDIT_DEF_PERMISO(const platform::Oem& code, bool editable, platform::ScratchTable& list);

// Asks for the code of a new type; four blanks when abandoned.
platform::Oem GENCODIGO();

namespace definition {
// True, after "Código ya existe", when a type of `code` exists. A failed look-up is told and
// counts as existing, so that no code is taken on a guess. (The leave-assignment form has a test
// of the same name with the opposite sense.)
bool EXISTEPERMISO(const platform::Oem& code);
}  // namespace definition

}  // namespace leaves
