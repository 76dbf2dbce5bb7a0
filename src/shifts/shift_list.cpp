/*
 * Hands shell::run_code_list the shift definitions' list: table turnos_definicion keyed by
 * codi_turno, with desc_turno and its description order, its open-error text and EDIT_DEF_TURNO.
 */
#include <string>

#include "shell/code_list.h"
#include "shifts/shift_definitions.h"

namespace shifts {

using namespace platform::literals;

void ABM_DEF_TURNOS(bool selecting) {
  shell::run_code_list({"DEF_TURNO", std::string("ERROR: No se puede abrir archivo de definición de turnos"_ansi),
                        db::Ident("turnos_definicion"), db::Ident("codi_turno"), db::Ident("desc_turno"),
                        db::Sql("select * from turnos_definicion order by desc_turno"), EDIT_DEF_TURNO},
                       selecting);
}

}  // namespace shifts
