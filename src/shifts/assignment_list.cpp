/*
 * Shows the shift assignments of one employee and acts on them. ABM_ASIG_TURNOS opens a scratch
 * table in the session's temporary folder through run_list_screen and runs AssignmentList on it.
 * AssignmentList loads the employee's assignments from the server into that table and shows them
 * through EmployeeList. Keys map to add (Ins), edit (Ctrl+Enter), delete (Del) and print (F5), and
 * the first three need the employee's assignment right. Every handled key redraws the grid.
 */
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/widgets/browse.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/employee_list.h"
#include "shell/list_screen.h"
#include "shell/session.h"
#include "shifts/assignment_store.h"
#include "shifts/assignment_table.h"
#include "shifts/shift_assignments.h"
#include "shifts/shift_notice.h"

namespace shifts {

using platform::Oem;
using namespace platform::literals;

namespace {

namespace key = platform::key;

shell::EmployeeListLayout list_layout() {
  return {27, "<Asignación de Turnos>"_oem, "[INS]Agregar   [Control+Enter]Modificar   [F5]Imprimir   [Escape]Fin", 28, 69};
}

class AssignmentList {
 public:
  // table_ is declared before list_, so it is already bound when list_ is built around the line
  // lambda that reads it.
  AssignmentList(const std::string& rut, platform::ScratchTable& table)
      : rut_(rut),
        table_(table),
        list_(table, list_layout(), assignment_list_heading(), [this] { return assignment_list_line(table_); }) {}

  void run(const Oem& name) {
    list_.run(name, [this] { load(); }, [this](int pressed) { handle(pressed); });
  }

 private:
  void load() {
    const auto assignments = read_assignments(shell::session().OSERVER, shell::box_errors(), rut_);
    // A failed read leaves the table as it was; the failure has already been reported.
    if (!assignments) return;
    list_.show_filled(fill_assignment_table(table_, *assignments));
  }

  // Each check tells its own refusal.
  bool may_change() const {
    return shell::may_change_employee(shell::kRightAssignments, rut_);
  }

  void handle(int pressed) {
    switch (pressed) {
      case key::kIns:
        // The empty start date makes EDIT_TURNO add.
        if (may_change()) after_edit(EDIT_TURNO(rut_, {}, table_), true);
        break;
      case key::kCtrlEnter:
        // On an empty list current_start is empty, so Ctrl+Enter also adds.
        if (may_change()) after_edit(EDIT_TURNO(rut_, current_start(), table_), false);
        break;
      case key::kDel:
        if (may_change()) remove_current();
        break;
      case key::kF5:
        if (shell::CONFIRMA("Confirma imprimir")) PRINT_TURNO(rut_, table_);
        break;
      // Unhandled keys return before the redraw.
      default: return;
    }
    list_.grid().refresh_all();
  }

  // An assignment another user changed or removed shows the list as the table now holds it.
  void after_edit(shell::Change change, bool added) {
    if (change == shell::Change::kStale) load();
    // After an add the grid goes to the top.
    if (change == shell::Change::kStored && added) list_.grid().go_top();
  }

  platform::Date current_start() const { return table_.count() == 0 ? platform::Date{} : table_.date("F_INICIO"); }

  // A delete the server refuses keeps the row, after the server's reason.
  void remove_current() {
    if (!shell::CONFIRMA("Eliminar turno")) return;
    const platform::Date start = current_start();
    // An empty list has no start to delete, so nothing happens after the confirmation.
    if (start.empty()) return;
    const shell::Change deleted =
        delete_assignment(shell::session().OSERVER, shell::alert_errors(), listed_assignment(table_, rut_));
    if (deleted == shell::Change::kStale) load();
    // Only a delete the server accepted removes the row from the scratch table.
    if (deleted != shell::Change::kStored) return;
    if (const platform::Status removed = table_.mark_deleted(); !removed) shell::MSGBOX2("Error:" + removed.error());
    list_.grid().go_top();
  }

  // A reference to the caller's string, which must outlive the list. ABM_ASIG_TURNOS keeps it
  // alive for the whole run.
  const std::string& rut_;
  platform::ScratchTable& table_;
  shell::EmployeeList list_;
};

}  // namespace

void ABM_ASIG_TURNOS(const std::string& rut, const Oem& name) {
  // The screen lambda captures rut and name by reference, which holds because run_list_screen runs
  // it within this call.
  shell::run_list_screen(
      "n/w,r/w,,,b/w", [] { return create_assignment_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de TURNOS", [&](platform::ScratchTable& table) { AssignmentList(rut, table).run(name); });
}

}  // namespace shifts
