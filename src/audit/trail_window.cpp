/*
 * Builds the change-log window: filter controls, two buttons and a grid, all added to one Window.
 * TrailSearch keeps the rows of the last search. run() reads the filters back from the controls by
 * name, asks read_trail for the rows and fills the grid. show_selected and export_rows then work
 * from those kept rows without asking the server again. Every control must be added before the
 * first run(), because filter() and run() look the controls up by name.
 */
#include "audit/trail_window.h"

#include <vector>

#include "audit/trail_reading.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"
#include "platform/widgets/text_viewer.h"
#include "platform/window/buttons.h"
#include "platform/window/date_picker.h"
#include "platform/window/drop_down.h"
#include "platform/window/grid.h"
#include "platform/window/message_box.h"
#include "platform/window/spreadsheet.h"
#include "platform/window/static_controls.h"
#include "platform/window/text_box.h"
#include "platform/window/window.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace audit {
namespace {

using namespace platform::literals;
using platform::PixelRect;
using platform::Window;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
// The From date starts this many days before today, and the To date starts on today.
constexpr int kDaysShown = 30;  // the period the window opens on, up to today

// The tables whose changes the trail records; "TODAS" first.
const std::vector<std::string> kTables = {
    "TODAS",           "marcas_reloj",        "operario",           "paramet",
    "turnos_definicion", "turnos_asignacion", "feriados_asignacion", "permisos_definicion",
    "permisos_asignacion", "extras_asignacion", "usuarios",          "accesos"};

// What the search found, kept for the detail and the workbook.
class TrailSearch {
 public:
  explicit TrailSearch(Window& window) : window_(window) {}

  // The grid and rows_ are emptied before reading, so after a failed search neither the grid nor
  // the detail and workbook show rows from an earlier search.
  void run() {
    auto& grid = window_.get<platform::Grid>("grd_auditoria");
    grid.remove_all_rows();
    rows_.clear();
    auto found = read_trail(shell::session().OSERVER, filter());
    if (!found) {
      // Unlike an empty period, a failure is said: the user must not read it as "no changes".
      platform::message_box("Error:" + found.error());
    } else {
      // Grid row n is rows_[n - 1]: show_selected relies on the grid keeping the order in which
      // the rows were added.
      rows_ = std::move(found).value();
      for (const TrailRow& r : rows_) grid.add_row({r.moment, r.user, r.host, r.program, r.action, r.table, r.key, r.rut});
    }
    grid.give_focus();
  }

  void show_selected() const {
    const int selected = window_.get<platform::Grid>("grd_auditoria").selected_row();
    // The selected row is counted from 1, so 0 or a row past the end (for example on an empty
    // grid) shows nothing.
    if (selected < 1 || selected > static_cast<int>(rows_.size())) return;
    const TrailRow& r = rows_[static_cast<std::size_t>(selected - 1)];
    std::string text = r.moment + "  " + r.user + "  " + r.host + " (" + r.os_user + ")  " + r.program + "\n" +
                       r.action + " " + r.table + "  " + r.key + "\n\nAntes:\n" + r.before + "\nDespués:\n"_ansi.data() +
                       r.after;
    std::string crlf;
    // Each LF becomes CRLF before the text goes to the viewer: "a\nb" becomes "a\r\nb".
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    platform::view_text(4, 4, 32, 95, platform::to_oem(crlf), platform::ViewMode::kReadOnly);
  }

  void export_rows(const TrailWindowSetup& setup) const {
    // The workbook holds every kept row with all of trail_fields, including before and after,
    // which the grid leaves out. With no rows it holds only the headings.
    platform::Sheet sheet{trail_headings(), {}};
    for (const TrailRow& r : rows_) sheet.rows.push_back(trail_fields(r));
    const std::string folder = shell::session().CARPETA_TEMP;
    // The lambda copies the folder and makes the file name only when export_sheet calls it.
    // setup.opener names the program that opens the file.
    platform::export_sheet(sheet, {[folder] { return shell::NOMARCH2("xlsx", folder); }, setup.opener});
  }

 private:
  // The user filter is lower-cased in ASCII, so "ANA" and "ana" search alike.
  TrailFilter filter() const {
    TrailFilter f{window_.get<platform::DatePicker>("dpk_desde").value(),
                  window_.get<platform::DatePicker>("dpk_hasta").value(),
                  platform::ascii_lower(window_.get<platform::TextBox>("txt_usuario").value()),
                  {},
                  ""};
    const int table = window_.get<platform::DropDown>("cbm_tabla").value();
    // The drop-down counts from 1, and entry 1 is "TODAS", which leaves the table empty (any
    // table). Value 3, for example, picks kTables[2], "operario".
    if (table > 1) f.table = kTables.at(static_cast<std::size_t>(table - 1));
    if (const std::string rut = window_.get<platform::TextBox>("txt_rut").value(); !rut.empty()) {
      auto keys = employee_keys(shell::session().OSERVER, rut);
      // If employee_keys fails, the typed text alone becomes the only key. The search still runs,
      // and no message is shown.
      f.ruts = keys ? keys.value() : std::vector<std::string>{rut};
    }
    return f;
  }

  // The window's controls are looked up through this reference on every call. trail_window
  // declares the search after the window, so the search is destroyed first.
  Window& window_;
  std::vector<TrailRow> rows_;
};

// find captures the search by reference and is given to both text boxes as their action, so they
// re-run the search just as Buscar does.
void add_filters(Window& window, TrailSearch& search) {
  const platform::Date today = platform::clock().today();
  const auto find = [&search] { search.run(); };
  window.add<platform::GroupBox>("frm_filtros", PixelRect{10, 5, window.width() - 25, 90});
  window.add<platform::Label>("lbl_desde", 20, 25, "Desde");
  window.add<platform::DatePicker>("dpk_desde", PixelRect{70, 25, 95, 24}, today - kDaysShown);
  window.add<platform::Label>("lbl_hasta", 20, 60, "Hasta");
  window.add<platform::DatePicker>("dpk_hasta", PixelRect{70, 60, 95, 24}, today);
  window.add<platform::Label>("lbl_usuario", 200, 25, "Usuario");
  window.add<platform::TextBox>("txt_usuario", PixelRect{280, 25, 150, 20}, 15, std::nullopt, find);
  window.add<platform::Label>("lbl_rut", 200, 60, "Empleado");
  window.add<platform::TextBox>("txt_rut", PixelRect{280, 60, 150, 20}, 8, std::nullopt, find);
  window.add<platform::Label>("lbl_tabla", 460, 25, "Tabla");
  // The drop-down opens on entry 1, "TODAS".
  window.add<platform::DropDown>("cbm_tabla", 520, 25, 200, 300, kTables, 1);
}

}  // namespace

// Order matters here: the filters and the grid must exist before search.run(), because run() and
// filter() find them by name.
void trail_window(const TrailWindowSetup& setup) {
  platform::WindowStyle style;
  style.maximize_box = true;
  Window window("form_auditoria", "Registro de cambios", PixelRect{0, 0, kWindowWidth, kWindowHeight}, style);
  TrailSearch search(window);
  add_filters(window, search);
  window.add<platform::Button>("btn_buscar", 760, 25, 100, "Buscar", [&search] { search.run(); });
  window.add<platform::Button>("btn_planilla", 760, 60, 100, "Planilla",
                               [&search, &setup] { search.export_rows(setup); });
  // The eight headings and eight widths match the eight fields that run() adds for each row.
  window.add<platform::Grid>("grd_auditoria", PixelRect{10, 105, window.width() - 25, window.height() - 140},
                             std::vector<std::string>{"Fecha y hora", "Usuario", "Estación"_ansi.data(), "Programa",
                                                      "Acción"_ansi.data(), "Tabla", "Clave", "RUT"},
                             std::vector<int>{200, 90, 100, 90, 130, 140, 160, 60}, platform::Rgb{222, 232, 240},
                             [&search] { search.show_selected(); });
  search.run();
  window.center();
  window.activate();
}

}  // namespace audit
