/*
 * Runs the employee browser over a scratch table that the employee query fills, shown through a
 * Browse grid and driven by a SearchList that keeps the search text. ABM_EMPLEADOS opens the table
 * through run_list_screen and hands it to an EmployeeBrowser. Its run draws the frame, loads the
 * list with an empty search, then loops: it settles the list and the grid, redraws the panel when
 * one is shown, and reads a key. The chosen section lives in section_, and query_for reads it, so
 * each later load, whatever starts it, is narrowed by the section current at that moment.
 */
#include "employees/browser/employee_browser.h"

#include <string>

#include "attendance/listing/attendance_listing.h"
#include "attendance/totals/totals_window.h"
#include "audit/trail_window.h"
#include "employees/browser/browser_clock_codes.h"
#include "employees/browser/browser_frame.h"
#include "employees/browser/browser_options_menu.h"
#include "employees/browser/employee_list.h"
#include "employees/browser/employee_list_query.h"
#include "employees/panel/employee_panel.h"
#include "employees/punches/punch_review.h"
#include "platform/widgets/browse.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "shell/access_rights.h"
#include "shell/dialogs.h"
#include "shell/list_screen.h"
#include "shell/search_list.h"
#include "shell/session.h"
#include "shell/text_routines.h"

namespace employees {
namespace {

namespace key = platform::key;
using platform::Oem;
using namespace platform::literals;

// Where the section chooser opens for F5, F6 and F9.
constexpr int kSectionRow = 12;
constexpr int kSectionCol = 38;

// The search line under the list, the busy box over it; F8 without text reloads everybody.
constexpr shell::SearchListLayout kSearchLayout{{31, 45, 70, 32, 28}, {15, 40, 19, 55, 17, 42}, true};

class EmployeeBrowser {
 public:
  // Members are built in declaration order, which this list follows: source_ wraps the table,
  // grid_ reads source_, and list_ needs grid_ already built. The list's lambda calls query_for on
  // each search it runs.
  EmployeeBrowser(platform::ScratchTable& table, bool panel, bool only_screen, const BrowserScreens& screens)
      : table_(table), source_(table), layout_{panel}, only_screen_(only_screen), screens_(screens),
        grid_(source_, BrowserLayout::kListTop, BrowserLayout::kListLeft, layout_.list_bottom(),
              BrowserLayout::kListRight),
        list_(table, grid_, kSearchLayout, [this](const shell::ListSearch& search) { return query_for(search); },
              fill_employee_table) {
    grid_.set_colors("w/bg"_color, "+w/r"_color);
    grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
    grid_.set_column_separator(Oem::raw(" \xB3 "));
    // The grid has a single column, built from whichever record of the table is current.
    grid_.add_column(employee_list_heading(), [this] { return employee_list_line(table_); });
  }

  void run();

 private:
  // False when the browser is to close.
  bool handle(int key);
  // Returning true keeps the browser open, so Esc closes it unless only_screen is set and the user
  // declines to leave the system.
  bool stay_on_escape() const { return only_screen_ && !shell::CONFIRMA("Salir del Sistema"); }
  // The employee query for a search, in the chosen section.
  db::Sql query_for(const shell::ListSearch& search) const {
    return employee_query({search.text(), search.mode(), section_, shell::session().COD_USUARIO});
  }
  void enter();
  void choose_section();
  void section_listing(bool pdf);
  void open_options(const CurrentEmployee& employee);
  void open_option(int choice, const CurrentEmployee& employee);
  void clock_code_action(ClockCodeAction action);
  void open_trail();

  platform::ScratchTable& table_;
  platform::ScratchBrowseSource source_;
  BrowserLayout layout_;
  bool only_screen_;
  const BrowserScreens& screens_;
  platform::Browse grid_;
  shell::SearchList list_;
  // The section chosen with F9; empty: every section the user may see.
  std::string section_;
  int last_choice_ = 1;
};

// Each key is read after the list and grid have settled and the panel has been redrawn for the row
// under the cursor.
void EmployeeBrowser::run() {
  draw_browser_frame(layout_);
  list_.load(query_for(shell::ListSearch{}));
  auto& con = platform::console();
  for (;;) {
    list_.stabilize();
    grid_.stabilize();
    if (layout_.panel) VERDATOS(current_employee(table_));
    if (!handle(con.wait_key())) return;
  }
}

// The grid sees each key first, then the clock-code keys, then the browser's own keys; anything
// left goes to the list. Only the Esc path can return false.
bool EmployeeBrowser::handle(int key) {
  if (grid_.handle_key(key)) return true;
  if (const auto action = clock_code_action_for(key)) {
    clock_code_action(*action);
    return true;
  }
  switch (key) {
    case key::kEsc: return stay_on_escape();
    case key::kF5: section_listing(false); break;
    case key::kF6: section_listing(true); break;
    // Keys the browser's own rules leave free; the key line has no room to name them.
    case key::kF7: attendance::open_totals_window(); break;
    case key::kF4: open_trail(); break;
    case key::kF9: choose_section(); break;
    case key::kEnter: enter(); break;
    default: list_.handle_key(key);
  }
  return true;
}

// The list takes Enter first. Only when it does not use the key does Enter open the options menu.
// A blank RUT, as in an empty list, opens nothing.
void EmployeeBrowser::enter() {
  if (list_.handle_key(key::kEnter)) return;
  const CurrentEmployee employee = current_employee(table_);
  if (!employee.empty()) open_options(employee);
}

// Picking the section already in use changes nothing. Otherwise the text is cleared and a new
// search runs, so the reload carries no name condition and only the new section.
void EmployeeBrowser::choose_section() {
  std::string code = SELECTSECCION(kSectionRow, kSectionCol);
  if (code == section_) return;
  section_ = std::move(code);
  list_.clear_text();
  list_.run_search(shell::SearchMode::kWords);
}

// The audit trail shows every change to company data: the configuration right.
void EmployeeBrowser::open_trail() {
  if (shell::SISTEMA_PERMITE(shell::kRightConfig)) audit::trail_window();
}

// F6 without a PDF screen returns before the chooser opens. An empty section from the chooser
// means every section the user may see.
void EmployeeBrowser::section_listing(bool pdf) {
  if (pdf && !screens_.LISTADOPDF_MARCAS) return;
  const std::string section = SELECTSECCION(kSectionRow, kSectionCol);
  if (pdf)
    screens_.LISTADOPDF_MARCAS({}, 0, section);
  else
    attendance::LISTADO_MARCAS(shell::session().COD_USUARIO, {}, 0, section);
}

// The menu opens at the grid's current screen row. Each choice goes to open_option with the
// employee read when Enter was pressed.
void EmployeeBrowser::open_options(const CurrentEmployee& employee) {
  run_options_menu(grid_.current_screen_row(), layout_.panel, last_choice_,
                   [&](int choice) { open_option(choice, employee); });
}

// Choices 1 and 2 always act. Choices 3 to 6 do nothing while their BrowserScreens entry is empty,
// although the menu still offers them.
void EmployeeBrowser::open_option(int choice, const CurrentEmployee& employee) {
  const Oem name = employee.name.trimmed();
  switch (choice) {
    case 1: attendance::LISTADO_MARCAS(shell::session().COD_USUARIO, employee.rut, employee.code); break;
    case 2: VERMARCAS(shell::CODIRELOJ(employee.rut, static_cast<double>(employee.code)), employee.rut); break;
    case 3:
      if (screens_.ABM_ASIG_TURNOS) screens_.ABM_ASIG_TURNOS(employee.rut, name);
      break;
    case 4:
      if (screens_.ABM_ASIG_PERMISOS) screens_.ABM_ASIG_PERMISOS(employee.rut, employee.digit, name);
      break;
    case 5:
      if (screens_.ABM_ASIG_EXTRAS) screens_.ABM_ASIG_EXTRAS(employee.rut, name);
      break;
    case 6:
      if (screens_.LISTADOPDF_MARCAS) screens_.LISTADOPDF_MARCAS(employee.rut, employee.code, {});
      break;
    default: break;
  }
}

// Nothing happens without an outcome. The list reloads with its current search only when the
// outcome is stale, and the grid is refreshed and settled before the outcome is reported.
void EmployeeBrowser::clock_code_action(ClockCodeAction action) {
  const auto outcome = run_clock_code_action(action, table_);
  if (!outcome) return;
  if (outcome->stale) list_.load(query_for(list_.search()));
  grid_.refresh_all();
  grid_.stabilize();
  report_clock_code_outcome(*outcome);
}

}  // namespace

// Passes empty BrowserScreens, so F6 and options 3 to 6 do nothing.
void ABM_EMPLEADOS(bool ignored, bool panel, bool only_screen) {
  ABM_EMPLEADOS(ignored, panel, only_screen, BrowserScreens{});
}

// The table is created in the session's temporary folder, and the given message is passed along
// with it to run_list_screen.
void ABM_EMPLEADOS(bool /*ignored*/, bool panel, bool only_screen, const BrowserScreens& screens) {
  shell::run_list_screen(
      "n/bg,r/w,,,n/w", [] { return create_employee_table(shell::session().CARPETA_TEMP); },
      "ERROR: No se puede abrir archivo de OPERARIOS",
      [&](platform::ScratchTable& table) { EmployeeBrowser(table, panel, only_screen, screens).run(); });
}

}  // namespace employees
