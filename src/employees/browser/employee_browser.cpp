#include "employees/browser/employee_browser.h"

#include <optional>

#include "attendance/listing/attendance_listing.h"
#include "employees/browser/browser_clock_codes.h"
#include "employees/browser/browser_frame.h"
#include "employees/browser/browser_options_menu.h"
#include "employees/browser/browser_search.h"
#include "employees/browser/employee_list.h"
#include "employees/panel/employee_panel.h"
#include "employees/punches/punch_review.h"
#include "platform/widgets/browse.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/scratch/scratch_table_browse.h"
#include "platform/console/screen_keeper.h"
#include "shell/dialogs.h"
#include "shell/exit.h"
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

class EmployeeBrowser {
 public:
  EmployeeBrowser(platform::ScratchTable& table, bool panel, bool only_screen, const BrowserScreens& screens)
      : table_(table), source_(table), layout_{panel}, only_screen_(only_screen), screens_(screens),
        grid_(source_, BrowserLayout::kListTop, BrowserLayout::kListLeft, layout_.list_bottom(),
              BrowserLayout::kListRight) {
    grid_.set_colors("w/bg"_color, "+w/r"_color);
    grid_.set_heading_separator(Oem::raw("\xC4\xC2\xC4"));
    grid_.set_column_separator(Oem::raw(" \xB3 "));
    grid_.add_column(employee_list_heading(), [this] { return employee_list_line(table_); });
  }

  void run();

 private:
  // False when the browser is to close.
  bool handle(int key);
  bool stay_on_escape() const { return only_screen_ && !shell::CONFIRMA("Salir del Sistema"); }
  // The employee query for the search as it stands; nothing (after the message) when it fails.
  std::optional<db::ResultSet> query_employees();
  void initial_load();
  void search(SearchMode mode);
  void store(db::ResultSet& rows);
  void empty_list();
  void enter();
  void erase_text();
  void backspace();
  void choose_section();
  void section_listing(bool pdf);
  void open_options(const CurrentEmployee& employee);
  void open_option(int choice, const CurrentEmployee& employee);
  void clock_code_action(ClockCodeAction action);

  platform::ScratchTable& table_;
  platform::ScratchBrowseSource source_;
  BrowserLayout layout_;
  bool only_screen_;
  const BrowserScreens& screens_;
  platform::Browse grid_;
  BrowserSearch search_;
  // The search line stays undrawn until a key first changes it.
  bool search_line_changed_ = false;
  int last_choice_ = 1;
};

void EmployeeBrowser::run() {
  draw_browser_frame(layout_);
  initial_load();
  auto& con = platform::console();
  for (;;) {
    if (search_line_changed_) draw_search_line(search_);
    search_line_changed_ = false;
    grid_.stabilize();
    if (layout_.panel) VERDATOS(current_employee(table_));
    if (!handle(con.wait_key())) return;
  }
}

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
    case key::kF8: search(SearchMode::kWords); break;
    case key::kF9: choose_section(); break;
    case key::kEnter: enter(); break;
    case key::kDel: erase_text(); break;
    case key::kBackspace: backspace(); break;
    default:
      if (search_.type(key)) search_line_changed_ = true;
  }
  return true;
}

std::optional<db::ResultSet> EmployeeBrowser::query_employees() {
  auto& server = shell::session().OSERVER;
  db::ResultSet rows = server.Query(employee_query(search_.query_for(shell::session().COD_USUARIO)));
  if (!rows.NetErr()) return rows;
  shell::MSGBOX2("Error:" + server.Error());
  return std::nullopt;
}

void EmployeeBrowser::initial_load() {
  if (auto rows = query_employees()) store(*rows);
}

void EmployeeBrowser::search(SearchMode mode) {
  search_.set_mode(mode);
  search_.mark_searched();
  search_line_changed_ = true;

  auto& con = platform::console();
  con.clear(15, 40, 19, 55, "+w/r"_color);
  con.say(17, 42, "Buscando..."_oem, "+gr/r"_color);
  con.flush();

  auto rows = query_employees();
  grid_.refresh_all();  // over the busy box, also when the list stays as it was
  if (!rows) return;
  search_.set_found(rows->LastRec());
  store(*rows);
}

void EmployeeBrowser::store(db::ResultSet& rows) {
  const platform::Status filled = fill_employee_table(table_, rows);
  grid_.go_top();
  if (!filled) shell::MSGBOX2("Error:" + filled.error());
}

void EmployeeBrowser::empty_list() {
  const platform::Status emptied = table_.zap();
  grid_.go_top();
  if (!emptied) shell::MSGBOX2("Error:" + emptied.error());
}

void EmployeeBrowser::enter() {
  if (search_.has_new_text()) {
    search(SearchMode::kPrefix);
    return;
  }
  const CurrentEmployee employee = current_employee(table_);
  if (!employee.empty()) open_options(employee);
}

void EmployeeBrowser::erase_text() {
  if (search_.text().empty()) return;
  search_.clear();
  empty_list();
  search_line_changed_ = true;
}

void EmployeeBrowser::backspace() {
  if (!search_.drop_last()) return;
  search_line_changed_ = true;
  if (!search_.text().empty()) {
    search(SearchMode::kPrefix);
    return;
  }
  search_.clear();
  empty_list();
}

void EmployeeBrowser::choose_section() {
  std::string code = SELECTSECCION(kSectionRow, kSectionCol);
  if (code == search_.section()) return;
  search_.set_section(std::move(code));
  search_.clear();
  search(SearchMode::kWords);
}

void EmployeeBrowser::section_listing(bool pdf) {
  if (pdf && !screens_.LISTADOPDF_MARCAS) return;
  const std::string section = SELECTSECCION(kSectionRow, kSectionCol);
  if (pdf)
    screens_.LISTADOPDF_MARCAS({}, 0, section);
  else
    attendance::LISTADO_MARCAS(shell::session().COD_USUARIO, {}, 0, section);
}

void EmployeeBrowser::open_options(const CurrentEmployee& employee) {
  run_options_menu(grid_.current_screen_row(), layout_.panel, last_choice_,
                   [&](int choice) { open_option(choice, employee); });
}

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

void EmployeeBrowser::clock_code_action(ClockCodeAction action) {
  const auto outcome = run_clock_code_action(action, table_);
  if (!outcome) return;
  grid_.refresh_all();
  grid_.stabilize();
  report_clock_code_outcome(*outcome);
}

}  // namespace

void ABM_EMPLEADOS(bool ignored, bool panel, bool only_screen) {
  ABM_EMPLEADOS(ignored, panel, only_screen, BrowserScreens{});
}

void ABM_EMPLEADOS(bool /*ignored*/, bool panel, bool only_screen, const BrowserScreens& screens) {
  platform::Status closed;
  {
    platform::ScreenKeeper keeper;
    platform::console().set_colors("n/bg,r/w,,,n/w");
    auto table = create_employee_table(shell::session().CARPETA_TEMP);
    if (!table) {
      shell::MSGBOX2("ERROR: No se puede abrir archivo de OPERARIOS");
      shell::SALIR();
    }
    EmployeeBrowser(*table.value(), panel, only_screen, screens).run();
    closed = table.value()->close();
  }
  // Told over the caller's screen, once the browser's is gone.
  if (!closed) shell::MSGBOX2("Error:" + closed.error());
}

}  // namespace employees
