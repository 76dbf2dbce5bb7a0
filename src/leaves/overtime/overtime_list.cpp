/*
 * Shows one employee's one-day schedule entries in a browse list and acts on its keys.
 * ABM_ASIG_EXTRAS has run_list_screen create a scratch table and runs an OvertimeList over it.
 * load copies the employee's rows from the server into that table. handle turns INS,
 * Control+Enter, F5 and DEL into add, modify, print and delete. EDIT_EXTRAS and delete_entry
 * report a shell::Change, and that result decides whether the table is reloaded before the grid is
 * redrawn. The list holds the table, employee and setup by reference, so each must outlive run().
 */
#include "leaves/overtime/overtime_entries.h"
#include "leaves/overtime/overtime_printout.h"
#include "leaves/overtime/overtime_store.h"
#include "leaves/overtime/overtime_table.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/widgets/alert.h"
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


// The rut selects rows on the server; the name is the list's title.
struct Employee {
  std::string rut;
  Oem name;
};

shell::EmployeeListLayout list_layout() {
  return {7, "<Asignaciones Extraordinarias>"_oem, "[INS]Agregar  [Control+Enter]Modificar  [F5]Imprimir", 29, 66};
}

class OvertimeList {
 public:
  // list_ is declared after table_, so table_ is already bound when list_ is built. The line
  // lambda reads whichever record of table_ is current when the grid draws it.
  OvertimeList(platform::ScratchTable& table, const Employee& employee, const OvertimeListSetup& setup)
      : table_(table),
        employee_(employee),
        setup_(setup),
        list_(table, list_layout(), overtime_list_heading(), [this] { return overtime_list_line(table_); }) {}

  void run() {
    // load fills the table and handle receives every key the list passes on.
    list_.run(employee_.name, [this] { load(); }, [this](int pressed) { handle(pressed); });
  }

 private:
  void load() {
    // On a failed read the error goes to the box report and the table keeps what it held.
    const auto rows = read_employee_rows(shell::session().OSERVER, shell::box_errors(), employee_.rut);
    if (!rows) return;
    list_.show_filled(fill_overtime_table(table_, *rows));
  }

  void handle(int pressed) {
    switch (pressed) {
      case key::kIns:
        // Passes an empty kind and master date where modify passes the current record's. added is
        // true so the grid starts again from the top.
        if (may_change()) after_edit(EDIT_EXTRAS(table_, employee_.rut, {}, {}, true, true), true);
        break;
      case key::kCtrlEnter:
        // Modify needs a current record, so an empty table ignores the key.
        if (may_change() && table_.count() > 0)
          after_edit(EDIT_EXTRAS(table_, employee_.rut, current_kind(table_), current_master_date(table_), false, true),
                     false);
        break;
      case key::kF5:
        // Only overtime ("E") records print; F5 on any other kind does nothing.
        if (current_kind(table_) == kOvertimeKind)
          PRINT_EXTRA(employee_.rut, table_.date("FECHA"), table_.text("DETALLE"), setup_.opener);
        break;
      case key::kDel: delete_current(); break;
      default: break;
    }
  }

  // An entry another user changed or removed shows the list as the table now holds it.
  void after_edit(shell::Change change, bool added) {
    // kNotStored leaves the table as it was, so nothing is redrawn.
    if (change == shell::Change::kNotStored) return;
    if (change == shell::Change::kStale) load();
    if (added) list_.grid().go_top();
    redraw();
  }

  void redraw() {
    list_.grid().refresh_all();
    list_.grid().stabilize();
  }

  bool may_change() const {
    return shell::may_change_employee(shell::kRightAssignments, employee_.rut);
  }

  void delete_current() {
    if (!may_change() || table_.count() == 0) return;
    const std::string kind = current_kind(table_);
    if (kind == kCompensationKind || kind == kCompensationItemKind) {
      shell::MSGBOX2("Borrar en edición de compensación"_ansi);
      return;
    }
    // Kinds other than overtime and different schedule, including the empty kind of no record, are
    // ignored without a message.
    if (kind != kOvertimeKind && kind != kDifferentKind) return;
    if (!shell::CONFIRMA("Confirma eliminar")) return;
    const auto show_alone = [](const std::string& error) { platform::alert(platform::to_oem(error)); };
    // The server row is found by the list's kind, dates and justification. A row another user
    // changed comes back kStale, and the table is then reloaded.
    const shell::Change deleted = delete_entry(shell::session().OSERVER, show_alone, listed_overtime_row(table_, employee_.rut));
    if (deleted == shell::Change::kStale) load();
    if (deleted != shell::Change::kStored) return;
    // The scratch record is removed only after the server stored the deletion. A failure to remove
    // it is shown, and the grid is still redrawn.
    if (const platform::Status removed = table_.mark_deleted(); !removed) shell::MSGBOX2("Error:" + removed.error());
    redraw();
  }

  platform::ScratchTable& table_;
  const Employee& employee_;
  const OvertimeListSetup& setup_;
  shell::EmployeeList list_;
};

}  // namespace

// employee is local, and the table lambda captures it by reference. It stays valid because the
// list runs inside run_list_screen.
void ABM_ASIG_EXTRAS(const std::string& rut, const Oem& name, const OvertimeListSetup& setup) {
  const Employee employee{rut, name};
  shell::run_list_screen(
      "n/w,r/w,,,b/w", [] { return create_overtime_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de EXTRAS",
      [&](platform::ScratchTable& table) { OvertimeList(table, employee, setup).run(); });
}

}  // namespace leaves
