// The leave types: the list with its search, opened from the main menu and, in selection mode,
// from the leave-code field of a form; the type editor; the new-code prompt.
#pragma once

#include <string>
#include <string_view>

#include "platform/scratch/scratch_table.h"

namespace leaves::types {

// The list. In selection mode Left types the current code into the field that F1 was pressed in.
// Ends the program through SALIR when its scratch table cannot be created.
void ABM_DEF_PERMISOS(bool selecting);

// Edits the type of `code`, or a new one when the code is empty; read-only unless `editable`.
// `table` is the list's scratch table: its current row (or a new row) takes what was stored.
// True when stored.
bool EDIT_DEF_PERMISO(platform::ScratchTable& table, const std::string& code, bool editable = true);

// Asks for the code of a new type: four characters that no type has. Four blanks on Esc.
std::string GENCODIGO();

// True, after "Código ya existe", when a type of this code exists. A failed look-up is told and
// counts as existing, so that nothing is stored on a guess.
bool EXISTEPERMISO(std::string_view code);

}  // namespace leaves::types
