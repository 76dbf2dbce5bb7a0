/*
 * Runs the shared code-list screen for permisos_definicion: alias DEF_PERMISO, code and
 * description columns, rows loaded by description, and EDIT_DEF_PERMISO as editor.
 */
#include <string>

#include "leaves/types/leave_types.h"
#include "shell/code_list.h"

namespace leaves {

using namespace platform::literals;

void ABM_DEF_PERMISOS(bool selecting) {
  shell::run_code_list(
      {"DEF_PERMISO", std::string("ERROR: No se puede abrir archivo de definición de permisos"_ansi),
       db::Ident("permisos_definicion"), db::Ident("codi_permiso"), db::Ident("desc_permiso"),
       db::Sql("select * from permisos_definicion order by desc_permiso"), EDIT_DEF_PERMISO},
      selecting);
}

}  // namespace leaves
