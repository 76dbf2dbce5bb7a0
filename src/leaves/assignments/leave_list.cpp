/*
 * Shows an employee's leaves in a list backed by a scratch table. run_list_screen creates the
 * table, and load fills it from the database. Keys add, edit, print or delete the current leave.
 * EDIT_PERMISO writes its row into the table itself. A kStale result, from an edit or a deletion,
 * reloads the whole table from the database. Adding and editing need the assignment right for the
 * employee. Deleting also needs the leave supervisor.
 */
#include "leaves/assignments/certificate_form.h"
#include "leaves/assignments/leave_assignments.h"
#include "leaves/assignments/leave_printout.h"
#include "leaves/assignments/leave_store.h"
#include "leaves/assignments/leave_table.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen_keeper.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/text/trim.h"
#include "platform/widgets/browse.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/employee_list.h"
#include "shell/error_report.h"
#include "shell/list_screen.h"
#include "shell/session.h"

namespace leaves {

using platform::Oem;
using namespace platform::literals;

namespace {

namespace key = platform::key;

// The type whose printout offers the vacation certificate instead of the authorisation.
constexpr const char* kVacationType = "VACP";

struct Employee {
  std::string rut;
  std::string digit;
  Oem name;
};

shell::EmployeeListLayout list_layout() {
  return {27, "<Asignación de Permisos>"_oem, "[INS]Agregar   [Control+Enter]Modificar   [F5]Imprimir   [Escape]Fin", 28, 69};
}

class LeaveList {
 public:
  // The line callback reads table_ through `this`, so the list must be run by this same object.
  LeaveList(platform::ScratchTable& table, const Employee& employee, const LeaveListSetup& setup)
      : table_(table),
        employee_(employee),
        setup_(setup),
        list_(table, list_layout(), leave_list_heading(), [this] { return leave_list_line(table_); }) {}

  void run() {
    list_.run(employee_.name, [this] { load(); }, [this](int pressed) { handle(pressed); });
  }

 private:
  // When the read fails, the table keeps what it held.
  void load() {
    const auto leaves = read_employee_leaves(shell::session().OSERVER, shell::box_errors(), employee_.rut);
    if (!leaves) return;
    list_.show_filled(fill_leave_table(table_, *leaves));
  }

  void handle(int pressed) {
    switch (pressed) {
      case key::kIns:
        if (may_change_leaves()) after_edit(EDIT_PERMISO(table_, employee_.rut, 0));
        break;
      case key::kCtrlEnter:
        // On an empty list there is no number: a new leave.
        if (may_change_leaves()) after_edit(EDIT_PERMISO(table_, employee_.rut, current_leave_number(table_)));
        break;
      case key::kF5: print_current(); break;
      case key::kDel: delete_current(); break;
      default: break;
    }
  }

  bool may_change_leaves() const {
    return shell::may_change_employee(shell::kRightAssignments, employee_.rut);
  }

  void print_current() {
    const std::string code = platform::trim(platform::to_ansi(table_.text("CODI_PERMI")));
    // An empty list, or a row with a blank type code, prints nothing.
    if (table_.count() == 0 || code.empty()) return;
    platform::ScreenKeeper keeper;
    // Declining "Crear PDF" on a vacation leave falls back to the printed authorisation.
    if (code == kVacationType && shell::CONFIRMA("Crear PDF"))
      certificate_form(employee_.rut, employee_.digit, employee_.name, setup_.certificate);
    else
      PRINT_PERMISO(current_leave_number(table_));
  }

  // A leave another user changed or removed shows the list as the table now holds it.
  void after_edit(shell::Change change) {
    // kStale reloads the table first. Both kStale and kStored then redraw the grid.
    if (change == shell::Change::kStale) load();
    if (change != shell::Change::kNotStored) list_.grid().refresh_all();
  }

  void delete_current() {
    if (table_.count() == 0 || !may_change_leaves()) return;
    // Only the leave supervisor deletes leaves; nobody else is told so.
    if (!is_leave_supervisor() || !shell::CONFIRMA("Eliminar permiso")) return;
    // The leave is built from the row as listed; delete_leave matches the database row by those
    // listed columns.
    const shell::Change deleted =
        delete_leave(shell::session().OSERVER, shell::alert_errors(), listed_leave(table_, employee_.rut));
    if (deleted == shell::Change::kStale) load();
    if (deleted != shell::Change::kStored) return;
    // The database row is already deleted at this point, so a failure to mark the table row is
    // only told.
    if (const platform::Status removed = table_.mark_deleted(); !removed) shell::MSGBOX2("Error:" + removed.error());
    list_.grid().refresh_all();
    list_.grid().stabilize();
    list_.notice("Permiso eliminado");
  }

  platform::ScratchTable& table_;
  // References to objects that ABM_ASIG_PERMISOS keeps alive while run() lasts.
  const Employee& employee_;
  const LeaveListSetup& setup_;
  shell::EmployeeList list_;
};

}  // namespace

void ABM_ASIG_PERMISOS(const std::string& rut, const std::string& digit, const Oem& name,
                       const LeaveListSetup& setup) {
  const Employee employee{rut, digit, name};
  shell::run_list_screen(
      "n/w,r/w,,,b/w", [] { return create_leave_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de permisos",
      [&](platform::ScratchTable& table) { LeaveList(table, employee, setup).run(); });
}

}  // namespace leaves
