/*
 * Shows the holidays in a Browse over the FERIADOS scratch table, filled from feriados_asignacion,
 * with Ins, Enter and Del to add, edit and remove. HolidayList binds the grid to the table through
 * a ScratchBrowseSource. run draws the frame, loads the rows and passes each key to handle, which
 * refreshes every grid line after the keys it handles. When an edit or delete comes back kStale,
 * the table is read again from the database.
 */
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/widgets/browse.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/list_screen.h"
#include "shell/session.h"
#include "shifts/holiday_store.h"
#include "shifts/holiday_table.h"
#include "shifts/holidays.h"

namespace shifts {

using platform::Oem;
using namespace platform::literals;

namespace {

namespace key = platform::key;

constexpr int kTop = 4, kLeft = 35, kBottom = 33, kRight = 87;

void draw_frame() {
  auto& con = platform::console();
  shell::BOX(kTop, kLeft, kBottom, kRight);
  con.say(kTop, 37, "<Asignación de Feriados>"_oem, "+gr/bg"_color);
  shell::DISPLINEA(31, kLeft, kRight);
  // The arrows are the console's characters 24 and 25.
  shell::MSG("[\x18][\x19]  [Enter]Editar  [INS]Agregar  [DEL]Eliminar"_ansi, 32, 36, 50, "w/bg", "+gr/bg");
}

class HolidayList {
 public:
  // source_ is declared before grid_ and so is built first, which grid_ needs, since it is built
  // on source_.
  explicit HolidayList(platform::ScratchTable& table) : table_(table), source_(table), grid_(source_, 7, 38, 30, 85) {
    grid_.set_colors("w/bg"_color, "+w/r"_color);
    grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
    grid_.set_column_separator(Oem::raw(" \xB3 "));
    // Each line comes from holiday_list_line on the table's current row.
    grid_.add_column(holiday_list_heading(), [this] { return holiday_list_line(table_); });
  }

  void run() {
    draw_frame();
    load();
    shell::run_list_keys(grid_, [this](int pressed) { handle(pressed); });
  }

 private:
  void load() {
    const auto holidays = read_holidays(shell::session().OSERVER, shell::box_errors());
    if (!holidays) return;
    if (const platform::Status filled = fill_holiday_table(table_, *holidays); !filled)
      shell::MSGBOX2("Error:" + filled.error());
    grid_.go_top();
  }

  void handle(int pressed) {
    switch (pressed) {
      case key::kIns: after_edit(EDIT_FERIADO({}, table_), true); break;
      case key::kEnter:
        // Enter on an empty list does nothing, since its date is empty.
        if (!current_date().empty()) after_edit(EDIT_FERIADO(current_date(), table_), false);
        break;
      case key::kDel: remove_current(); break;
      // Keys not handled here return without the refresh.
      default: return;
    }
    grid_.refresh_all();
  }

  // A holiday another user changed or removed shows the list as the table now holds it.
  void after_edit(shell::Change change, bool added) {
    if (change == shell::Change::kStale) load();
    if (change == shell::Change::kStored && added) grid_.go_top();
  }

  // An empty table has no row to read, so the empty date stands for no holiday.
  platform::Date current_date() const { return table_.count() == 0 ? platform::Date{} : table_.date("FECHA"); }

  void remove_current() {
    const platform::Date date = current_date();
    if (date.empty() || !shell::CONFIRMA("Confirma eliminar")) return;
    const shell::Change deleted = delete_holiday(shell::session().OSERVER, shell::alert_errors(), listed_holiday(table_));
    // Only a stored delete marks the scratch row deleted; a stale one has reloaded the list
    // instead.
    if (deleted == shell::Change::kStale) load();
    if (deleted != shell::Change::kStored) return;
    if (const platform::Status removed = table_.mark_deleted(); !removed) shell::MSGBOX2("Error:" + removed.error());
  }

  platform::ScratchTable& table_;
  platform::ScratchBrowseSource source_;
  platform::Browse grid_;
};

}  // namespace

void ABM_DEF_FERIADOS() {
  // Without the configuration right, nothing is shown.
  if (!shell::SISTEMA_PERMITE(shell::kRightConfig)) return;
  shell::run_list_screen(
      "n/bg,r/w,,,n/w", [] { return create_holiday_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de FERIADOS",
      [](platform::ScratchTable& table) { HolidayList(table).run(); });
}

}  // namespace shifts
