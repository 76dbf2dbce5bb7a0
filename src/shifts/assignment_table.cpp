/*
 * Keeps the assignment list in a scratch table. It creates the table with its four columns and an
 * index on the start date, fills it from assignments read from the database, and turns its current
 * row back into an Assignment or a screen line. Text is converted to the console's page on the way
 * in and back on the way out.
 */
#include "shifts/assignment_table.h"

#include <utility>

#include "platform/text/trim.h"
#include "shell/code_list.h"
#include "shell/file_names.h"

namespace shifts {

using platform::Field;
using platform::Oem;
using platform::Status;
using namespace platform::literals;

platform::Result<std::unique_ptr<platform::ScratchTable>> create_assignment_table(const std::string& folder) {
  platform::ScratchTableSpec layout;
  layout.table_path = shell::NOMARCH2("dbf", folder);
  layout.index_path = shell::NOMARCH2("ntx", folder);
  layout.alias = "TURNOS";
  layout.fields = {Field::date("F_INICIO"), Field::date("F_FIN"), Field::character("CODI_TURNO", shell::kCodeWidth),
                   Field::character("DESCRIP", shell::kDescriptionWidth)};
  layout.index = {"Dtos(F_INICIO)", [](const platform::ScratchRecord& row) { return row.date("F_INICIO").compact(); },
                  true};
  return platform::ScratchTable::create(std::move(layout));
}

Status put_assignment(platform::ScratchTable& table, const Assignment& assignment) {
  if (Status put = table.replace("F_INICIO", assignment.start); !put) return put;
  if (Status put = table.replace("F_FIN", assignment.end); !put) return put;
  if (Status put = table.replace("CODI_TURNO", platform::to_oem(assignment.code)); !put) return put;
  return table.replace("DESCRIP", platform::to_oem(assignment.description));
}

Status fill_assignment_table(platform::ScratchTable& table, const std::vector<Assignment>& assignments) {
  // The table is emptied first, so its rows are exactly the given assignments; the first failing
  // step stops the fill and gives its status.
  if (Status emptied = table.zap(); !emptied) return emptied;
  for (const Assignment& assignment : assignments) {
    if (Status added = table.append(); !added) return added;
    if (Status put = put_assignment(table, assignment); !put) return put;
  }
  // Leaves the cursor on the first row in index order.
  table.go_top();
  return {};
}

Assignment listed_assignment(const platform::ScratchTable& table, const std::string& rut) {
  // The code column is padded to its width, so trailing blanks are cut before the code is compared
  // with the database in the delete's where condition.
  return {rut, table.date("F_INICIO"), table.date("F_FIN"), platform::trim_right(platform::to_ansi(table.text("CODI_TURNO"))),
          {}, {}};
}

Oem assignment_list_heading() { return "F.inicio   F.Final    Cod. Descripción                             "_oem; }

Oem assignment_list_line(const platform::ScratchTable& table) {
  // A row without a start date shows as blanks as wide as the heading, so the line keeps the
  // heading's width.
  if (table.date("F_INICIO").empty()) return Oem::blanks(assignment_list_heading().size());
  return platform::to_oem(table.date("F_INICIO").dmy() + " " + table.date("F_FIN").dmy() + " ") +
         table.text("CODI_TURNO") + " "_oem + table.text("DESCRIP");
}

}  // namespace shifts
